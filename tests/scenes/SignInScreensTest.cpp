// The sign-in windows as "Main" builds them, reached from a new device's
// guest, against the local back end on loopback.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "accounts/LoginController.h"
#include "accounts/MainLoginController.h"
#include "accounts/RegisterScreenController.h"
#include "backend/entities/AuthenticationPackage.h"
#include "engine/Log.h"
#include "engine/devices/Analytics.h"
#include "engine/devices/Services.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/Painter.h"
#include "scenes/MainFixture.h"
#include "scenes/ShotCount.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/RouteParameters.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/services/AppStatusManager.h"
#include "shell/services/GeneralPopupSingleton.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {
namespace {

// Ten characters, so it clears the eight that the login button waits for. Two tests also search
// the log for this exact text, so it must stay a string that nothing else would print.
constexpr const char* kEmail = "kim@example.com";
constexpr const char* kPassword = "hunter2222";

class SignInScreensTest : public MainFixture {
protected:
    // Pins the language and puts a recording sink in place of the analytics service. LoginErrors()
    // reads that same sink back later, so the fixture keeps its own shared pointer to it.
    void BeforeLoad() override {
        prefs->SetString(LanguageManager::kLanguageKey, "en");
        sink = std::make_shared<engine::RecordingAnalytics>();
        engine::Services::SetAnalytics(sink);
    }
    void SetUp() override {
        MainFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so each test can count on a
        // guest session being there.
        ASSERT_TRUE(SettleOnTheGuestsShake());
    }

    // A registered player whose mail was answered.
    void RegisterOnTheBackEnd() {
        // Talks to the back end directly instead of through the registration window, so the
        // screens still hold the guest's session afterwards. The account must exist before its
        // mail can be confirmed and its password set.
        httplib::Client client("127.0.0.1", server.Port());
        auto res = client.Post("/api/login/signup",
                               std::string(R"({"userName":"Kim","email":")") + kEmail + "\"}",
                               "application/json");
        // A request that got no reply converts to false, which stops the check before the status
        // is read.
        ASSERT_TRUE(res && res->status == 200);
        ASSERT_TRUE(server.ConfirmEmail(kEmail));
        ASSERT_TRUE(server.SetPassword(kEmail, kPassword));
    }

    // Enters the login route with its parameters and runs the scene on, so that callers find the
    // window already in place.
    void EnterLogin(bool guestButton = true) {
        auto parameters = std::make_shared<LoginScreenParameters>();
        parameters->ShowGuestButton = guestButton;
        RouterManager::Instance()->GoTo(Routes::Login, parameters);
        runtime->RunFor(1.2);
    }

    LoginRenderer& Renderer() { return *LoginScreenRoute::Instance()->loginRenderer; }
    // Sets the text in one go, without key events; TypeAndLeave() in the registration fixture is
    // the one that goes through the keyboard. The run afterwards gives the screen time to react
    // before a test looks at the button.
    void Type(engine::ui::InputField& field, const std::string& text) {
        field.SetText(text);
        runtime->RunFor(0.4);
    }
    void Fill(const std::string& email, const std::string& password) {
        Type(*Renderer().EmailField, email);
        Type(*Renderer().PasswordField, password);
    }
    bool Loading() { return AppStatusManager::Instance()->IsShown(AppStatusType::Loading); }
    GeneralPopupSingleton& Popup() { return *GeneralPopupSingleton::Instance(); }
    // Counts by exact path, whatever the reply was. Replies forced with FailNext() count too: the
    // failure test makes five submits, four of them forced, and expects five.
    int Requested(const std::string& path) {
        int n = 0;
        for (const auto& r : server.Requests()) n += r.path == path;
        return n;
    }
    // The sign-ins' "Authentication.Login" events' ErrorMessage values.
    std::vector<std::string> LoginErrors() {
        // Keeps the order of the events, one entry per normal login. A sign-in without an error
        // gives an empty string, so a single success reads as a list holding one "".
        std::vector<std::string> out;
        for (const auto& event : sink->Events()) {
            if (event.name.find("Authentication.Login") == std::string::npos) continue;
            std::string error;
            bool normal = false;
            // Both values are gathered before the event is judged, because the login type may come
            // after the error message among the parameters.
            for (const auto& [name, value] : event.parameters) {
                if (name == "ErrorMessage") error = std::get<std::string>(value.Get());
                if (name == "LoginType") normal = value == engine::AnalyticsValue("NormalLogin");
            }
            if (normal) out.push_back(error);
        }
        return out;
    }

