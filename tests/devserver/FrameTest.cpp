// The server frame: fixtures, version file, error-log service, knobs, stop.
#include <filesystem>
#include <fstream>
#include <thread>

#include "ServerFixture.h"
#include "backend/entities/Version.h"
#include "devserver/Fixtures.h"

namespace devtest {
namespace {

namespace E = Vornak::Entities;

// Works in both directions: a file on disk without a catalogue entry fails the first loop, and a
// catalogue entry whose text does not read fails the second.
TEST(DevServerFixtures, EveryFixtureFileIsCataloguedAndReadsAsItsRecord) {
    // Directory iteration has no fixed order, so the names go into a set and are looked up there.
    std::set<std::string> catalogued;
    for (const auto& file : devserver::FixtureCatalog()) catalogued.insert(std::string(file.name));
    for (const auto& entry : std::filesystem::directory_iterator(VORNAK_FIXTURES_DIR)) {
        EXPECT_TRUE(catalogued.count(entry.path().filename().string()))
            << entry.path() << " is not catalogued";
    }
    devserver::Fixtures fixtures;
    std::string error;
    EXPECT_TRUE(fixtures.Load(VORNAK_FIXTURES_DIR, &error)) << error;
    for (const auto& file : devserver::FixtureCatalog()) {
        EXPECT_EQ(file.check(fixtures.Text(file.name)), std::nullopt) << file.name;
    }
}

TEST(DevServerFixtures, AFixtureThatDoesNotReadStopsTheStart) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // copy.
    auto dir = std::filesystem::temp_directory_path() /
               ("devserver-fixtures-" + std::to_string(::getpid()));
    // Clears what an aborted run may have left under the same name; copy() with default options
    // fails on files that already exist.
    std::filesystem::remove_all(dir);
    std::filesystem::copy(VORNAK_FIXTURES_DIR, dir);
    // An entry of an unknown type makes the whole dashboard unreadable.
    std::ofstream(dir / "dashboard.json") << R"({"Entries":[{"EntryType":9}]})";
    devserver::DevServerOptions options;
    options.fixturesDir = dir.string();
    devserver::DevServer server(options);
    std::string error;
    engine::Log::SetConsole(false);
    // The broken file is already complete on disk here, since the temporary stream closed at the
    // end of its statement. Start must refuse to run and fill in the error.
    EXPECT_FALSE(server.Start(0, &error));
    // The message has to name both the file and the cause, so whoever edits fixtures knows where
    // to look.
    EXPECT_NE(error.find("dashboard.json"), std::string::npos) << error;
    EXPECT_NE(error.find("EntryType not supported"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

// A second server on a port in use must fail, not share it and answer half
// of the requests.
TEST(DevServerPort, APortInUseFailsToBind) {
    engine::Log::SetConsole(false);
    devserver::DevServer first, second;
    ASSERT_TRUE(first.Start());
    std::string error;
    // Start() without arguments has already bound a port, and Port() tells which one, so this
    // attempt is certain to collide.
    EXPECT_FALSE(second.Start(first.Port(), &error));
    EXPECT_NE(error.find("cannot bind"), std::string::npos) << error;
    EXPECT_FALSE(second.Running());
}

using FrameTest = ServerTest;

TEST_F(FrameTest, VersionFilePointsAtThisServer) {
    auto res = Get("/localhost.api.json");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    auto version = Vornak::Json::Read<E::Version>(res->body);
    ASSERT_TRUE(version) << version.error().ToString();
    EXPECT_TRUE(version->Released);
    // The client takes its server address from this file, so it must match the address this
    // instance is listening on.
    EXPECT_EQ(version->Url, server.BaseUrl());
    // Request paths begin with "/", so a trailing slash here would give a double slash when the
    // two are joined.
    EXPECT_FALSE(version->Url->ends_with("/"));

    // The switch acts on the next answer without a restart.
    server.SetReleased(false);
    version = Vornak::Json::Read<E::Version>(Get("/localhost.api.json")->body);
    EXPECT_FALSE(version->Released);

    EXPECT_EQ(Get("/live.mobile.json")->status, 404);
}

TEST_F(FrameTest, ErrorLogsAreKeptAndNeedNoToken) {
    auto res = Post(
        "/api/log/errors",
        R"({"UserInfo":{"Value":"d1","UserInfoType":0},"DeviceModel":"Desk",)"
        R"("Logs":[{"Method":"Guess","Messsage":"Event is started","Date":"2024-06-01T10:00:00Z"}],"Version":"localhost.api"})");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, "");
    auto logs = server.ErrorLogs();
    ASSERT_EQ(logs.size(), 1u);
    ASSERT_TRUE(logs[0].Logs && logs[0].Logs->size() == 1);
    // The member name has three s's on the wire as well as in the record; a log spelled "Message"
    // is refused.
    EXPECT_EQ((*logs[0].Logs)[0]->Messsage, "Event is started");

    // A body that is not JSON gets a 400 and adds nothing, so the count stays at one.
    EXPECT_EQ(Post("/api/log/errors", "{not json")->status, 400);
    EXPECT_EQ(server.ErrorLogs().size(), 1u);
}

TEST_F(FrameTest, RequestsAreRecordedAndResetClearsThem) {
    Get("/api/languages", "some-token");
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/api/languages");
    // The header value is recorded exactly as sent, with no scheme in front of it.
    EXPECT_EQ(requests[0].authorization, "some-token");
    EXPECT_EQ(requests[0].status, 200);
    server.Reset();
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(FrameTest, InjectedFaultsAnswerTheNextMatchingRequestOnly) {
    server.FailNext(503, "down for a moment", "/api/localization");
    // This path does not match the filter, so the request is answered normally and the fault stays
    // armed for the next one.
    auto other = Get("/api/languages");
    EXPECT_EQ(other->status, 200);
    auto failed = Get("/api/localization");
    EXPECT_EQ(failed->status, 503);
    EXPECT_EQ(failed->body, "down for a moment");
    EXPECT_EQ(Get("/api/localization")->status, 200);
    // Index 1 is the failed call: languages came first, and the successful retry is third.
    EXPECT_EQ(server.Requests()[1].status, 503) << "an injected answer is recorded too";

    // Without a path the fault hits whichever request comes next. The status stays 200, so only
    // reading the body reveals it.
    server.MalformedNext();
    auto malformed = Get("/localhost.api.json");
    EXPECT_EQ(malformed->status, 200);
    EXPECT_FALSE(Vornak::Json::Read<E::Version>(malformed->body));
}

TEST_F(FrameTest, TheSessionTokenNeverReachesTheLog) {
    // Empties the ring so that both checks below see this request's lines and not older ones.
    engine::Log::ClearRing();
    Get("/api/auth/1/secret-token-value");
    // Proves that the request was logged at all; without this, the check for the missing token
    // would also pass on an empty log.
    EXPECT_TRUE(engine::Log::Contains("/api/auth/1/"));
    EXPECT_FALSE(engine::Log::Contains("secret-token-value"));
}

TEST_F(FrameTest, TheDelayHoldsEveryAnswer) {
    server.SetDelay(std::chrono::milliseconds(150));
    // A steady clock cannot be set back during the wait. Only the lower bound is checked, so a
    // slow machine does not fail the test.
    auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(Get("/api/languages")->status, 200);
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(150));
}

}  // namespace
}  // namespace devtest
