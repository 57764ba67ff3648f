#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "LoopbackServer.h"
#include "engine/Log.h"
#include "engine/net/Reachability.h"
#include "engine/net/WebRequest.h"

using namespace engine;
using namespace std::chrono_literals;
using nettest::LoopbackServer;
using nettest::PumpUntil;

namespace {

class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        server.server.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("GET " + req.get_header_value("X-Probe"), "text/plain");
        });
        auto echoBody = [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + " " + req.body, "text/plain");
        };
        server.server.Post("/echo", echoBody);
        server.server.Put("/echo", echoBody);
        server.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content(R"({"message":"no such thing"})", "application/json");
        });
        server.server.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            server.Hold(bound);
            res.set_content("late", "text/plain");
        });
        server.AddStream("/stream");
        server.server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, 'b'), "text/plain");
        });
        server.server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        server.server.Get("/to-echo", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(server.Url("/echo"));
        });
        server.Start();
    }
    void TearDown() override { Reachability::SetForcedOffline(false); }

    // Sends and pumps until delivered.
    void Run(WebRequest& request) {
        bool called = false;
        request.OnComplete([&](const WebRequest&) { called = true; });
        request.Send();
        ASSERT_TRUE(PumpUntil([&] { return called; }));
        ASSERT_TRUE(request.IsDone());
    }

    std::chrono::milliseconds bound = 10s;
    LoopbackServer server;
};

}  // namespace

TEST_F(WebRequestTest, RoundTripsWithHeadersAndBodies) {
    struct Case {
        WebRequest request;
        std::string expected;
    };
    std::vector<Case> cases;
    cases.push_back(
        {std::move(WebRequest::Get(server.Url("/echo")).SetHeader("X-Probe", "one")), "GET one"});
    cases.push_back({WebRequest::Post(server.Url("/echo"), R"({"a":"é"})"), R"(POST {"a":"é"})"});
    cases.push_back({WebRequest::Put(server.Url("/echo"), "put text"), "PUT put text"});
    cases.push_back({WebRequest::Put(server.Url("/echo"), ""), "PUT "});
    for (auto& c : cases) {
        Run(c.request);
        EXPECT_FALSE(c.request.IsNetworkError()) << c.request.Error();
        EXPECT_FALSE(c.request.IsHttpError());
        EXPECT_EQ(c.request.ResponseCode(), 200);
        EXPECT_EQ(c.request.Text(), c.expected);
        EXPECT_EQ(c.request.Error(), "");
    }
    auto log = server.Log();
    ASSERT_EQ(log.size(), 4u);
    // A raw body goes as given: no form type of libcurl's, no 100-continue.
    EXPECT_FALSE(log[1].HasHeader("Content-Type"));
    EXPECT_FALSE(log[1].HasHeader("Expect"));
    EXPECT_EQ(log[1].Header("Content-Length"), "10");
    EXPECT_EQ(log[3].Header("Content-Length"), "0");
}

TEST_F(WebRequestTest, ContentTypeAndRepeatedHeaderAsSet) {
    auto request = WebRequest::Post(server.Url("/echo"), "{}");
    request.SetHeader("Content-Type", "application/json")
        .SetHeader("Authorization", "old")
        .SetHeader("authorization", "new");
    Run(request);
    auto log = server.Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(log[0].Header("Authorization"), "new");
    EXPECT_EQ(log[0].headers.count("Authorization"), 1u);
}

TEST_F(WebRequestTest, ErrorStatusKeepsItsBody) {
    auto request = WebRequest::Get(server.Url("/missing"));
    Run(request);
    EXPECT_TRUE(request.IsHttpError());
    EXPECT_FALSE(request.IsNetworkError());
    EXPECT_EQ(request.ResponseCode(), 404);
    EXPECT_EQ(request.Text(), R"({"message":"no such thing"})");
    EXPECT_EQ(request.Error(), "HTTP 404 Not Found");
}

