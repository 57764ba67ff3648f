#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "LoopbackServer.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpStatus.h"

using namespace engine;
using namespace std::chrono_literals;
using nettest::LoopbackServer;

namespace {

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, "text/plain");
        });
        server.server.Get(R"(/status/(\d+))",
                          [](const httplib::Request& req, httplib::Response& res) {
                              res.status = std::stoi(req.matches[1]);
                              if (req.has_param("body"))
                                  res.set_content(req.get_param_value("body"), "application/json");
                          });
        server.server.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            server.Hold();
            res.set_content("late", "text/plain");
        });
        server.Start();
    }
    LoopbackServer server;
};

}  // namespace

TEST_F(HttpClientTest, PostsHeadersAndBodyOnAFreshConnectionEachTime) {
    HttpRequest request;
    request.method = "POST";
    request.url = server.Url("/echo");
    request.headers = {{"Content-Type", "Application/json; charset=utf-8"},
                       {"Authorization", "token"}};
    request.body = R"({"name":"João"})";
    HttpResponse first = HttpClient::Send(request);
    HttpResponse second = HttpClient::Send(request);
    for (const auto& r : {first, second}) {
        EXPECT_TRUE(r.Ok()) << r.error;
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.body, request.body);
    }
    auto log = server.Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].Header("Content-Type"), "Application/json; charset=utf-8");
    EXPECT_EQ(log[0].Header("Authorization"), "token");
    EXPECT_EQ(log[0].Header("Content-Length"),
              std::to_string(request.body.size()));  // bytes, not letters
    EXPECT_EQ(log[0].Header("Connection"), "close");
    EXPECT_NE(log[0].remotePort, log[1].remotePort);
}

TEST_F(HttpClientTest, StatusCodesAndErrorBodies) {
    struct Case {
        std::string path;
        long status;
        std::string body;
        std::string error;
    };
    const Case cases[] = {
        {"/status/201?body=made", 201, "made", ""},
        {"/status/204", 204, "", ""},
        {"/status/404?body=%7B%22message%22%3A%22gone%22%7D", 404, R"({"message":"gone"})",
         "HTTP 404 Not Found"},
        {"/status/500", 500, "", "HTTP 500 Internal Server Error"},
        {"/status/599", 599, "", "HTTP 599"},
    };
    for (const auto& c : cases) {
        HttpResponse r = HttpClient::Send({"GET", server.Url(c.path), {}, {}, 5s});
        EXPECT_FALSE(r.networkError) << c.path;
        EXPECT_EQ(r.status, c.status) << c.path;
        EXPECT_EQ(r.body, c.body) << c.path;
        EXPECT_EQ(r.error, c.error) << c.path;
        EXPECT_EQ(r.HttpError(), c.status >= 400) << c.path;
    }
    EXPECT_EQ(HttpStatusName(201), "Created");
    EXPECT_EQ(HttpStatusName(204), "NoContent");
    EXPECT_EQ(HttpStatusName(599), "599");
}

TEST_F(HttpClientTest, NoReplyGivesTheClientsOwnText) {
    HttpResponse refused = HttpClient::Send(
        {"GET", "http://127.0.0.1:" + std::to_string(nettest::ClosedPort()), {}, {}, 5s});
    EXPECT_TRUE(refused.networkError);
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.error.empty());

    HttpResponse scheme = HttpClient::Send({"GET", "file:///etc/passwd", {}, {}, 5s});
    EXPECT_TRUE(scheme.networkError);
    EXPECT_EQ(scheme.body, "");
    EXPECT_EQ(scheme.error, "Refused address: only https, or http to this machine");

    HttpResponse injected =
        HttpClient::Send({"GET", server.Url("/echo"), {{"X-A", "1\r\nX-B: 2"}}, {}, 5s});
    EXPECT_TRUE(injected.networkError);
    EXPECT_EQ(server.Count(), 0u);
}

TEST_F(HttpClientTest, TimeOutIsHonoured) {
    auto start = std::chrono::steady_clock::now();
    HttpResponse r = HttpClient::Send({"GET", server.Url("/held"), {}, {}, 200ms});
    EXPECT_TRUE(r.networkError);
    EXPECT_NE(r.error.find("Timeout"), std::string::npos) << r.error;
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

TEST_F(HttpClientTest, StopRequestAbortsTheTransfer) {
    HttpResponse r;
    std::jthread worker([&](std::stop_token stop) {
        r = HttpClient::Send({"GET", server.Url("/held"), {}, {}, 30s}, stop);
    });
    while (server.Held() == 0) std::this_thread::sleep_for(1ms);
    auto start = std::chrono::steady_clock::now();
    worker.request_stop();
    worker.join();
    EXPECT_TRUE(r.networkError);
    EXPECT_EQ(r.error, "Request aborted");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

TEST_F(HttpClientTest, ManyThreadsAtOnce) {
    constexpr int kThreads = 8, kEach = 10;
    std::vector<std::string> bodies(kThreads * kEach);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                std::string text = "thread " + std::to_string(t) + " call " + std::to_string(i);
                bodies[t * kEach + i] =
                    HttpClient::Send({"POST", server.Url("/echo"), {}, text, 10s}).body;
            }
        });
    for (auto& th : threads) th.join();
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kEach; ++i)
            EXPECT_EQ(bodies[t * kEach + i],
                      "thread " + std::to_string(t) + " call " + std::to_string(i));
    EXPECT_EQ(server.Count(), static_cast<std::size_t>(kThreads * kEach));
}
