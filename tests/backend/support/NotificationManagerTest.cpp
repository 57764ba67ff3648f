/*
 * These tests drive the notification poller against a recording HTTP server that answers with
 * canned reply documents. A pass first asks whether there are notifications and fetches the list
 * only after a true answer; the list or the error then reaches one of two actions on the poller's
 * own thread. Received collects both outcomes under a mutex, and the tests wait with a time limit,
 * call Stop() and then read the collected lists without locking. The other tests call the two
 * requests directly, or check that Stop() is prompt, that it leaves no thread, and that an action
 * may call it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "backend/entities/Notification.h"
#include "backend/http/RecordingServer.h"
#include "backend/support/NotificationManager.h"
#include "engine/Log.h"

namespace {

using backendtest::RecordingServer;
using backendtest::Reply;
using Trelmo::Exceptions::BackendException;
using Trelmo::Exceptions::Enum::LocalType;
using Item = Vornak::Entities::Ptr<Vornak::Entities::Abstraction::Notification>;
using Poller = Trelmo::Notification::NotificationManager<Item>;
using namespace std::chrono_literals;

constexpr const char* kHas = "/notifications/hasNotifications";
constexpr const char* kGet = "/notifications/getNotifications";

// The data is pasted in as raw JSON, so a text needs its own quotes: Document("\"down\"", 1) gives
// "RequestState":1 and "Data":"down". The local and server versions are fixed at 1 and 2, so a
// package read from it reports differing versions.
std::string Document(const std::string& data, int state = 0) {
    return R"({"Responses":[{"RequestState":)" + std::to_string(state) +
           R"(,"LocalVersion":1,"ServerVersion":2,"Data":)" + data + "}]}";
}

// Linux lists the threads of a process as directories under /proc/self/task, named by thread id. A
// thread that has ended and been joined has no entry there.
bool ThreadAlive(pid_t tid) {
    return std::filesystem::exists("/proc/self/task/" + std::to_string(tid));
}

// What the poller's actions received, as they arrive on its thread.
struct Received {
    // Guards both vectors, which the poller's thread fills while the test thread counts or waits.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::vector<Item>> lists;
    std::vector<BackendException> errors;

    // The returned action holds a bare this, so the Received must outlive the poller that was
    // given it. The tests keep that order by declaring the poller later.
    Poller::SuccessAction Success() {
        return [this](std::vector<Item> list) {
            std::lock_guard lock(mutex);
            lists.push_back(std::move(list));
            changed.notify_all();
        };
    }
    Poller::ErrorAction Error() {
        return [this](BackendException e) {
            std::lock_guard lock(mutex);
            errors.push_back(std::move(e));
            changed.notify_all();
        };
    }
    // The condition is checked before sleeping, so an action that ran before this call is not
    // missed. It returns false when five seconds pass with neither a list nor an error.
    bool WaitForAny() {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 5s, [&] { return !lists.empty() || !errors.empty(); });
    }
    std::size_t Count() {
        std::lock_guard lock(mutex);
        return lists.size() + errors.size();
    }
};

class NotificationManagerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsole(false); }
    RecordingServer server;
    Received received;
};

TEST_F(NotificationManagerTest, AskingFirstThenFetchingHandsTheListOnWithTheHeaders) {
    server.On("GET", kHas, {200, Document("true")});
    server.On("GET", kGet,
              {200, Document(R"([{"_id":"n1","NotificationType":2,"Title":"Hi"},)"
                             R"({"_id":"n2","NotificationType":0}])")});
    Poller poller(server.Url(), {{"Authorization", "tok"}});
    // The ten second timer keeps a second pass from starting before Stop(), which the exact counts
    // of one list and two requests below depend on.
    poller.NotificationAction(received.Success(), received.Error(), 10s);
    ASSERT_TRUE(received.WaitForAny());
    // Stop() joins the poller's thread, so the vectors can be read without the mutex from here on.
    poller.Stop();

    ASSERT_EQ(received.lists.size(), 1u);
    ASSERT_TRUE(received.errors.empty());
    const auto& list = received.lists[0];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->_id, "n1");
    EXPECT_EQ(list[0]->NotificationType, Vornak::Entities::Enums::NotificationType::News);
    EXPECT_EQ(list[1]->NotificationType, Vornak::Entities::Enums::NotificationType::Envelope);

    auto log = server.Log();
    // Exactly two requests, and their order matters: the question comes before the fetch.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].path, kHas);
    EXPECT_EQ(log[1].path, kGet);
    for (const auto& r : log) EXPECT_EQ(r.headers.find("Authorization")->second, "tok");
}

TEST_F(NotificationManagerTest, ReplyDocumentsKeepTheirVersionsAndErrorPackages) {
    server.On("GET", kHas, {200, Document(R"({"Message":"busy","Local":0})", 1)});
    server.On("GET", kGet, {200, Document("null")});
    Poller poller(server.Url(), {});
    // Called directly on the test's thread; NotificationAction is not used here, so no polling
    // interferes with the replies.
    auto has = poller.HasNotifications();
    ASSERT_EQ(has.Responses.size(), 1u);
    // State 1 in the document reads as Error, and the package still carries its versions 1 and 2.
    EXPECT_EQ(has.Responses[0]->RequestState, Trelmo::Request::Enums::RequestStateType::Error);
    EXPECT_TRUE(has.Responses[0]->VersionIsDifferent());
    auto list = poller.GetNotifications();  // a null list is an empty one
    // Responses holds packages by a base type, so the typed Data is reachable only through a cast,
    // which gives null if the reply was read as an error package or another type.
    auto* package = dynamic_cast<Trelmo::Request::ResponsePackage<std::vector<Item>>*>(
        list.Responses.at(0).get());
    ASSERT_NE(package, nullptr);
    EXPECT_TRUE(package->Data.empty());
}

TEST_F(NotificationManagerTest, EachFailureOfAPassReachesTheErrorActionAndPollingGoesOn) {
    struct Case {
        const char* name;
        Reply has;
        Reply get;
        std::string message;
        LocalType local;
    } cases[] = {
        {"an error package",
         {200, Document(R"({"Message":"busy","Local":0})", 1)},
         {},
         "busy",
         LocalType::Server},
        {"an error package with a text",
         {200, Document(R"("down")", 1)},
         {},
         "down",
         LocalType::Server},
        {"a failed request", {500, "maintenance"}, {}, "maintenance", LocalType::Client},
        {"not a document", {200, "<html>"}, {}, "", LocalType::Client},
        {"no package",
         {200, R"({"Responses":[]})"},
         {},
         "The reply holds no response",
         LocalType::Client},
        {"a list that is not one",
         {200, Document("true")},
         {200, Document("7")},
         "",
         LocalType::Client},
        {"an error package for the list",
         {200, Document("true")},
         {200, Document(R"({"Message":"no list","Local":1,"InnerMessage":"why"})", 1)},
         "no list",
         LocalType::Client},
    };
    // Each case gets its own server, collector and poller, so the errors of one case cannot count
    // towards the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingServer peer;
        peer.On("GET", kHas, c.has);
        peer.On("GET", kGet, c.get);
        Received got;
        Poller poller(peer.Url(), {});
        poller.NotificationAction(got.Success(), got.Error(), 5ms);
        // A second pass shows the loop went on after the failure.
        for (int i = 0; i < 500 && got.Count() < 2; ++i) std::this_thread::sleep_for(2ms);
        poller.Stop();
        // Two errors are required because one alone would also come from a loop that ended at its
        // first failure.
        ASSERT_GE(got.errors.size(), 2u);
        EXPECT_TRUE(got.lists.empty());
        EXPECT_EQ(got.errors[0].Local, c.local);
        // An empty message in the table leaves the wording open, as for a parser's text; the check
        // after it still asks for some text.
        if (!c.message.empty()) {
            EXPECT_EQ(got.errors[0].Message, c.message);
        }
        EXPECT_FALSE(got.errors[0].Message.value_or("").empty());
    }
}

TEST_F(NotificationManagerTest, NoNotificationsMeansNoFetchAndNoAction) {
    server.On("GET", kHas, {200, Document("false")});
    Poller poller(server.Url(), {});
    poller.NotificationAction(received.Success(), received.Error(), 5ms);
    // With a pass every 5 ms, the third request shows that at least two earlier passes ended after
    // a false answer, so a fetch or an action would have shown up by now.
    for (int i = 0; i < 500 && server.Count() < 3; ++i) std::this_thread::sleep_for(2ms);
    poller.Stop();
    EXPECT_EQ(received.Count(), 0u);
    for (const auto& r : server.Log()) EXPECT_EQ(r.path, kHas);
}

TEST_F(NotificationManagerTest, StopEndsAHeldRequestOrThePauseAtOnceAndLeavesNoThread) {
    {
        // Held by the back end: the transfer is aborted and reports nothing.
        server.On("GET", kHas, {200, Document("true"), "application/json", 0, false, true});
        Poller poller(server.Url(), {});
        poller.NotificationAction(received.Success(), received.Error(), 5ms);
        for (int i = 0; i < 500 && server.Held() < 1; ++i) std::this_thread::sleep_for(2ms);
        // The held request must have arrived before Stop() is timed, or the test would measure a
        // stop with no transfer under way.
        ASSERT_EQ(server.Held(), 1);
        auto start = std::chrono::steady_clock::now();
        poller.Stop();
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
        EXPECT_EQ(received.Count(), 0u);
    }
    {
        // In the pause after a pass: a long timer does not delay the stop.
        RecordingServer quick;
        quick.On("GET", kHas, {500, "down"});
        Poller poller(quick.Url(), {});
        // Written by the error action on the poller's thread and read here in a loop, hence
        // atomic. Zero means that no pass has failed yet.
        std::atomic<pid_t> pollerThread{0};
        poller.NotificationAction(
            received.Success(), [&](BackendException) { pollerThread = gettid(); }, 60s);
        for (int i = 0; i < 500 && pollerThread == 0; ++i) std::this_thread::sleep_for(2ms);
        ASSERT_NE(pollerThread, 0);
        auto start = std::chrono::steady_clock::now();
        poller.Stop();
        // The timer is 60 s, so finishing within a second is possible only if the pause itself is
        // interrupted.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
        // Taken after Stop() has returned; 50 ms later the count must be the same.
        std::size_t sent = quick.Count();
        std::this_thread::sleep_for(50ms);
        EXPECT_EQ(quick.Count(), sent);  // no pass after Stop()
        EXPECT_FALSE(ThreadAlive(pollerThread));
    }
    server.Release();
}

TEST_F(NotificationManagerTest, AnActionMayStopItsOwnPoller) {
    server.On("GET", kHas, {200, Document("true")});
    server.On("GET", kGet, {200, Document("[]")});
    Poller poller(server.Url(), {});
    int calls = 0;  // written on the poller's thread, read after the join
    poller.NotificationAction(
        [&](std::vector<Item>) {
            // The action runs on the poller's thread, which cannot join itself, so this Stop() can
            // only ask the loop to end.
            ++calls;
            poller.Stop();
        },
        received.Error(), 1ms);
    // Both requests of the first pass are awaited, and the 20 ms after that leave room for many
    // passes at a 1 ms timer, so a loop that ignored the stop would raise both counts below.
    for (int i = 0; i < 500 && server.Count() < 2; ++i) std::this_thread::sleep_for(2ms);
    std::this_thread::sleep_for(20ms);
    poller.Stop();  // joins the thread the action asked to end
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(server.Count(), 2u);
}

}  // namespace