TEST_F(WebRequestTest, RefusedConnectionIsANetworkError) {
    auto request =
        WebRequest::Get("http://127.0.0.1:" + std::to_string(nettest::ClosedPort()) + "/x");
    Run(request);
    EXPECT_TRUE(request.IsNetworkError());
    EXPECT_FALSE(request.IsHttpError());
    EXPECT_EQ(request.ResponseCode(), 0);
    EXPECT_FALSE(request.Error().empty());
}

TEST_F(WebRequestTest, OnlyAllowedAddressesAreSent) {
    const std::string port = std::to_string(server.Port());
    for (const std::string& url : std::vector<std::string>{
             "ftp://127.0.0.1:" + port + "/echo", "file:///etc/passwd", "http://192.0.2.1:9/x",
             "http://127.0.0.1:" + port + "/\r\n", "gopher://127.0.0.1:" + port,
             "127.0.0.1:" + port + "/echo", "javascript:alert(1)", std::string()}) {
        auto request = WebRequest::Get(url);
        Run(request);
        EXPECT_TRUE(request.IsNetworkError()) << url;
        EXPECT_EQ(request.Error(), "Refused address: only https, or http to this machine") << url;
    }
    // A redirect to another scheme is refused too; one to http is followed.
    auto toFile = WebRequest::Get(server.Url("/to-file"));
    Run(toFile);
    EXPECT_TRUE(toFile.IsNetworkError());
    EXPECT_EQ(toFile.Text(), "");
    auto toEcho = WebRequest::Get("HTTP://127.0.0.1:" + port + "/to-echo");
    Run(toEcho);
    EXPECT_EQ(toEcho.Text(), "GET ");
}

TEST_F(WebRequestTest, HeldReplyOutlastsTheConnectTimeout) {
    bound = 600ms;  // the server answers by itself after this
    auto request = WebRequest::Get(server.Url("/held"));
    request.SetConnectTimeout(100ms);
    Run(request);
    EXPECT_FALSE(request.IsNetworkError()) << request.Error();
    EXPECT_EQ(request.Text(), "late");
}

TEST_F(WebRequestTest, WholeTransferTimeoutWhenAsked) {
    auto request = WebRequest::Get(server.Url("/held"));
    request.SetTimeout(150ms);
    Run(request);
    EXPECT_TRUE(request.IsNetworkError());
    EXPECT_NE(request.Error().find("Timeout"), std::string::npos) << request.Error();
}

TEST_F(WebRequestTest, DestroyingARequestAbortsItsTransfer) {
    int calls = 0;
    {
        auto request = std::make_unique<WebRequest>(WebRequest::Get(server.Url("/stream")));
        request->OnComplete([&](const WebRequest&) { ++calls; });
        request->Send();
        ASSERT_TRUE(PumpUntil([&] { return server.streaming.load(); }));
        EXPECT_EQ(WebRequest::ActiveCount(), 1u);
    }
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);
    // The server notices the closed connection long before its stream ends.
    EXPECT_TRUE(PumpUntil([&] { return server.clientGone.load(); }, 3s));
    WebRequest::PollAll();
    EXPECT_EQ(calls, 0);
}

TEST_F(WebRequestTest, AbortEndsAtOnceWithoutCallback) {
    int calls = 0;
    auto request = WebRequest::Get(server.Url("/held"));
    request.OnComplete([&](const WebRequest&) { ++calls; });
    request.Send();
    ASSERT_TRUE(PumpUntil([&] { return server.Held() == 1; }));
    request.Abort();
    EXPECT_TRUE(request.IsDone());
    EXPECT_TRUE(request.IsNetworkError());
    EXPECT_EQ(request.Error(), "Request aborted");
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);
    WebRequest::PollAll();
    EXPECT_EQ(calls, 0);
    request.Send();  // sent once only
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);
}

