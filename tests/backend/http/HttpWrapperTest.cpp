/*
 * Checks the blocking HTTP wrappers against a local recording server: how addresses are joined,
 * how replies turn into text, values or raised errors, and what a POST puts on the wire. Scripted
 * replies that are cut short, delayed or held open bring out the failure paths, and a helper turns
 * a raised error into a string that can be compared. The remaining tests cover the shared write
 * settings, stopping request threads, versioned response packages and the ping check.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>

#include "backend/entities/AuthenticationPackage.h"
#include "backend/entities/League.h"
#include "backend/entities/Version.h"
#include "backend/http/DataContent.h"
#include "backend/http/HttpGet.h"
#include "backend/http/HttpPost.h"
#include "backend/http/RecordingServer.h"
#include "backend/http/RequestInternet.h"
#include "backend/http/RequestThread.h"
#include "engine/Log.h"
#include "engine/net/ReachabilityFake.h"

using namespace Trelmo::Request;
using backendtest::RecordingServer;
using backendtest::Reply;
namespace Entities = Vornak::Entities;

namespace {

// What a request raised, or "" when it returned.
template <class F>
std::string Raised(F&& f) {
    // The prefix keeps an error with an empty message, "raised: ", apart from no error at all, "".
    // Exceptions of other types are not caught and fail the test.
    try {
        f();
        return "";
    } catch (const HttpRequestError& e) {
        return std::string("raised: ") + e.what();
    }
}

class HttpWrapperTest : public ::testing::Test {
protected:
    // Silences the console only; entries can still be found with Log::Contains, which a test below
    // relies on.
    void SetUp() override { engine::Log::SetConsole(false); }
    RecordingServer server;
};

}  // namespace

TEST(HttpWrapperUrl, JoinsBaseAndPathWithOneLeadingSlashFromThePath) {
    struct Case {
        std::string base, path, url;
    } cases[] = {
        {"http://h", "api/languages", "http://h/api/languages"},
        {"http://h", "/api/store/products", "http://h/api/store/products"},
        {"http://h/", "/api/x", "http://h//api/x"},  // nothing is removed
        {"http://h/", "api/x", "http://h//api/x"},
    };
    for (const auto& c : cases) EXPECT_EQ(HttpGet::Create(c.base).GetUrl(c.path), c.url) << c.path;
}

TEST_F(HttpWrapperTest, StatusAndBodyBecomeTheTextOrTheRaisedMessage) {
    server.On("GET", "/ok", {200, "{\"a\":1}"});
    server.On("GET", "/empty", {200, ""});
    server.On("GET", "/created", {201, "made"});
    server.On("GET", "/nocontent", {204, ""});
    server.On("GET", "/missing", {404, "{\"message\":\"not here\"}"});
    server.On("GET", "/bare500", {500, ""});
    // The last flag makes the server break off the reply before it is complete.
    server.On("GET", "/cut", {200, "{\"partial\":", "application/json", 0, true});
    HttpGet get = HttpGet::Create(server.Url(), std::chrono::milliseconds(5000));

    EXPECT_EQ(get.Request("/ok"), "{\"a\":1}");
    EXPECT_EQ(get.Request("/empty"), "");
    // Of the statuses tried here 200 alone returns text. A 201 raises its status name followed by
    // the body, and the 204 below ends in a space because its body is empty.
    EXPECT_EQ(Raised([&] { get.Request("/created"); }), "raised: Status: Created. made");
    EXPECT_EQ(Raised([&] { get.Request("/nocontent"); }), "raised: Status: NoContent. ");
    // For an error status the body itself becomes the message, unparsed. With no body, as in the
    // next check, the status code and its reason take its place.
    EXPECT_EQ(Raised([&] { get.Request("/missing"); }), "raised: {\"message\":\"not here\"}");
    EXPECT_EQ(Raised([&] { get.Request("/bare500"); }), "raised: HTTP 500 Internal Server Error");
    EXPECT_NE(Raised([&] { get.Request("/cut"); }), "");
    // The wording of a broken transfer is left open; together the two checks ask for an error with
    // some message in it.
    EXPECT_NE(Raised([&] { get.Request("/cut"); }), "raised: ");

    HttpGet refused =
        HttpGet::Create("http://127.0.0.1:" + std::to_string(backendtest::ClosedPort()));
    std::string message = Raised([&] { refused.Request("/x"); });
    EXPECT_GT(message.size(), std::string("raised: ").size());

    EXPECT_EQ(Raised([] { HttpGet::Create("").Request("/api/x"); }),
              "raised: Base address not set");
}

// An empty body has a natural reading for a pointer (null) and a list (no value), but not for a
// bool, so that read raises instead of giving false.
TEST_F(HttpWrapperTest, TypedReadsGiveAbsentForEmptyAndTheReaderErrorForValues) {
    server.On("GET", "/empty", {200, ""});
    server.On("GET", "/bad", {200, "{not json"});
    HttpGet get = HttpGet::Create(server.Url());
    EXPECT_EQ(get.Request<Vornak::Json::Ptr<Entities::Version>>("/empty"), nullptr);
    EXPECT_FALSE(get.Request<Vornak::Json::List<Vornak::Json::Ptr<Entities::Version>>>("/empty")
                     .has_value());
    EXPECT_NE(Raised([&] { get.Request<bool>("/empty"); }), "");
    EXPECT_NE(Raised([&] { get.Request<Vornak::Json::Ptr<Entities::Version>>("/bad"); }), "");
    // Where the reader stopped goes to the log, not into the message.
    server.On("GET", "/leagues", {200, R"([{"ContentType":7}])"});
    EXPECT_EQ(Raised([&] {
                  get.Request<Vornak::Json::List<Vornak::Json::Ptr<Entities::League>>>("/leagues");
              }),
              "raised: ContentType not supported");
    // The index [0] names the first list element, where the unsupported value 7 was met.
    EXPECT_TRUE(engine::Log::Contains("ContentType not supported (at [0])"));
}

TEST_F(HttpWrapperTest, PostSendsUtf8WithByteLengthExactTypeAndAFreshConnectionEachTime) {
    HttpPost post = HttpPost::Create(server.Url());
    // Each escaped pair is one accented letter in UTF-8, two bytes long, so a length counted in
    // characters would come out too small.
    Api::Login::LoginPackage login{"jo\xC3\xA3o@x.pt", "p\xC3\xA4ss", "push"};
    post.Request("/api/login/signin", login, {HttpHeaderKey("Authorization", "tok")});
    // Sent without the header, to show that the one passed to the first call does not stay on the
    // object.
    post.Request("/api/login/signin", login);

    auto log = server.Log();
    ASSERT_EQ(log.size(), 2u);
    const auto& first = log[0];
    EXPECT_EQ(first.method, "POST");
    EXPECT_EQ(first.body,
              "{\"email\":\"jo\xC3\xA3o@x.pt\",\"password\":\"p\xC3\xA4ss\",\"OneSignalAppId\":"
              "\"push\"}");
    EXPECT_EQ(first.Header("Content-Length"), std::to_string(first.body.size()));
    EXPECT_EQ(first.Header("Content-Type"), "Application/json; charset=utf-8");
    EXPECT_EQ(first.Header("Authorization"), "tok");
    EXPECT_EQ(first.Header("Connection"), "close");
    EXPECT_FALSE(log[1].HasHeader("Authorization"));
    // Different client ports mean that the second request opened its own connection.
    EXPECT_NE(log[0].remotePort, log[1].remotePort);
}

TEST_F(HttpWrapperTest, TimeOutEndsTheRequestWithTheClientText) {
    server.On("GET", "/slow", {200, "late", "text/plain", 3000});
    HttpGet get = HttpGet::Create(server.Url(), std::chrono::milliseconds(200));
    auto start = std::chrono::steady_clock::now();
    std::string message = Raised([&] { get.Request("/slow"); });
    // The reply is due after 3000 ms and the limit is 200 ms, so ending within 2500 shows that the
    // client gave up by itself.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
    // Leaving out the first letter lets both "Timeout" and "timeout" match.
    EXPECT_NE(message.find("imeout"), std::string::npos) << message;
}

TEST_F(HttpWrapperTest, MakingARequestObjectSwitchesDefaultsToTypeNames) {
    Vornak::Json::SetDefaultSettings({});
    Entities::Player player;
    player.Logins = std::vector<Vornak::Json::Ptr<Entities::Abstraction::Login>>{
        std::make_shared<Entities::Logins::GuestLogin>()};
    EXPECT_EQ(Vornak::Json::Write(player).find("$type"), std::string::npos);

    // Creating the object flips the process defaults even though it is given settings of its own.
    // Those still apply to the bodies it writes, so the same player has no type names there.
    HttpPost off = HttpPost::Create("http://h", std::nullopt, Vornak::Json::WriteSettings{});
    EXPECT_NE(Vornak::Json::Write(player).find("$type"), std::string::npos);
    EXPECT_EQ(off.WriteBody(player).text.find("$type"), std::string::npos);
}

TEST_F(HttpWrapperTest, StopAllAbortsAHeldRequestAndJoinsItsThread) {
    // The last flag holds the reply back until Release() is called.
    server.On("GET", "/held", {200, "never", "text/plain", 0, false, true});
    std::promise<std::string> outcome;
    // url is copied on the test's thread before the new one starts. outcome is used by reference,
    // so the thread has to be joined before this function ends.
    RequestThread::Start([&, url = server.Url()] {
        outcome.set_value(Raised([&] { HttpGet::Create(url).Request("/held"); }));
    });
    while (server.Held() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The loop above waits until the server holds the request, so the thread is known to be inside
    // it when StopAll is called.
    EXPECT_EQ(RequestThread::Running(), 1u);
    EXPECT_TRUE(RequestThread::StopAll(std::chrono::seconds(5)));
    EXPECT_EQ(RequestThread::Running(), 0u);
    // The thread has been joined, so the value is already there and get() does not wait.
    EXPECT_EQ(outcome.get_future().get(), "raised: Request aborted");
    server.Release();
}

TEST(DataContentTest, PackagesCarryVersionsAndFailuresAreErrorPackages) {
    // The two numbers are the versions compared by VersionIsDifferent(): 1 and 2 differ, while the
    // 3 and 3 of the error package below do not.
    DataContent content = DataContent::Create(std::string("data"), 1, 2);
    content.Include(std::runtime_error("down"), 3, 3);
    ASSERT_EQ(content.Responses.size(), 2u);
    EXPECT_EQ(content.Responses[0]->RequestState, Enums::RequestStateType::Success);
    EXPECT_TRUE(content.Responses[0]->VersionIsDifferent());
    EXPECT_EQ(content.Responses[1]->RequestState, Enums::RequestStateType::Error);
    EXPECT_FALSE(content.Responses[1]->VersionIsDifferent());
}

TEST(RequestInternetTest, PingsOnlyWhenTheSystemReportsANetwork) {
    // Whether this machine lets a process ping at all (unprivileged or raw).
    int fd = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (fd < 0) fd = ::socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
    // Decides what the reachable numeric hosts should give, so the test also holds on machines
    // where neither kind of socket may be opened.
    bool canPing = fd >= 0;
    if (fd >= 0) ::close(fd);

    using engine::NetworkReachability;
    auto network = std::make_shared<engine::ReachabilityFake>();
    engine::Reachability::SetCurrent(network);
    struct Case {
        NetworkReachability network;
        std::string host;
        bool available;
    } cases[] = {
        {NetworkReachability::NotReachable, "127.0.0.1", false},
        {NetworkReachability::ReachableViaLocalAreaNetwork, "localhost", false},  // no look-up
        {NetworkReachability::ReachableViaLocalAreaNetwork, "127.0.0.1", canPing},
        {NetworkReachability::ReachableViaCarrierDataNetwork, "127.0.0.2", canPing},
    };
    for (const Case& c : cases) {
        // The fake was installed once as a shared pointer, so changing it here changes what the
        // check under test sees.
        network->Set(c.network);
        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(RequestInternet::IsInternetAvailable(c.host), c.available) << c.host;
        // The limit also applies to the cases that give false, so an unavailable network must be
        // reported quickly.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    }
    // Takes the fake out again, so that later tests do not see its last state.
    engine::Reachability::SetCurrent(nullptr);
}
