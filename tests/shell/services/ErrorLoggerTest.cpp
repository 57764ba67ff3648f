/*
 * Drives ErrorLogger inside a real scene, with preferences held in memory and a sender whose
 * uploads the test answers by hand, so the state between the start of an upload and its result can
 * be looked at. A result comes in on another thread and takes effect in a later runtime->Frame(),
 * which is why the tests pair Answer with Frame. Stored text and settings must be in place before
 * Make, because loading the scene can already start an upload. The last test swaps the fake sender
 * for the threaded client and a local server.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "backend/support/BuildSettings.h"
#include "devserver/DevServer.h"
#include "engine/DeviceFake.h"
#include "engine/Log.h"
#include "engine/PreferencesMemory.h"
#include "engine/Runtime.h"
#include "shell/core/AppState.h"
#include "shell/core/DashboardManager.h"
#include "shell/services/ErrorLogger.h"
#include "shell/services/TestServices.h"

namespace Vornak {
namespace {

// Holds each upload until the test answers it, then calls back on a thread of its own.
class FakeLogService {
public:
    struct Upload {
        Entities::LogData body;
        std::function<void(std::string)> done;
    };

    // The returned function holds a plain pointer to this fake, so it must not be called once the
    // fixture is gone. It records the body and returns at once, which leaves the upload in flight
    // until Answer.
    ErrorLogger::Sender Sender() {
        return [this](Entities::LogData body, std::function<void(std::string)> done) {
            std::lock_guard lock(mutex_);
            uploads_.push_back({std::move(body), std::move(done)});
        };
    }
    std::size_t Count() {
        std::lock_guard lock(mutex_);
        return uploads_.size();
    }
    // Returns a copy made under the lock. An index that was never uploaded makes at() throw, so a
    // missing upload fails the test instead of reading past the end.
    Entities::LogData Body(std::size_t i) {
        std::lock_guard lock(mutex_);
        return uploads_.at(i).body;
    }
    // Answers upload i from another thread, as the threaded client does.
    void Answer(std::size_t i, std::string error) {
        // The callback is copied out so that the lock is free while it runs. If it led to a new
        // upload, Sender would wait for mutex_ while this thread held it and waited in join.
        std::function<void(std::string)> done;
        {
            std::lock_guard lock(mutex_);
            done = uploads_.at(i).done;
        }
        // Joining means the callback has finished when Answer returns, so the result is already
        // waiting for the next frame and the tests need no sleeps.
        std::thread([done, error] { done(error); }).join();
    }

private:
    std::mutex mutex_;
    std::vector<Upload> uploads_;
};

// An entry without a text becomes "?", which keeps it apart from an entry whose text is empty.
std::vector<std::string> Messages(const std::vector<Entities::Log>& logs) {
    std::vector<std::string> out;
    for (auto& l : logs) out.push_back(l.Messsage.value_or("?"));
    return out;
}

class ErrorLoggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppState::Reset();
        prefs = TestServices::Install(std::make_shared<engine::DeviceFake>("Pixel Test"));
        ErrorLogger::SetSender(service.Sender());
    }
    void TearDown() override {
        // The runtime goes first, so the logger is destroyed while the shared state and the fake
        // it sends to still exist.
        runtime.reset();
        AppState::Reset();
    }
    // Loading the scene also starts the logger: after Make a stored log has already been read and
    // its upload counted, with no frame run in between.
    ErrorLogger& Make() {
        runtime->Scenes().Register(
            "Main", [](engine::Scene& s) { s.Add("ErrorLogger").AddComponent<ErrorLogger>(); });
        runtime->Scenes().Load("Main");
        return *ErrorLogger::Instance();
    }
    void Stored(const std::string& messages) { prefs->SetString("errorLog", messages); }
    std::vector<std::string> StoredMessages() {
        // Text that cannot be read gives an empty list, just like a log with no entries. Tests
        // that expect an empty store therefore check HasKey instead.
        auto read = Json::Read<std::vector<Json::Ptr<Entities::Log>>>(prefs->GetString("errorLog"));
        std::vector<std::string> out;
        if (read)
            for (auto& l : *read) out.push_back(l->Messsage.value_or("?"));
        return out;
    }

    FakeLogService service;
    std::shared_ptr<engine::PreferencesMemory> prefs;
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
};

TEST_F(ErrorLoggerTest, StartUploadsOnlyAStoredLog) {
    Make();
    runtime->Frame();
    // With nothing stored, neither the start nor a frame may send an empty body.
    EXPECT_EQ(service.Count(), 0u);
}

TEST_F(ErrorLoggerTest, StoredEntriesGoOutOnceAtStart) {
    Stored(R"([{"Method":"Guess","Messsage":"boom","Date":"2024-01-01T00:00:00Z"}])");
    ErrorLogger& logger = Make();
    ASSERT_EQ(service.Count(), 1u);
    // The entry stays in the log while its upload is in flight, so a lost answer loses nothing.
    EXPECT_EQ(Messages(logger.errorLog()), std::vector<std::string>{"boom"});
    service.Answer(0, "");
    runtime->Frame();
    EXPECT_EQ(logger.ErrorCount(), 0u);
    // Removing the last entry removes the key as well, so the next start finds nothing to send.
    EXPECT_FALSE(prefs->HasKey("errorLog"));
}

TEST_F(ErrorLoggerTest, UnreadableStoredLogIsDroppedWithALogLine) {
    Stored("not json");
    ErrorLogger& logger = Make();
    EXPECT_EQ(logger.ErrorCount(), 0u);
    // If the key stayed, the same text would fail to parse again at the next start.
    EXPECT_FALSE(prefs->HasKey("errorLog"));
    EXPECT_EQ(service.Count(), 0u);
    EXPECT_TRUE(engine::Log::Contains("The stored error log could not be read and was dropped"));
}

// "first" starts upload 0 and "second" arrives while it is in flight. The answer removes "first"
// alone and starts upload 1 with "second"; the answer to that one empties the log.
TEST_F(ErrorLoggerTest, EntryAddedDuringAnUploadStaysUntilItsOwnUpload) {
    ErrorLogger& logger = Make();
    int refreshed = 0;
    logger.ErrorLogChanged.Add([&] { ++refreshed; });
    logger.AddErrorToLog("first", "Guess");
    logger.AddErrorToLog("second", "Purchase");
    ASSERT_EQ(service.Count(), 1u);  // one upload in flight; the second entry marks a resend
    EXPECT_EQ(service.Body(0).Logs->size(), 1u);

    service.Answer(0, "");
    EXPECT_EQ(logger.ErrorCount(), 2u);  // nothing changes before the main thread runs the result
    runtime->Frame();
    EXPECT_EQ(Messages(logger.errorLog()), std::vector<std::string>{"second"});
    EXPECT_EQ(StoredMessages(), std::vector<std::string>{"second"});
    // Two adds and one answer give a count of 1, so adding an entry does not raise the event;
    // removing sent entries does.
    EXPECT_EQ(refreshed, 1);
    ASSERT_EQ(service.Count(), 2u);
    ASSERT_EQ(service.Body(1).Logs->size(), 1u);
    EXPECT_EQ(service.Body(1).Logs->front()->Messsage, "second");

    service.Answer(1, "");
    runtime->Frame();
    EXPECT_EQ(logger.ErrorCount(), 0u);
    EXPECT_FALSE(prefs->HasKey("errorLog"));
    EXPECT_EQ(refreshed, 2);
}

TEST_F(ErrorLoggerTest, EqualEntriesAreRemovedByIdentity) {
    ErrorLogger& logger = Make();
    logger.AddErrorToLog("same", "Guess");  // upload 0 carries one "same"
    logger.AddErrorToLog("same", "Guess");  // same method, text and second
    service.Answer(0, "");
    runtime->Frame();
    // Removal goes by which entries the upload carried. Comparing method, text and date would
    // delete both after upload 0 and lose the one that was never sent.
    EXPECT_EQ(logger.ErrorCount(), 1u);
    EXPECT_EQ(StoredMessages(), std::vector<std::string>{"same"});
}

TEST_F(ErrorLoggerTest, FailureKeepsEverythingStored) {
    ErrorLogger& logger = Make();
    logger.AddErrorToLog("kept", "Guess");
    // A non-empty answer is a failure: no entry is removed, and the text is repeated in the log
    // line.
    service.Answer(0, "Status: Internal Server Error. oops");
    runtime->Frame();
    EXPECT_EQ(logger.ErrorCount(), 1u);
    EXPECT_EQ(StoredMessages(), std::vector<std::string>{"kept"});
    EXPECT_TRUE(engine::Log::Contains(
        "The error log could not be sent: Status: Internal Server Error. oops"));
    logger.SendErrorLog();
    // The failure must also end the in-flight state, or this call would not start a second upload.
    EXPECT_EQ(service.Count(), 2u);
}

TEST_F(ErrorLoggerTest, BodyCarriesDeviceDashboardVersionAndUtcDates) {
    ErrorLogger& logger = Make();
    logger.AddErrorToLog("no dashboard", "Guess");
    Entities::LogData body = service.Body(0);
    ASSERT_TRUE(body.UserInfo);
    // Without a dashboard the user info is still present, with an empty value, rather than left
    // out.
    EXPECT_EQ(body.UserInfo->Value, "");
    EXPECT_EQ(body.UserInfo->UserInfoType, Entities::Enums::UserInfoType::DashboardId);
    EXPECT_EQ(body.DeviceModel, "Pixel Test");
    EXPECT_EQ(body.Version, "localhost.api");
    EXPECT_EQ(body.Logs->front()->Method, "Guess");
    EXPECT_EQ(body.Logs->front()->Date.Kind(), Json::DateTimeKind::Utc);
    EXPECT_EQ(body.Logs->front()->Date.ToIso8601(),
              "2024-01-01T00:00:00Z");  // the manual clock's start
    // Pins the key as it appears in the JSON text, with three s; a different spelling of the key
    // would fail here.
    EXPECT_NE(Json::Write(body).find("\"Messsage\""), std::string::npos);

    auto dashboard = std::make_shared<Entities::Dashboard>();
    dashboard->_id = "dash-1";
    DashboardManager::SetCurrentDashboard(dashboard);
    // Upload 0 has to finish first. While it is in flight a new entry gets no upload of its own,
    // and Body(1) would throw.
    service.Answer(0, "");
    runtime->Frame();
    logger.AddErrorToLog("with dashboard", "Guess");
    EXPECT_EQ(service.Body(1).UserInfo->Value, "dash-1");
}

TEST_F(ErrorLoggerTest, KeepsTheNewestEntriesOnly) {
    ErrorLogger& logger = Make();
    for (std::size_t i = 0; i < ErrorLogger::kMaxEntries + 5; ++i)
        logger.AddErrorToLog(std::to_string(i), "Guess");
    auto logs = logger.errorLog();
    ASSERT_EQ(logs.size(), ErrorLogger::kMaxEntries);
    // Entries are numbered from 0 and five more than the limit are added, so 0 to 4 are pushed out
    // and "5" is the oldest left, at the front.
    EXPECT_EQ(logs.front().Messsage, "5");
    EXPECT_EQ(StoredMessages().size(), ErrorLogger::kMaxEntries);
    // The first add started this upload; the rest came while it was unanswered.
    EXPECT_EQ(service.Count(), 1u);
}

TEST_F(ErrorLoggerTest, RefusesAnAddressThatIsNotHttpsOrThisMachine) {
    BuildSettingsValues settings;
    settings.UrlLogs = "http://logs.example.com";
    BuildSettings::Set(settings);
    ErrorLogger& logger = Make();
    logger.AddErrorToLog("kept", "Guess");
    // The address is checked before the sender is called, so the fake sees nothing, while the
    // entry is kept in the log.
    EXPECT_EQ(service.Count(), 0u);
    EXPECT_EQ(logger.ErrorCount(), 1u);
    EXPECT_TRUE(engine::Log::Contains("neither https nor this machine"));
}

TEST_F(ErrorLoggerTest, AnAnswerAfterTheLoggerIsGoneIsDropped) {
    ErrorLogger& logger = Make();
    logger.AddErrorToLog("late", "Guess");
    engine::Destroy(&logger.GetNode());
    runtime->Frame();
    // The fake still holds the callback of a logger that has been destroyed, and calling it must
    // not touch that logger. The success is not applied, so "late" stays stored and a later start
    // would send it again.
    service.Answer(0, "");
    runtime->Frame();  // nothing to run, nothing crashes
    EXPECT_EQ(StoredMessages(), std::vector<std::string>{"late"});
}

// The threaded client's upload against the local back end: the body arrives
// whole, a success empties the log, a refusal keeps it.
TEST_F(ErrorLoggerTest, ThreadedClientUploadsToTheErrorLogService) {
    devserver::DevServer server;
    ASSERT_TRUE(server.Start());
    BuildSettingsValues settings;
    settings.UrlLogs = server.BaseUrl();
    BuildSettings::Set(settings);
    // A null sender makes the logger use the threaded client instead of the fake set in SetUp.
    ErrorLogger::SetSender(nullptr);
    ErrorLogger& logger = Make();
    // Frames have to keep running, because results are applied there; sleeping alone would never
    // see Uploading turn false. The ten second bound turns a lost answer into a failed assertion
    // instead of a hang, and the last call of done still counts a result that came with the final
    // frame.
    auto runUntil = [&](const std::function<bool()>& done) {
        auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < bound) {
            runtime->Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    };

    // Set before the add, since adding an entry starts the upload at once.
    server.FailNext(500, "down", "/api/log/errors");
    logger.AddErrorToLog("refused once", "Guess");
    ASSERT_TRUE(runUntil([&] { return !logger.Uploading(); }));
    EXPECT_EQ(logger.ErrorCount(), 1u);
    EXPECT_TRUE(engine::Log::Contains("The error log could not be sent: down"));

    logger.SendErrorLog();
    ASSERT_TRUE(runUntil([&] { return !logger.Uploading(); }));
    EXPECT_EQ(logger.ErrorCount(), 0u);
    EXPECT_FALSE(prefs->HasKey("errorLog"));
    auto received = server.ErrorLogs();
    // Two uploads were made but one body is listed, so the server does not record the request it
    // refused.
    ASSERT_EQ(received.size(), 1u);
    ASSERT_EQ(received[0].Logs->size(), 1u);
    EXPECT_EQ((*received[0].Logs)[0]->Messsage, "refused once");
    EXPECT_EQ(received[0].DeviceModel, "Pixel Test");
}

}  // namespace
}  // namespace Vornak