    std::shared_ptr<engine::RecordingAnalytics> sink;
};

TEST_F(SignInScreensTest, TheLoginButtonWaitsForAnAddressAndEightCharacters) {
    EnterLogin();
    ASSERT_TRUE(RouterManager::Instance()->IsCurrentRoute(Routes::Login));
    LoginRenderer& r = Renderer();
    EXPECT_EQ(r.LoginButtonText->GetText(), LanguageManager::GetTranslation("LoginScreenBtn"));
    EXPECT_TRUE(r.GuestLoginButton->ActiveSelf());
    EXPECT_FALSE(r.Home->ActiveSelf());
    // The rows run in order on one screen, so each starts from the state the row before left.
    // Seven characters leave the button off and its label at half alpha, and eight turn both on.
    // The last row takes the address away again, which shows that an enabled button also switches
    // back off.
    struct Case {
        std::string email;
        std::string password;
        bool enabled;
    } cases[] = {
        {"", "12345678", false},
        {kEmail, "1234567", false},
        {kEmail, "12345678", true},
        {"", "12345678", false},
    };
    for (const Case& c : cases) {
        Fill(c.email, c.password);
        EXPECT_EQ(r.LoginButton->interactable, c.enabled) << c.email << c.password.size();
        EXPECT_NEAR(r.LoginButtonText->color.a, c.enabled ? 1.f : 0.5f, 0.01f);
    }
}

TEST_F(SignInScreensTest, FailuresReleaseTheOverlayAndNeverCarryThePassword) {
    RegisterOnTheBackEnd();
    EnterLogin();
    // A status of 0 forces nothing, so the back end itself refuses the wrong password. The two
    // replies with status 200 carry no dashboard and must still end as failures, though with an
    // empty error in the analytics. The last row has the server repeat the password, which must
    // reach the analytics as "***".
    struct Case {
        const char* what;
        int status;
        std::string body;  // forced reply; none: the back end's own
        std::string header;
        std::string error;
    } cases[] = {
        {"wrong password", 0, "", "WrongCredentialsHeader", "Wrong email or password"},
        {"error without a body", 500, "", "ErrorHeader", "HTTP 500 Internal Server Error"},
        {"empty reply", 200, "", "ErrorHeader", ""},
        {"no dashboard", 200, "null", "ErrorHeader", ""},
        {"echoed password", 400, std::string("no such password: ") + kPassword, "ErrorHeader",
         "no such password: ***"},
    };
    int attempt = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.status) server.FailNext(c.status, c.body, "/api/login/signin");
        // With a forced reply the real password is typed, so that it is in play for the log check
        // at the end. Without one the password has to be wrong for the back end to refuse it.
        Fill(kEmail, c.status ? kPassword : "wrong-pass");
        // The delay keeps the first request in flight, so the second submit and the check of the
        // overlay both fall while it is pending.
        server.SetDelay(std::chrono::milliseconds(150));
        Renderer().SubmitUserInformation();
        Renderer().SubmitUserInformation();  // a double tap sends once
        EXPECT_TRUE(Loading());
        ASSERT_TRUE(RunUntil([&] { return Popup().isPopupOpen; }));
        server.SetDelay(std::chrono::milliseconds(0));
        EXPECT_FALSE(Loading());
        EXPECT_EQ(Popup().headerText->GetText(), LanguageManager::GetTranslation(c.header));
        // One attempt per round although submit was called twice: the expected value goes from 1
        // in the first round to 5 in the last.
        EXPECT_EQ(LoginScreenRoute::Instance()->loginRenderer->loginController->LoginAttempt(),
                  ++attempt);
        EXPECT_EQ(LoginErrors().back(), c.error);
        // The popup has to be closed before the next round, or that round's wait for an open popup
        // would end at once on the old one.
        runtime->RunFor(0.4);
        TapYes();
        runtime->RunFor(0.4);
    }
    // Five rounds with two submits each must leave five requests, not ten.
    EXPECT_EQ(Requested("/api/login/signin"), attempt);
    EXPECT_FALSE(engine::Log::Contains(kPassword));
}

