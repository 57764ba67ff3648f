// The server's connections: its port is its own, bursts are accepted at once,
// slow requests are bounded, stopping ends every request, and what it keeps
// of requests and uploads is bounded.
#include <future>
#include <latch>

#include "ServerFixture.h"
#include "SlowClients.h"

namespace devtest {
namespace {

using Clock = std::chrono::steady_clock;

// Silences the log for the whole process and returns default options, so a server built later
// without it is quiet too.
devserver::DevServerOptions Quiet() {
    engine::Log::SetConsole(false);
    return {};
}

TEST(DevServerPort, ASecondServerOnABusyPortFailsAndTheFirstKeepsEveryRequest) {
    devserver::DevServer first(Quiet());
    ASSERT_TRUE(first.Start());
    devserver::DevServer second;
    std::string error;
    // The second server asks for the port the first already holds; the error must name both the
    // address and the reason.
    EXPECT_FALSE(second.Start(first.Port(), &error));
    EXPECT_NE(error.find("127.0.0.1:" + std::to_string(first.Port())), std::string::npos) << error;
    EXPECT_NE(error.find("in use"), std::string::npos) << error;
    EXPECT_FALSE(second.Running());

    for (int i = 0; i < 20; ++i) {
        // A new client each time means a new connection each time. Were the port shared between
        // two listeners, some connections would go to the other one and the count of 20 below
        // would fall short.
        httplib::Client client("127.0.0.1", first.Port());
        auto res = client.Get("/api/languages");
        ASSERT_TRUE(res) << i;
        EXPECT_EQ(res->status, 200);
    }
    EXPECT_EQ(first.Requests().size(), 20u);
}

// A shallow backlog drops the handshakes of a burst, and each dropped one is
// retried only a second later.
TEST(DevServerPort, ABurstOfParallelRequestsIsAnsweredWithoutStalls) {
    devserver::DevServer server(Quiet());
    ASSERT_TRUE(server.Start());
    constexpr int kClients = 200;
    // Holds every thread until all 200 have started, so that the connects really fall together.
    std::latch ready(kClients);
    std::vector<std::future<std::pair<Clock::duration, bool>>> clients;
    for (int i = 0; i < kClients; ++i) {
        // The async policy is needed: a deferred task would run inside get() and wait at the latch
        // for others that had not started.
        clients.push_back(std::async(std::launch::async, [&] {
            ready.arrive_and_wait();
            auto before = Clock::now();
            int fd = ConnectLoopback(server.Port());
            // Only the connect is timed, because that is where a dropped handshake shows.
            auto connected = Clock::now() - before;
            bool answered = false;
            if (fd >= 0 && SendAll(fd, "GET /api/languages HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")) {
                // Fifteen bytes are read at most, and the last stays zero to end the string. The
                // expected start of the reply is twelve characters long, so it fits.
                char head[16] = {};
                answered = ::recv(fd, head, sizeof head - 1, MSG_WAITALL) > 0 &&
                           std::string(head).starts_with("HTTP/1.1 200");
            }
            if (fd >= 0) ::close(fd);
            return std::make_pair(connected, answered);
        }));
    }
    Clock::duration slowest{};
    int answered = 0;
    for (auto& client : clients) {
        auto [connected, ok] = client.get();
        slowest = std::max(slowest, connected);
        answered += ok;
    }
    EXPECT_EQ(answered, kClients);
    // Below the one second after which a dropped handshake is retried, so a single drop fails the
    // test.
    EXPECT_LT(slowest, std::chrono::milliseconds(900));
}

TEST(DevServerReads, ARequestThatArrivesTooSlowlyIsDroppedOnceItsBoundPasses) {
    auto options = Quiet();
    options.requestReadBound = std::chrono::milliseconds(300);
    devserver::DevServer server(options);
    ASSERT_TRUE(server.Start());
    auto before = Clock::now();
    // At a byte each 20 ms the body would take 80 s to arrive.
    Tricklers slow(server.Port(), 3, std::chrono::milliseconds(20));
    ASSERT_EQ(slow.Connected(), 3);
    // The five second limit ends the wait if the connections are not dropped; the count below then
    // fails.
    while (slow.Ended() < 3 && Clock::now() - before < std::chrono::seconds(5)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(slow.Ended(), 3);
    auto took = Clock::now() - before;
    // The lower bound shows that the clients were cut off by the time limit and not turned away on
    // arrival.
    EXPECT_GE(took, std::chrono::milliseconds(300));
    EXPECT_LT(took, std::chrono::seconds(3));
    EXPECT_TRUE(server.ErrorLogs().empty());
    // A request that arrives in time is answered meanwhile and after.
    httplib::Client client("127.0.0.1", server.Port());
    auto res = client.Get("/api/languages");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
}

// More slow clients than workers, and a held long poll: stopping ends the
// slow ones at once, answers the held one, and returns.
TEST(DevServerStop, StoppingEndsSlowRequestsAtOnceAndAnswersHeldOnes) {
    devserver::DevServer server(Quiet());
    ASSERT_TRUE(server.Start());
    httplib::Client client("127.0.0.1", server.Port());
    // An empty address signs up a guest, whose dashboard and token the long poll needs.
    auto signup = client.Post("/api/login/signup", R"({"email":""})", "application/json");
    ASSERT_TRUE(signup && signup->status == 200);
    auto guest =
        *Vornak::Json::Read<Vornak::Entities::Ptr<Vornak::Entities::Dashboard>>(signup->body);
    // Both versions match what the server has, so there is nothing new to send and the poll is
    // held.
    std::string check = R"({"idDashboard":")" + *guest->_id +
                        R"(","localizationVersion":3,"version":)" + std::to_string(guest->Version) +
                        R"(,"flag_longPolling":true})";
    auto held = std::async(std::launch::async, [&] {
        httplib::Client c("127.0.0.1", server.Port());
        // A long read timeout, so that the client does not give up before the server answers.
        c.set_read_timeout(std::chrono::seconds(30));
        auto res =
            c.Post("/api/dashboard/lastVersion", {{"Authorization", *guest->Player->TokenSession}},
                   check, "application/json");
        return res ? res->status : -1;
    });
    // The poll must already be held before the slow clients arrive, as they could otherwise occupy
    // the workers it needs.
    ASSERT_TRUE(server.WaitForHeldPolls(1, std::chrono::seconds(5)));
    Tricklers slow(server.Port(), 70, std::chrono::milliseconds(100));
    ASSERT_EQ(slow.Connected(), 70);
    // Gives the server time to start reading some of the slow requests, so that Stop() meets them
    // half way.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    auto before = Clock::now();
    server.Stop();
    EXPECT_LT(Clock::now() - before, std::chrono::seconds(3));
    // The held client gets a proper answer and not a broken connection, which would give -1 here.
    EXPECT_EQ(held.get(), 200);
    EXPECT_FALSE(server.Running());
}

TEST(DevServerMemory, TheJournalAndTheUploadsKeepOnlyTheNewestWithinTheirBounds) {
    auto options = Quiet();
    // Both bounds apply together: the first half of the test reaches the count, the second half
    // the bytes.
    options.keptEntries = 3;
    options.keptBytes = 1000;
    devserver::DevServer server(options);
    ASSERT_TRUE(server.Start());
    httplib::Client client("127.0.0.1", server.Port());
    // The key is spelled Messsage, as is the field read back below; another spelling would leave
    // that field unset.
    auto upload = [&](const std::string& message) {
        std::string body = R"({"UserInfo":null,"DeviceModel":"Desk","Logs":[{"Method":"M",)"
                           R"("Messsage":")" +
                           message + R"(","Date":"2024-06-01T10:00:00Z"}],"Version":"v"})";
        auto res = client.Post("/api/log/errors", body, "application/json");
        EXPECT_TRUE(res && res->status == 200) << (res ? res->body : "no answer");
    };
    auto messages = [&] {
        std::vector<std::string> out;
        for (const auto& log : server.ErrorLogs()) out.push_back(*(*log.Logs)[0]->Messsage);
        return out;
    };

    for (int i = 0; i < 5; ++i) client.Get("/api/languages?n=" + std::to_string(i));
    auto requests = server.Requests();
    // Of the requests n=0 to n=4, the three newest remain, oldest first.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests.front().target, "/api/languages?n=2");
    EXPECT_EQ(requests.back().target, "/api/languages?n=4");

    // Three uploads of about 400 bytes: two fit in the byte bound.
    for (char c : std::string("abc")) upload(std::string(300, c));
    // Three uploads would take about 1200 bytes of the 1000 allowed, so a goes and b and c stay at
    // about 800.
    EXPECT_EQ(messages(), (std::vector<std::string>{std::string(300, 'b'), std::string(300, 'c')}));
    requests = server.Requests();
    // The journal drops to two although its count allows three, because the bodies it keeps count
    // towards the same number of bytes.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests.back().body.find(std::string(300, 'c')), std::string::npos);

    // The newest is kept alone, however large.
    upload(std::string(5000, 'd'));
    // At 5000 bytes the upload is over the bound by itself; everything older is dropped, but the
    // newest is kept.
    EXPECT_EQ(messages(), std::vector<std::string>{std::string(5000, 'd')});
    EXPECT_EQ(server.Requests().size(), 1u);
}

}  // namespace
}  // namespace devtest
