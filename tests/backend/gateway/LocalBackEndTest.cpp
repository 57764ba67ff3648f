/*
 * Walks through the start of a guest session against a development server running inside the test.
 * Each step feeds the next: the version file gives the base address, registration gives the
 * dashboard id and token, and the loaded dashboard gives the version used for polling. The
 * coroutine gateways come first, then the threaded client with the same token, and last a call
 * with an expired session. Settings shared by the process are changed in SetUp and put back in
 * TearDown.
 */
#include <gmock/gmock.h>

#include <future>

#include "backend/connect/LeagueConnect.h"
#include "backend/connect/LocalizationConnect.h"
#include "backend/gateway/DashboardApiGateway.h"
#include "backend/gateway/GatewayFixture.h"
#include "backend/gateway/PointerApiGateway.h"
#include "backend/gateway/RegistrationApiGateway.h"
#include "backend/http/RequestThread.h"
#include "backend/support/BuildSettings.h"
#include "devserver/DevServer.h"

using namespace Vornak;
using namespace Vornak::Gateway;
namespace E = Vornak::Entities;

namespace {

// The start of a session against the local back end, over both request paths.
class LocalBackEndTest : public backendtest::GatewayFixture {
protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        std::string error;
        ASSERT_TRUE(backEnd.Start(0, &error)) << error;
        backEnd.SetLongPollHold(std::chrono::milliseconds(300));
        saved = BuildSettings::Get();
        BuildSettingsValues settings = saved;
        settings.UrlPointer = backEnd.BaseUrl();
        BuildSettings::Set(settings);
        // Clears the base address, so the test has to set it from the version file it fetches.
        Connect::ConnectConfig::SetUrlBase(std::nullopt);
    }
    // Request threads are stopped before the settings are put back and the server goes away, since
    // a running request may still depend on both.
    void TearDown() override {
        Trelmo::Request::RequestThread::StopAll();
        // The threaded client turned the type names on for the process.
        Json::SetDefaultSettings({});
        BuildSettings::Set(saved);
        backEnd.Stop();
        GatewayFixture::TearDown();
    }

    template <class T, class Call>
    std::pair<std::string, T> Threaded(Call call) {
        // Shared because the callback is copied into the client and runs on another thread; a
        // promise itself cannot be copied. The pair holds the error text, "" on success, and then
        // the value.
        auto done = std::make_shared<std::promise<std::pair<std::string, T>>>();
        call([done](std::string e, T v) { done->set_value({std::move(e), std::move(v)}); });
        auto future = done->get_future();
        EXPECT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        return future.get();
    }

    devserver::DevServer backEnd;
    BuildSettingsValues saved;
    std::vector<std::string> errors;
    ApiGateway::ErrorAction OnError() {
        return [this](std::string e) { errors.push_back(e); };
    }
};

}  // namespace

TEST_F(LocalBackEndTest, VersionFileGuestSessionCheckDashboardAndLongPoll) {
    Json::Ptr<E::Version> version;
    RunToEnd(PointerApiGateway::GetPointer(
        "localhost.api", [&](auto v) { version = v; }, OnError()));
    ASSERT_TRUE(version && version->Released);
    ASSERT_TRUE(Connect::ConnectConfig::SetUrlBase(version->Url));

    Api::Registration::RegistrationPackage guest;
    guest.DeviceId = "device-1";
    Json::Ptr<E::Dashboard> dashboard;
    RunToEnd(RegistrationApiGateway::PostRegistrationRequest(
        guest, [&](auto d) { dashboard = d; }, OnError()));
    ASSERT_TRUE(dashboard && dashboard->Player && dashboard->Player->TokenSession);
    const std::string id = dashboard->_id.value_or("");
    token = *dashboard->Player->TokenSession;
    // Exactly one guest, and its id is that of the dashboard returned.
    EXPECT_THAT(backEnd.GuestsCreated(), ::testing::ElementsAre(id));

    Json::Ptr<AuthenticationPackage> session;
    RunToEnd(DashboardApiGateway::GetDashboardAuthentication(
        dashboard->Version, token, [&](auto p) { session = p; }, OnError()));
    ASSERT_TRUE(session && session->dashboard);
    EXPECT_EQ(session->statusType, E::Enums::LoginStatusType::Success);
    EXPECT_EQ(session->dashboard->_id, id);

    Json::Ptr<E::Dashboard> whole;
    RunToEnd(DashboardApiGateway::GetDashboard(id, [&](auto d) { whole = d; }));
    ASSERT_TRUE(whole);
    // The hook outlives this local, so it captures the shared pointer by value.
    // PostLatestDashboard reads its version from here, which makes the client look up to date.
    Gateway::GatewayHooks::Current().DashboardVersion = [whole] { return whole->Version; };

    int dictionary = 0;
    RunToEnd(DashboardApiGateway::PostLatestDashboard(
        id, 0, false,
        [&](auto reply) {
            dictionary = reply && reply->LocalizationData ? reply->LocalizationData->Version : 0;
        },
        OnError()));
    bool answered = false;
    auto start = std::chrono::steady_clock::now();
    // Dashboard and dictionary versions are now both current, so the server has nothing new and
    // holds the request. The hold is 300 ms; checking for 250 leaves room for timer differences.
    RunToEnd(DashboardApiGateway::PostLatestDashboard(
        id, dictionary, true, [&](auto) { answered = true; }, OnError()));
    EXPECT_TRUE(answered);
    EXPECT_GE(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(250));  // held, then let go

    auto languages = Threaded<Json::List<Json::Ptr<Qel::Localization::Language>>>(
        [](auto cb) { Connect::LocalizationConnect::GetLanguages(cb); });
    EXPECT_EQ(languages.first, "");
    EXPECT_TRUE(languages.second && !languages.second->empty());
    // The threaded call takes the token as an argument. Just the error text is checked, so an
    // empty list of leagues passes.
    auto leagues = Threaded<Connect::LeagueConnect::Leagues>(
        [this](auto cb) { Connect::LeagueConnect::GetPublicLeagues(token, 0, 10, cb); });
    EXPECT_EQ(leagues.first, "");

    ASSERT_TRUE(backEnd.ExpireSession(token));
    events.clear();
    RunToEnd(RegistrationApiGateway::GetSelectableCompetitors(
        [this](auto) { events.push_back("ok"); },
        [this](std::string) { events.push_back("error"); }));
    // Neither callback above writes "expired", so it comes from the fixture, and it must be there
    // before the error callback runs.
    EXPECT_THAT(events, ::testing::ElementsAre("expired", "error"));
    EXPECT_TRUE(errors.empty()) << errors.front();
}