TEST_F(SignInScreensTest, ASignInReplacesTheGuestsSessionAndGoesHome) {
    RegisterOnTheBackEnd();
    // Read before the sign-in, since the current dashboard is replaced by it and the guest's token
    // could not be compared afterwards.
    std::string guestToken =
        DashboardManager::CurrentDashboard()->Player->TokenSession.value_or("");
    EnterLogin();
    Fill(kEmail, kPassword);
    Renderer().SubmitUserInformation();
    ASSERT_TRUE(RunUntil([] { return RouterManager::Instance()->IsCurrentRoute(Routes::Home); }));
    EXPECT_FALSE(Loading());
    auto held = DashboardManager::CurrentDashboard();
    ASSERT_TRUE(held && held->Player);
    EXPECT_EQ(held->Player->Email, kEmail);
    EXPECT_NE(held->Player->TokenSession, guestToken);
    EXPECT_EQ(prefs->GetInt("HomeConcierge", 0), 2);
    // The whole list is compared, so this also proves that exactly one normal login was recorded
    // and that it carried no error.
    EXPECT_EQ(LoginErrors(), std::vector<std::string>{""});
}

// The registration window as its controller and renderer see it.
class RegisterWindowTest : public SignInScreensTest {
protected:
    // Looks up the window's parts before its route has been entered; a test still has to call
    // Open() or tap its way there. Both pointers are borrowed from the scene and must not be
    // deleted.
    void SetUp() override {
        SignInScreensTest::SetUp();
        renderer = runtime->FindFirst<RegisterScreenRenderer>(true);
        ASSERT_NE(renderer, nullptr);
        controller = renderer->_registerScreenController.Get();
    }
    void Open() {
        RouterManager::Instance()->GoTo(Routes::Register);
        runtime->RunFor(1.2);
        ASSERT_TRUE(RouterManager::Instance()->IsCurrentRoute(Routes::Register));
    }
    bool AtHome() { return RouterManager::Instance()->IsCurrentRoute(Routes::Home); }
    // A missing dashboard, a missing player and a player without an address all read as "". The
    // registration test uses this to tell that the guest is still the one held.
    std::string HeldEmail() {
        auto held = DashboardManager::CurrentDashboard();
        return held && held->Player ? held->Player->Email.value_or("") : "";
    }
    // Typed over what was there, then left with the keyboard's enter.
    void TypeAndLeave(engine::ui::InputField& field, const std::string& text) {
        // The field takes keys only as the one being edited, so it is activated before the caret
        // is moved and the old text removed.
        field.ActivateInputField();
        // 1 << 20 is 1,048,576, far past the end of any text typed here, and stands for "after the
        // last character". Backspace removes what is before the caret, so from an earlier position
        // the loop below would never see the field empty.
        field.SetCaretPosition(1 << 20);
        while (!field.GetText().empty()) field.OnKey(engine::ui::Key::Backspace);
        // An empty text leaves the field cleared, which is how a test takes a name back.
        if (!text.empty()) field.OnTextInput(text);
        field.OnKey(engine::ui::Key::Return);
        runtime->RunFor(0.4);
    }
    bool ButtonOn() { return renderer->RegisterBtn->interactable; }
    bool CheckShown() { return renderer->CheckImage->Enabled(); }
    EmailPopupHandler& EmailPopup() { return *renderer->emailPopupHandler; }
    // Reads the sign-up bodies back in order of arrival and drops those that don't parse. The
    // guest made at start-up comes first, so a registration sent from the window is found at index
    // 1.
    std::vector<Api::Registration::RegistrationPackage> SignUps() {
        std::vector<Api::Registration::RegistrationPackage> out;
        for (const auto& r : server.Requests())
            if (r.path == "/api/login/signup")
                if (auto body = Json::Read<Api::Registration::RegistrationPackage>(r.body))
                    out.push_back(*body);
        return out;
    }

