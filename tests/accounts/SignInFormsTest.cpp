/*
 * Tests the sign-in logic that needs no screen: request packages, button rules, attempt counters,
 * the masking of passwords and the flag for a former guest. Many checks are tables whose inputs
 * are the preferences and the current dashboard. That state outlives a row, so each loop sets or
 * clears it before calling the code. Analytics events pass through an AnalyticsManager in a loaded
 * scene into a recording sink, from which Sent picks them by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccountsFixture.h"
#include "accounts/SignInForms.h"
#include "engine/Device.h"
#include "engine/devices/Analytics.h"
#include "engine/devices/Services.h"
#include "shell/services/AnalyticsManager.h"

namespace Vornak::AccountsTests {
namespace {

using engine::AnalyticsValue;
using Parameters = std::vector<std::pair<std::string, AnalyticsValue>>;

class SignInFormsTest : public AccountsFixture {
protected:
    void SetUp() override {
        AccountsFixture::SetUp();
        sink = std::make_shared<engine::RecordingAnalytics>();
        // The sink is installed before the scene is loaded, so it is in place whenever the manager
        // first asks for it.
        engine::Services::SetAnalytics(sink);
        runtime->Scenes().Register(
            "S", [](engine::Scene& s) { s.Add("Analytics").AddComponent<AnalyticsManager>(); });
        runtime->Scenes().Load("S");
        runtime->Step();
    }

    // Returns the parameters of each matching event in the order recorded. The name must match in
    // full after the prefix, so "Register" finds "LOCALHOST.Register" and no longer name.
    std::vector<Parameters> Sent(const std::string& name) {
        std::vector<Parameters> out;
        for (const auto& event : sink->Events())
            if (event.name == "LOCALHOST." + name) out.push_back(event.parameters);
        return out;
    }

    std::shared_ptr<engine::RecordingAnalytics> sink;
};

TEST_F(SignInFormsTest, RequestBodiesFollowTheirColumns) {
    prefs->SetString("language", "pt-BR");
    auto device = engine::Device::Current();

    struct Case {
        const char* what;
        bool pushPreference;
        bool heldDashboard;
        // Holds for the registration package only. The guest package ignores the held dashboard:
        // in the third row it must carry "pref-push" while the registration carries "held-push".
        Json::Text expectedPush;
    } cases[] = {
        {"no push id anywhere", false, false, std::nullopt},
        {"push id preference", true, false, "pref-push"},
        {"held dashboard's push id wins", true, true, "held-push"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The key is deleted when a row does not want it, because a value left by another row or
        // by the setup would count as a push id.
        if (c.pushPreference)
            prefs->SetString("OneSignalAppId", "pref-push");
        else
            prefs->DeleteKey("OneSignalAppId");
        std::shared_ptr<Entities::Dashboard> held;
        if (c.heldDashboard) {
            held = std::make_shared<Entities::Dashboard>();
            held->Player = std::make_shared<Entities::Player>();
            held->Player->OneSignalAppId = "held-push";
        }
        // In rows without a held dashboard this passes null and so clears the current one.
        DashboardManager::SetCurrentDashboard(held);

        auto guest = SignInForms::GuestPackage();
        auto registration = SignInForms::RegistrationPackageFor("Ana", "  Ana@Example.com ");
        // The loop goes over pointers, so it checks the two packages themselves, and both must
        // agree on all the fields that do not depend on the typed input.
        for (auto* package : {&guest, &registration}) {
            EXPECT_FALSE(package->password);
            EXPECT_EQ(package->gender, Entities::Enums::GenderType::Empty);
            // No birth date was given, yet the field must be written as a date in year 1 and not
            // as null.
            EXPECT_EQ(Json::Write(package->dob), "\"0001-01-01T00:00:00\"");
            EXPECT_EQ(package->localization, "pt-BR");
            EXPECT_EQ(package->DeviceModel, device->Model());
            EXPECT_EQ(package->DeviceId, device->UniqueId());
            EXPECT_FALSE(package->NamedGuest);
        }
        EXPECT_FALSE(guest.userName || guest.email);
        EXPECT_EQ(guest.oneSignalAppId, c.pushPreference ? Json::Text("pref-push") : std::nullopt);
        EXPECT_EQ(registration.userName, "Ana");
        EXPECT_EQ(registration.email, "Ana@Example.com");  // as typed, trimmed
        EXPECT_EQ(registration.oneSignalAppId, c.expectedPush);
    }
    // With no dashboard held, the preference is the only push id left for the login package to
    // find.
    DashboardManager::SetCurrentDashboard(nullptr);
    prefs->SetString("OneSignalAppId", "pref-push");
    auto login = SignInForms::LoginPackageFor(" kim@x.com", "12345678");
    EXPECT_EQ(login.email, "kim@x.com");
    EXPECT_EQ(login.password, "12345678");
    EXPECT_EQ(login.OneSignalAppId, "pref-push");
}

TEST_F(SignInFormsTest, LoginButtonTable) {
    // The limit is eight characters: "1234567" is refused and "12345678" is accepted. The address
    // only has to be present, since "a" is enough.
    struct Case {
        std::string email;
        std::string password;
        bool enabled;
    } cases[] = {
        {"", "12345678", false},
        {"a", "1234567", false},
        {"a", "12345678", true},
        {"kim@x.com", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SignInForms::LoginEnabled(c.email, c.password), c.enabled)
            << c.email << " / " << c.password.size();
}

TEST_F(SignInFormsTest, AttemptCountersAndTheirEvents) {
    LoginAttempts login;
    login.Failed("Wrong email or password");
    login.Failed("Wrong email or password");
    login.Succeeded();
    EXPECT_EQ(login.Count(), 0);
    login.Failed("again");
    auto sent = Sent("Authentication.Login");
    ASSERT_EQ(sent.size(), 4u);
    // Each failure raises the count before it is sent, giving 1 and 2. The success sends the 2
    // reached so far without adding to it and then resets to 0, so the next failure sends 1 again.
    int expected[] = {1, 2, 2, 1};
    const char* status[] = {"Failed", "Failed", "Success", "Failed"};
    for (std::size_t i = 0; i < sent.size(); ++i) {
        // Stops the test before the indexing below could run past a shorter parameter list.
        ASSERT_GE(sent[i].size(), 4u);
        EXPECT_EQ(sent[i][0].second, AnalyticsValue(status[i])) << i;
        EXPECT_EQ(sent[i][1].second, AnalyticsValue(expected[i])) << i;
        EXPECT_EQ(sent[i][3].second, AnalyticsValue("NormalLogin")) << i;
    }
    // A success carries an empty error text, not that of the failure before it.
    EXPECT_EQ(sent[2][2].second, AnalyticsValue(""));

    RegisterAttempts registration;
    // Here every send counts, a success too: the failure is attempt 1, the success is 2, and after
    // Reset the next success is 1.
    registration.Send("Failed", "Email already registered");
    registration.Send("Success", "");
    registration.Reset();
    registration.Send("Success", "");
    auto registered = Sent("Register");
    ASSERT_EQ(registered.size(), 3u);
    ASSERT_GE(registered[0].size(), 3u);
    // Only the first three parameters are compared, as an event may carry more after them.
    EXPECT_EQ(Parameters(registered[0].begin(), registered[0].begin() + 3),
              (Parameters{{"Status", "Failed"},
                          {"RegisterAttempt", 1},
                          {"ErrorMessage", "Email already registered"}}));
    EXPECT_EQ(registered[1][1].second, AnalyticsValue(2));
    EXPECT_EQ(registered[2][1].second, AnalyticsValue(1));
}

TEST_F(SignInFormsTest, ThePasswordIsMaskedInAnEchoedErrorText) {
    EXPECT_EQ(SignInForms::Redacted("bad pw hunter22 for hunter22", "hunter22"),
              "bad pw *** for ***");
    // An empty password needs its own case, because an empty search text matches at every
    // position.
    EXPECT_EQ(SignInForms::Redacted("nothing", ""), "nothing");
    // The matches do not overlap: "aaaa" holds "aa" twice, and each match becomes three stars, so
    // six come out.
    EXPECT_EQ(SignInForms::Redacted("aaaa", "aa"), "******");
}

TEST_F(SignInFormsTest, RegistrationButtonFollowsEveryChange) {
    RegistrationForm form;
    // The address confirmed before a name is typed: the name alone opens it.
    EXPECT_TRUE(form.Confirm("ana@x.com", "ana@x.com"));
    EXPECT_FALSE(form.CanRegister());
    form.SetName("Ana");
    EXPECT_TRUE(form.CanRegister());
    // Clearing the name closes it again.
    form.SetName("");
    EXPECT_FALSE(form.CanRegister());
    form.SetName("Ana");
    // Case matters when the two are compared.
    form.EmailChanged();
    // The name is still set and an earlier address had been confirmed, so this shows that a failed
    // comparison leaves the form closed.
    EXPECT_FALSE(form.Confirm("ana@x.com", "Ana@x.com"));
    EXPECT_FALSE(form.CanRegister());
}

TEST_F(SignInFormsTest, PlayerWasGuestTable) {
    // A stored 1 hides the back button and is then raised to 2, which makes later visits keep the
    // button as it is. A missing key shows the button, and marking must not create the key.
    struct Case {
        std::optional<int> stored;
        SignInForms::BackButton back;
        std::optional<int> after;
    } cases[] = {
        {std::nullopt, SignInForms::BackButton::Show, std::nullopt},
        {1, SignInForms::BackButton::Hide, 2},
        {2, SignInForms::BackButton::Keep, 2},
        {3, SignInForms::BackButton::Keep, 3},
    };
    for (const Case& c : cases) {
        prefs->DeleteKey("PlayerWasGuest");
        if (c.stored) prefs->SetInt("PlayerWasGuest", *c.stored);
        // The button is asked for before the marking, since the marking changes the value on which
        // the answer depends.
        EXPECT_EQ(SignInForms::RegistrationBackButton(), c.back);
        SignInForms::MarkGuestSentAuthenticationRequest();
        std::optional<int> after;
        // HasKey keeps a missing key apart from a stored number, which the first row needs.
        if (prefs->HasKey("PlayerWasGuest")) after = prefs->GetInt("PlayerWasGuest");
        EXPECT_EQ(after, c.after);
    }
}

}  // namespace
}  // namespace Vornak::AccountsTests
