#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "LoopbackServer.h"
#include "engine/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/UrlEncoding.h"
#include "engine/net/WebRequest.h"

using namespace engine;
using namespace std::chrono_literals;
using nettest::LoopbackServer;

namespace {

constexpr const char* kRefusedHop =
    "Refused address: redirected to an address that is neither https nor http to this machine";

// Both request paths, the same way: `first` redirects (or not) to wherever it says.
class RedirectTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        for (LoopbackServer* s : {&first, &other}) {
            auto echo = [](const httplib::Request& req, httplib::Response& res) {
                res.set_content(
                    req.method + " " + req.body + " | " + req.get_header_value("Authorization"),
                    "text/plain");
            };
            s->server.Get("/echo", echo);
            s->server.Post("/echo", echo);
            s->server.Put("/echo", echo);
        }
        // /go?code=302&to=<address>
        auto go = [](const httplib::Request& req, httplib::Response& res) {
            res.set_redirect(req.get_param_value("to"), std::stoi(req.get_param_value("code")));
        };
        first.server.Get("/go", go);
        first.server.Post("/go", go);
        first.server.Put("/go", go);
        first.server.Get("/loop", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/loop");
        });
        first.Start();
        other.Start();
    }

    std::string Go(const std::string& to, int code = 302) const {
        return first.Url("/go?code=" + std::to_string(code) + "&to=" + EncodePathSegment(to));
    }

    static HttpResponse ViaWebRequest(const std::string& method, const std::string& url,
                                      const std::string& body) {
        WebRequest request(method, url);
        request.SetBody(body).SetHeader("Authorization", "tok");
        bool called = false;
        request.OnComplete([&](const WebRequest&) { called = true; });
        request.Send();
        EXPECT_TRUE(nettest::PumpUntil([&] { return called; }));
        return request.Response();
    }
    static HttpResponse ViaHttpClient(const std::string& method, const std::string& url,
                                      const std::string& body) {
        return HttpClient::Send({method, url, {{"Authorization", "tok"}}, body, 10s});
    }
    using Client =
        std::function<HttpResponse(const std::string&, const std::string&, const std::string&)>;
    const std::pair<const char*, Client> clients[2] = {{"web request", ViaWebRequest},
                                                       {"http client", ViaHttpClient}};

    LoopbackServer first;
    LoopbackServer other;  // another host as far as the token goes: another port
};

}  // namespace

TEST_F(RedirectTest, EveryHopIsHeldToTheAddressRule) {
    const std::string otherPort = std::to_string(other.Port());
    const struct {
        const char* name;
        std::string target;
        std::string error;  // empty: followed, and the reply is this text
        std::string text;
        std::size_t reachesOther;
    } cases[] = {
        {"documentation range, never contacted", "http://192.0.2.1:9/x", kRefusedHop, "", 0},
        {"file", "file:///etc/passwd", kRefusedHop, "", 0},
        {"ftp on loopback", "ftp://127.0.0.1:" + otherPort + "/echo", kRefusedHop, "", 0},
        {"user part on loopback", "http://a:b@127.0.0.1:" + otherPort + "/echo", kRefusedHop, "",
         0},
        {"loopback, another host: the token stays behind",
         "http://127.0.0.1:" + otherPort + "/echo", "", "GET  | ", 1},
        {"same host, relative: the token goes along", "/echo", "", "GET  | tok", 0},
        {"a loop ends", "/loop", "Too many redirects", "", 0},
    };
    for (const auto& [clientName, send] : clients) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(clientName) + ": " + c.name);
            const std::size_t before = other.Count();
            auto start = std::chrono::steady_clock::now();
            HttpResponse r = send("GET", Go(c.target), "");
            EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
            if (c.error.empty()) {
                EXPECT_FALSE(r.networkError) << r.error;
                EXPECT_EQ(r.status, 200);
                EXPECT_EQ(r.body, c.text);
            } else {
                EXPECT_TRUE(r.networkError);
                EXPECT_EQ(r.error, c.error);
                EXPECT_EQ(r.body, "");
            }
            EXPECT_EQ(other.Count() - before, c.reachesOther);
        }
    }
}

TEST_F(RedirectTest, TheMethodTurnsIntoGetAsBrowsersDo) {
    const struct {
        const char* method;
        int code;
        const char* text;
    } cases[] = {
        {"POST", 302, "GET  | tok"},   {"POST", 301, "GET  | tok"}, {"PUT", 303, "GET  | tok"},
        {"POST", 307, "POST b | tok"}, {"PUT", 308, "PUT b | tok"}, {"PUT", 302, "PUT b | tok"},
    };
    for (const auto& [clientName, send] : clients) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(clientName) + ": " + c.method + " " + std::to_string(c.code));
            HttpResponse r = send(c.method, Go("/echo", c.code), "b");
            EXPECT_EQ(r.status, 200) << r.error;
            EXPECT_EQ(r.body, c.text);
        }
    }
}