    RegisterScreenRenderer* renderer = nullptr;
    RegisterScreenController* controller = nullptr;
};

TEST_F(RegisterWindowTest, AConfirmedAddressAndANameInAnyOrderRegisterOnce) {
    // With this value the window is expected to hide its back button. The same key is read again
    // further down: it must still be 1 while the popup waits for its OK, and 2 once the player is
    // in.
    prefs->SetInt("PlayerWasGuest", 1);
    Open();
    EXPECT_FALSE(renderer->BackBtn->ActiveSelf());
    EXPECT_FALSE(ButtonOn());

    // A capital, as a phone keyboard puts it, passes the rule.
    TypeAndLeave(*renderer->EmailInputField, " Ana@Example.com");
    EXPECT_TRUE(EmailPopup().IsPopupActive);
    EXPECT_EQ(EmailPopup().WarningBody->GetText(),
              LanguageManager::GetTranslation("PleaseConfirmEmail"));
    // A difference in case alone is a difference.
    TypeAndLeave(*EmailPopup().PopupInputField, "ana@example.com");
    ASSERT_TRUE(Popup().isPopupOpen);
    EXPECT_EQ(Popup().bodyText->GetText(), LanguageManager::GetTranslation("DifferentEmailBody"));
    // A mismatch leaves the confirmation open, so the address can be retyped there without
    // starting again from the main field.
    EXPECT_TRUE(EmailPopup().IsPopupActive);
    TapYes();
    runtime->RunFor(0.4);
    TypeAndLeave(*EmailPopup().PopupInputField, "Ana@Example.com");
    EXPECT_TRUE(CheckShown());
    EXPECT_FALSE(EmailPopup().IsPopupActive);
    EXPECT_FALSE(ButtonOn()) << "no name yet";

    // The name typed after the confirmation opens the button; cleared, it closes it.
    TypeAndLeave(*renderer->NameField, "Ana");
    EXPECT_TRUE(ButtonOn());
    TypeAndLeave(*renderer->NameField, "");
    EXPECT_FALSE(ButtonOn());
    // Called directly, past the disabled button: the submit itself must also refuse to send
    // without a name, so the count below stays at one.
    renderer->SubmitInformation();
    EXPECT_EQ(SignUps().size(), 1u);  // the start-up's guest only
    TypeAndLeave(*renderer->NameField, "Ana");

    // Holds the reply back so that the second submit arrives while the first is pending. Two
    // sign-ups in all, the guest's and this one, show that it was dropped.
    server.SetDelay(std::chrono::milliseconds(150));
    renderer->SubmitInformation();
    renderer->SubmitInformation();
    EXPECT_TRUE(Loading());
    ASSERT_TRUE(RunUntil([&] { return Popup().isPopupOpen; }));
    EXPECT_FALSE(Loading());
    EXPECT_EQ(Popup().headerText->GetText(),
              LanguageManager::GetTranslation("VerifyYourEmailHeader"));
    auto sent = SignUps();
    ASSERT_EQ(sent.size(), 2u);  // the start-up's guest, then this one
    EXPECT_EQ(sent[1].email, "Ana@Example.com");
    EXPECT_EQ(sent[1].userName, "Ana");
    EXPECT_FALSE(sent[1].password);
    // Runs on for a while with the popup open, to give an entry that doesn't wait for the OK the
    // time to show itself.
    runtime->RunFor(1);
    EXPECT_FALSE(AtHome()) << "nothing is entered before the OK";
    EXPECT_EQ(HeldEmail(), "");
    EXPECT_EQ(prefs->GetInt("PlayerWasGuest"), 1);

    // The OK is what enters with the registration's dashboard. That uses it up, so the repeated
    // call below finds nothing and only leaves a line in the log.
    TapYes();
    ASSERT_TRUE(RunUntil([&] { return AtHome(); }));
    EXPECT_EQ(HeldEmail(), "Ana@Example.com");
    EXPECT_EQ(prefs->GetInt("PlayerWasGuest"), 2);
    controller->StartAuthenticationRequest();  // a second OK enters nothing
    EXPECT_TRUE(engine::Log::Contains("No registration to enter with"));
}