TEST_F(WebRequestTest, CallbacksMayDestroyRequestsAndStartNewOnes) {
    auto first = std::make_unique<WebRequest>(WebRequest::Get(server.Url("/echo")));
    auto second = std::make_unique<WebRequest>(WebRequest::Get("ftp://refused"));
    auto third = std::make_unique<WebRequest>(WebRequest::Get("ftp://refused/too"));
    std::unique_ptr<WebRequest> followUp;
    std::vector<std::string> order;
    second->OnComplete([&](const WebRequest&) {
        order.push_back("second");
        second.reset();  // itself
        third.reset();   // another one finished in the same poll
        followUp = std::make_unique<WebRequest>(WebRequest::Get(server.Url("/echo")));
        followUp->OnComplete(
            [&](const WebRequest& r) { order.push_back("follow-up " + r.Text()); });
        followUp->Send();
    });
    third->OnComplete([&](const WebRequest&) { order.push_back("third"); });
    first->OnComplete([&](const WebRequest&) { order.push_back("first"); });
    first->Send();
    second->Send();
    third->Send();
    ASSERT_TRUE(PumpUntil([&] { return order.size() == 3; }));
    // The refused request ends in the first poll; the two transfers race each other.
    ASSERT_EQ(order.front(), "second");
    std::sort(order.begin() + 1, order.end());
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first", "follow-up GET "}));
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);
}

TEST_F(WebRequestTest, ExceptionInCallbackIsLoggedAndPollGoesOn) {
    Log::ClearRing();
    auto bad = WebRequest::Get("ftp://x");
    auto good = WebRequest::Get("ftp://y");
    bool goodCalled = false;
    bad.OnComplete([](const WebRequest&) { throw std::runtime_error("boom"); });
    good.OnComplete([&](const WebRequest&) { goodCalled = true; });
    bad.Send();
    good.Send();
    WebRequest::PollAll();
    EXPECT_TRUE(goodCalled);
    EXPECT_TRUE(Log::Contains("Exception in web request completion: boom"));
}

TEST_F(WebRequestTest, ResponseOverTheLimitIsANetworkError) {
    auto request = WebRequest::Get(server.Url("/big"));
    request.SetMaxResponseBytes(1000);
    Run(request);
    EXPECT_TRUE(request.IsNetworkError());
    EXPECT_EQ(request.Text(), "");
    EXPECT_NE(request.Error().find("too large"), std::string::npos);
}

TEST_F(WebRequestTest, ForcedOfflineSendsNothing) {
    Reachability::SetForcedOffline(true);
    auto request = WebRequest::Get(server.Url("/echo"));
    Run(request);
    EXPECT_TRUE(request.IsNetworkError());
    EXPECT_EQ(server.Count(), 0u);
    Reachability::SetForcedOffline(false);
    auto again = WebRequest::Get(server.Url("/echo"));
    Run(again);
    EXPECT_EQ(again.ResponseCode(), 200);
}

// The wait reads the reply off the wire but leaves delivery to the frame's pump.
TEST_F(WebRequestTest, WaitForRepliesEndsWhenOneFinishesAndDeliversNothing) {
    int calls = 0;
    auto held = WebRequest::Get(server.Url("/held"));
    held.OnComplete([&](const WebRequest&) { ++calls; });
    held.Send();
    auto begin = std::chrono::steady_clock::now();
    EXPECT_FALSE(WebRequest::WaitForReplies(begin + 100ms));
    EXPECT_GE(std::chrono::steady_clock::now() - begin, 100ms);

    auto quick = WebRequest::Get(server.Url("/echo"));
    quick.OnComplete([&](const WebRequest&) { ++calls; });
    quick.Send();
    EXPECT_TRUE(WebRequest::WaitForReplies(std::chrono::steady_clock::now() + 5s));
    EXPECT_FALSE(quick.IsDone());
    EXPECT_EQ(calls, 0);
    WebRequest::PollAll();
    EXPECT_TRUE(quick.IsDone());
    EXPECT_EQ(quick.Text(), "GET ");
    EXPECT_EQ(calls, 1);
    held.Abort();
}