TEST_F(RegisterWindowTest, RefusedAddressesAndFailedRepliesSendNothingMoreAndReleaseTheOverlay) {
    Open();
    TypeAndLeave(*renderer->EmailInputField, "ana@@example.com");
    ASSERT_TRUE(Popup().isPopupOpen);
    EXPECT_EQ(Popup().bodyText->GetText(), LanguageManager::GetTranslation("InvalidEmailBody"));
    EXPECT_FALSE(EmailPopup().IsPopupActive);
    runtime->RunFor(0.4);
    TapYes();
    runtime->RunFor(0.4);

    // Takes the address on the back end first, so that the first row below is refused by the back
    // end's own rule and needs no forced reply.
    httplib::Client client("127.0.0.1", server.Port());
    ASSERT_EQ(
        client.Post("/api/login/signup", R"({"email":"ana@example.com"})", "application/json")
            ->status,
        200);
    struct Case {
        const char* what;
        int status;  // forced reply; 0: the back end's own
        std::string body;
        std::string header;
    } cases[] = {
        {"address taken", 0, "", "EmailTakenHeader"},
        {"empty reply", 200, "", "ErrorHeader"},
        {"no dashboard", 200, "null", "ErrorHeader"},
    };
    int attempt = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The forced replies stand in for the back end's answer, so the address being taken plays
        // no part in the last two rows. Both have status 200, yet without a dashboard they count
        // as failed.
        if (c.status) server.FailNext(c.status, c.body, "/api/login/signup");
        // Goes straight to the controller, past the fields and the confirmation popup, so that
        // each row tests just the handling of the reply.
        controller->SubmitRegistrationRequest("Ana", "ana@example.com");
        ASSERT_TRUE(RunUntil([&] { return Popup().isPopupOpen; }));
        EXPECT_FALSE(Loading());
        EXPECT_EQ(Popup().headerText->GetText(), LanguageManager::GetTranslation(c.header));
        EXPECT_EQ(controller->RegisterAttempt(), ++attempt);
        // Nothing may be kept from a failed reply, because the popup's OK is tapped next and must
        // not lead home.
        EXPECT_FALSE(controller->Dashboard());
        runtime->RunFor(0.4);
        TapYes();
        runtime->RunFor(0.4);
    }
    EXPECT_FALSE(AtHome());
}

TEST_F(SignInScreensTest, GuestEntrySendsOnceAndAFailureSaysSo) {
    auto* controller = runtime->FindFirst<MainLoginController>(true);
    ASSERT_NE(controller, nullptr);
    std::string firstGuest = DashboardManager::CurrentDashboard()->_id.value_or("");
    RouterManager::Instance()->GoTo(Routes::MainLogin);
    runtime->RunFor(1.2);
    ASSERT_TRUE(RouterManager::Instance()->IsCurrentRoute(Routes::MainLogin));
    // The start-up's guest has already used this path, so the requests are counted from here
    // rather than from zero.
    int before = Requested("/api/login/signup");
    // The failure comes first, because the success leaves the window for home. Only the 500 is
    // forced; for 200 the back end makes a real new guest.
    for (int status : {500, 200}) {
        SCOPED_TRACE(status);
        if (status != 200) server.FailNext(status, "", "/api/login/signup");
        server.SetDelay(std::chrono::milliseconds(150));
        controller->GuestSignin();
        controller->GuestSignin();
        EXPECT_TRUE(Loading());
        // Waits for the sending to end rather than for a popup: the one from the failed round is
        // left open, so it could not mark the end of the second round.
        ASSERT_TRUE(RunUntil([&] { return !controller->IsSending(); }));
        server.SetDelay(std::chrono::milliseconds(0));
        runtime->RunFor(0.4);
    }
    // Four calls in two rounds give two requests, as the second call of each round falls into the
    // delay.
    EXPECT_EQ(Requested("/api/login/signup"), before + 2);
    ASSERT_TRUE(Popup().isPopupOpen);
    EXPECT_EQ(Popup().bodyText->GetText(), LanguageManager::GetTranslation("ErrorGuestLoginBody"));
    ASSERT_TRUE(RunUntil([] { return RouterManager::Instance()->IsCurrentRoute(Routes::Home); }));
    auto held = DashboardManager::CurrentDashboard();
    // A different id shows that the entry made a new guest instead of going back to the one from
    // start-up.
    EXPECT_NE(held->_id, firstGuest);
    EXPECT_FALSE(held->Player->IsRegistered);
}

// The road through the windows with real taps: a guest registers, the
// in-process back end answers the confirmation mail (address and password),
// the session is cleared as the expired session's OK clears it, and the
// player signs in again; the registration's token is refused from then on.
TEST_F(RegisterWindowTest, AGuestRegistersSignsOutAndSignsInAgain) {
    const std::string windows = "Screens/AuthFlowCanvas/AuthWindows/";
    RouterManager::Instance()->GoTo(Routes::MainLogin);
    runtime->RunFor(1.2);
    Tap(windows + "MainLogin/RegisterButton");
    ASSERT_TRUE(
        RunUntil([] { return RouterManager::Instance()->IsCurrentRoute(Routes::Register); }));
    runtime->RunFor(1.2);
    // The name comes before the address here, so it is the confirmation that opens the button, the
    // other way round from the test above.
    TypeAndLeave(*renderer->NameField, "Kim");
    TypeAndLeave(*renderer->EmailInputField, kEmail);
    TypeAndLeave(*EmailPopup().PopupInputField, kEmail);
    ASSERT_TRUE(ButtonOn());
    Tap(windows + "Register/Content/RegisterButton");
    ASSERT_TRUE(RunUntil([&] { return Popup().isPopupOpen; }));
    runtime->RunFor(0.4);
    TapYes();
    ASSERT_TRUE(RunUntil([&] { return AtHome(); }));
    // Kept for the end, where the id must be the same after the new sign-in and the token must
    // not.
    std::string registered =
        DashboardManager::CurrentDashboard()->Player->TokenSession.value_or("");
    std::string id = DashboardManager::CurrentDashboard()->_id.value_or("");

    // Straight on, while the windows still fade away: the login keeps its input.
    ASSERT_TRUE(server.ConfirmEmail(kEmail));
    ASSERT_TRUE(server.SetPassword(kEmail, kPassword));
    prefs->DeleteAll();
    auto parameters = std::make_shared<LoginScreenParameters>();
    parameters->ShowGuestButton = true;
    RouterManager::Instance()->GoTo(Routes::Login, parameters);
    runtime->RunFor(1.2);
    ASSERT_TRUE(RouterManager::Instance()->IsCurrentRoute(Routes::Login));
    TypeAndLeave(*Renderer().EmailField, kEmail);
    TypeAndLeave(*Renderer().PasswordField, kPassword);
    // A real tap, so the button has to be reachable on the screen as well as enabled by what was
    // typed.
    Tap(windows + "Login/Content/LoginButton");
    ASSERT_TRUE(RunUntil([&] { return AtHome(); }));
    auto held = DashboardManager::CurrentDashboard();
    EXPECT_EQ(held->_id, id);
    EXPECT_TRUE(held->Player->EmailConfirmed);
    EXPECT_NE(held->Player->TokenSession, registered);

    httplib::Client client("127.0.0.1", server.Port());
    // Both requests ask for the same dashboard and differ only in the token. The 200 for the new
    // token shows that the 401 for the old one is about the token and not about the path.
    EXPECT_EQ(client.Get("/api/dashboard/" + id, {{"Authorization", registered}})->status, 401);
    EXPECT_EQ(client
                  .Get("/api/dashboard/" + id,
                       {{"Authorization", held->Player->TokenSession.value_or("")}})
                  ->status,
              200);
    EXPECT_FALSE(engine::Log::Contains(kPassword));
}

// Pictures of the main login and the registration window as the players draw
// them, written to $VORNAK_SHOT_DIR (or the test temp folder) for a look by
// eye; the checks stand for "the texts and buttons are drawn where they belong".
TEST_F(SignInScreensTest, PicturesOfTheMainLoginAndTheRegistration) {
    std::string error;
    auto painter = engine::render::Painter::Offscreen(540, 960, &error);
    // A machine that can't draw offscreen skips the test with the reason instead of failing it.
    if (!painter) GTEST_SKIP() << "no offscreen renderer: " << error;
    engine::render::CanvasRenderer renderer(*painter);
    const char* dir = std::getenv("VORNAK_SHOT_DIR");
    // A variable that is set but empty counts as not set, so the pictures then go to the test temp
    // folder.
    std::filesystem::path folder =
        dir && *dir ? std::filesystem::path(dir) : std::filesystem::path(::testing::TempDir());
    auto light = [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    auto gold = [](const std::uint8_t* p) { return p[0] > 220 && p[1] > 170 && p[2] < 90; };
    // Blue must lead red by more than 15, which keeps white out: (150, 160, 190) passes since 190
    // > 165, while (255, 255, 255) fails since 255 is not above 270.
    auto blueGrey = [](const std::uint8_t* p) {
        return p[2] > 170 && p[0] > 120 && p[2] > p[0] + 15;
    };
    // Draws first, so that the file and the returned pixels show the same frame. A picture that
    // can't be written is reported, but the pixel checks still run.
    auto shoot = [&](const std::string& name) {
        renderer.Draw(*runtime);
        EXPECT_TRUE(painter->WritePng((folder / name).string(), &error)) << error;
        return painter->ReadPixels();
    };
    const std::string windows = "Screens/AuthFlowCanvas/AuthWindows/";
    auto count = [&](const engine::Image& shot, const std::string& path, auto match) {
        // The size must be that of the painter above, because the node's rect is mapped into a
        // window of this size before its pixels are counted.
        return SceneTests::CountInNode(*runtime, shot, windows + path, 540, 960, match);
    };

    RouterManager::Instance()->GoTo(Routes::MainLogin);
    runtime->RunFor(1.5);
    engine::Image main = shoot("signin-mainlogin.png");
    // The limits are lower bounds, not exact counts: 12,000 asks for a large golden area, while
    // the limits of 50 to 200 are low enough for thin strokes such as text.
    EXPECT_GT(count(main, "MainLogin/LoginButton", gold), 12000);
    EXPECT_GT(count(main, "MainLogin/RegisterButton", light), 150);
    EXPECT_GT(count(main, "MainLogin/GuestButton", gold), 150);
    EXPECT_GT(count(main, "MainLogin/GuestWarning", blueGrey), 200);

    RouterManager::Instance()->GoTo(Routes::Register);
    runtime->RunFor(1.5);
    engine::ui::InputField& name = *runtime->FindFirst<RegisterScreenRenderer>()->NameField;
    // Gives the field some light text to draw; the count for "Name/Field" below looks for it.
    name.SetText("Ana");
    runtime->RunFor(0.5);
    engine::Image registration = shoot("signin-register.png");
    EXPECT_GT(count(registration, "Register/Content/Name/Caption", blueGrey), 100);
    EXPECT_GT(count(registration, "Register/Content/Name/Field", light), 50) << "the typed name";
    EXPECT_GT(count(registration, "Register/Content/RegisterButton", gold), 12000);
    EXPECT_GT(count(registration, "Register/Content/DeclareInfo", blueGrey), 100);
}

}  // namespace
}  // namespace Vornak
