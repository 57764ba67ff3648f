// The two password windows as "Main" builds them, with the popup layer and the
// status overlay, against the local back end on loopback.
#include "scenes/PasswordScreens.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "AuthSceneFixture.h"
#include "accounts/ChangePasswordRoute.h"
#include "accounts/ForgottenPasswordRoute.h"
#include "backend/gateway/LoginApiGateway.h"
#include "engine/Log.h"
#include "scenes/AuthScreens.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/services/AppStatusManager.h"
#include "shell/services/ErrorLogger.h"
#include "shell/services/TestTerms.h"

namespace Vornak {
namespace {

namespace ui = engine::ui;

// Drives the forgotten-password and change-password windows through the real routes, popups and
// loading overlay, while a local server records what is sent. The shared fixture adds the auth
// screens to the main scene and offers sign-in, a ready registered player and a filter over the
// recorded requests. Each of the two derived fixtures adds its own way to fill and submit its
// window. Most checks follow one path: type, submit, wait for the popup, then look at the overlay
// and at the requests. The change-password tests need a signed-in player before they enter the
// route, because a guest is turned away.
constexpr const char* kEmail = "ana@example.com";
// Both passwords are longer than the eight characters the window asks for (14 and 13), so typing
// them opens the following fields and the submit button.
constexpr const char* kCurrent = "current-Pass-1";
constexpr const char* kFresh = "fresh-Pass-22";

class PasswordScreensTest : public SceneTests::AuthSceneTest {
protected:
    void SetUp() override {
        AuthSceneTest::SetUp();
        LoadMain([](engine::Node& screens) { Scenes::AddAuthScreens(screens); });
    }
    // The back end's dashboard for a sign-in with `password`, or null.
    std::shared_ptr<Entities::Dashboard> SignIn(const std::string& password) {
        Api::Login::LoginPackage login;
        login.email = kEmail;
        login.password = password;
        std::shared_ptr<Entities::Dashboard> signedIn;
        bool done = false;
        // A refusal also sets `done`, so the wait ends either way and `signedIn` stays null. The
        // callbacks write to locals by reference, which is why the wait comes before the return.
        host->StartRoutine(Gateway::LoginApiGateway::PostRegistrationRequest(
            login,
            [&](Json::Ptr<Entities::Dashboard> d) {
                signedIn = d;
                done = true;
            },
            [&](std::string) { done = true; }));
        EXPECT_TRUE(RunUntil([&] { return done; }));
        return signedIn;
    }
    // A registered player with a password, signed in and held.
    void SignedInPlayer() {
        // Takes the account through the steps in order: register, confirm the address, give it a
        // password, sign in, hold the dashboard. The registration form is sent without a password,
        // so the server is given one directly. The last step is what makes the change-password
        // route accept the player.
        Api::Registration::RegistrationPackage form;
        form.email = kEmail;
        form.userName = "Ana";
        bool done = false;
        host->StartRoutine(Gateway::RegistrationApiGateway::PostRegistrationRequest(
            form, [&](Json::Ptr<Entities::Dashboard>) { done = true; },
            [&](std::string) { done = true; }));
        ASSERT_TRUE(RunUntil([&] { return done; }));
        ASSERT_TRUE(server.ConfirmEmail(kEmail));
        ASSERT_TRUE(server.SetPassword(kEmail, kCurrent));
        auto signedIn = SignIn(kCurrent);
        ASSERT_TRUE(signedIn && signedIn->Player && signedIn->Player->IsRegistered);
        DashboardManager::SetCurrentDashboard(signedIn);
    }
    bool Loading() { return AppStatusManager::Instance()->IsShown(AppStatusType::Loading); }
    // A popup left open would satisfy the next wait at once. Two cases in a row that both expect
    // "ErrorHeader" would then pass on the first one's popup, so the loops close it after each
    // case.
    void ClosePopup() {
        AnswerPopup(true);
        ASSERT_FALSE(Popup().isPopupOpen);
    }
    // Matches by prefix, since the forgotten-password path goes on with the address. Results keep
    // the server's order, so back() is the latest. The list grows over a test, which is why loops
    // compare with a count taken beforehand.
    std::vector<devserver::RecordedRequest> RequestsTo(const std::string& prefix) {
        std::vector<devserver::RecordedRequest> found;
        for (const auto& r : server.Requests())
            if (r.path.rfind(prefix, 0) == 0) found.push_back(r);
        return found;
    }
};

// ---- forgotten password ----

class ForgottenPasswordTest : public PasswordScreensTest {
protected:
    void SetUp() override {
        PasswordScreensTest::SetUp();
        RouterManager::Instance()->GoTo(Routes::ForgottenPassword);
        runtime->RunFor(1.2);
    }
    ForgottenPasswordRenderer& View() { return *ForgottenPasswordRoute::Instance()->Renderer; }
    // The pause between typing and tapping gives the submit button time to follow the text. It is
    // off while the field is empty.
    void Send(const std::string& email) {
        View().EmailInputField->SetText(email);
        runtime->RunFor(0.3);
        Tap("Screens/AuthFlowCanvas/AuthWindows/ForgottenPassword/Window/Content/SubmitButton");
    }
    static constexpr const char* kForgot = "/api/login/password/forgot/";
};

// The button asks only for some text, not for a valid address: a single "a" switches it on.
// Validity is judged after the tap.
TEST_F(ForgottenPasswordTest, SubmitIsOnOnlyWithSomethingTyped) {
    EXPECT_TRUE(RouterManager::Instance()->IsCurrentRoute(Routes::ForgottenPassword));
    EXPECT_EQ(View().ForgotPasswordTitle->GetText(), "ForgottenPassword");
    EXPECT_TRUE(View().ForgottenPassword->interactable);
    EXPECT_FALSE(View().SubmitBtn->interactable);
    View().EmailInputField->SetText("a");
    runtime->RunFor(0.3);
    EXPECT_TRUE(View().SubmitBtn->interactable);
    View().EmailInputField->SetText("");
    runtime->RunFor(0.3);
    EXPECT_FALSE(View().SubmitBtn->interactable);
}

TEST_F(ForgottenPasswordTest, TheAddressTravelsAsOneEncodedSegmentAsTyped) {
    // The rows show that outer spaces are dropped while an inner one is kept as %20, that letter
    // case survives, and that "/" and "?" are escaped so they cannot end the path segment. The
    // last address is split into two literals because a hex escape takes in every hex digit after
    // it: the "c" of "cher" would otherwise join \xBC.
    struct Case {
        const char* typed;
        const char* target;  // after the route's prefix
    } cases[] = {
        {"ana@example.com", "ana%40example.com"},
        {"  John+tag@Example.COM ", "John%2Btag%40Example.COM"},
        {"a/b?c@example.com", "a%2Fb%3Fc%40example.com"},
        {"\"j d\"@x.org", "%22j%20d%22%40x.org"},
        {"j@b\xC3\xBC"
         "cher.de",
         "j%40b%C3%BCcher.de"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::size_t before = RequestsTo(kForgot).size();
        Send(c.typed);
        ASSERT_TRUE(RunUntil([&] { return PopupSays("PasswordResetSentHeader"); }));
        auto sent = RequestsTo(kForgot);
        ASSERT_EQ(sent.size(), before + 1);
        // Compares the raw target, where the escapes are still visible, and not the path used for
        // filtering.
        EXPECT_EQ(sent.back().target, std::string(kForgot) + c.target);
        EXPECT_FALSE(Loading());
        ClosePopup();
    }
}

// The single space matters: it is enough to switch the button on, yet it still ends in the
// invalid-address popup.
TEST_F(ForgottenPasswordTest, AnAddressTheRuleRefusesIsNeverSent) {
    for (const char* typed : {"not-an-address", "a@b@c.com", "j..k@x.com", " "}) {
        SCOPED_TRACE(typed);
        Send(typed);
        ASSERT_TRUE(RunUntil([&] { return PopupSays("InvalidEmailHeader"); }));
        EXPECT_FALSE(Loading());
        ClosePopup();
    }
    EXPECT_TRUE(RequestsTo(kForgot).empty());
}

TEST_F(ForgottenPasswordTest, EveryAnswerReleasesTheOverlayAndADoubleTapSendsOnce) {
    struct Case {
        const char* what;
        int status;  // 0: the back end's own answer
        const char* body;
        const char* header;
    } cases[] = {
        {"sent", 0, "", "PasswordResetSentHeader"},
        {"refused with a text", 500, "Mail service down", "ErrorHeader"},
        {"refused with nothing", 502, "", "ErrorHeader"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Status 0 plants no reply, so the server answers for itself. The prefix ties the planted
        // reply to this route, so another request cannot use it up.
        if (c.status) server.FailNext(c.status, c.body, kForgot);
        // Without the delay the reply could arrive before the overlay check and the second submit,
        // and neither would meet a request in flight.
        server.SetDelay(std::chrono::milliseconds(200));  // still out after the taps
        std::size_t before = RequestsTo(kForgot).size();
        Send("ana@example.com");
        EXPECT_TRUE(Loading());
        // Calls the renderer directly, since the overlay now stands before the button. The count
        // of before + 1 below proves that the second call sent nothing.
        View().SubmitEmail();  // a second tap that beat the overlay
        ASSERT_TRUE(RunUntil([&] { return PopupSays(c.header); }));
        EXPECT_FALSE(Loading());
        EXPECT_EQ(RequestsTo(kForgot).size(), before + 1);
        server.SetDelay(std::chrono::milliseconds(0));
        ClosePopup();
    }
}

// The address must not be waiting for whoever opens the window next. The pause lets the route
// change finish before the field is read.
TEST_F(ForgottenPasswordTest, LeavingClearsTheAddress) {
    View().EmailInputField->SetText("ana@example.com");
    RouterManager::Instance()->GoTo(Routes::ConsentsCanvas);
    runtime->RunFor(0.6);
    EXPECT_EQ(View().EmailInputField->GetText(), "");
    EXPECT_FALSE(View().ForgottenPassword->interactable);
}

// ---- change password ----

class ChangePasswordTest : public PasswordScreensTest {
protected:
    // Kept out of SetUp because the route looks at who is signed in: SignedInPlayer or NewGuest
    // has to run first.
    void Enter() {
        RouterManager::Instance()->GoTo(Routes::ChangePassword);
        runtime->RunFor(1.2);
    }
    PasswordChangeRenderer& View() { return *ChangePasswordRoute::Instance()->Renderer; }
    // Fills the fields in the order in which they open, as each depends on the one before it. The
    // pause outlasts the fading in of the fields, so the submit button is ready for a tap
    // afterwards.
    void Type(const std::string& current, const std::string& fresh, const std::string& again) {
        View()._currentPassword->SetText(current);
        View()._newPassword->SetText(fresh);
        View()._newPasswordConfirmation->SetText(again);
        runtime->RunFor(1.1);
    }
    void Submit() {
        Tap("Screens/AuthFlowCanvas/AuthWindows/ChangePassword/Window/Content/SubmitButton");
    }
    static constexpr const char* kReset = "/api/login/password/reset";
};

// The refusal must hold in three places: the route does not become current, the canvas stays
// transparent and the window takes no input.
TEST_F(ChangePasswordTest, AGuestNeverSeesTheWindow) {
    ASSERT_TRUE(NewGuest());
    Enter();
    EXPECT_FALSE(RouterManager::Instance()->IsCurrentRoute(Routes::ChangePassword));
    EXPECT_FLOAT_EQ(ChangePasswordRoute::Instance()->Canvas->alpha, 0);
    EXPECT_FALSE(View()._passwordChangeScreen->interactable);
}

TEST_F(ChangePasswordTest, TheFieldsOpenOneAfterTheOther) {
    SignedInPlayer();
    Enter();
    EXPECT_TRUE(RouterManager::Instance()->IsCurrentRoute(Routes::ChangePassword));
    EXPECT_EQ(View()._currentPasswordTitle->GetText(), "CurrentPasswordTitle");
    // The steps run on one window, each starting from the text the last one left. The limit is
    // eight characters: "1234567" keeps the new field shut and "12345678" opens it, and the same
    // holds between the new field and the confirmation.
    struct Step {
        const char* what;
        const char* current;
        const char* fresh;
        const char* again;
        bool newOpen, confirmOpen, submit;
        const char* freshAfter;
        const char* againAfter;
    } steps[] = {
        {"current of 7", "1234567", "", "", false, false, false, "", ""},
        {"current of 8", "12345678", "", "", true, false, false, "", ""},
        {"new of 7", "12345678", "abcdefg", "", true, false, false, "abcdefg", ""},
        {"new of 8", "12345678", "abcdefgh", "", true, true, false, "abcdefgh", ""},
        {"all of 8", "12345678", "abcdefgh", "abcdefgh", true, true, true, "abcdefgh", "abcdefgh"},
        // Shortening the current one empties the new one, which empties the third.
        {"current shortened", "1234567", "abcdefgh", "abcdefgh", false, false, false, "", ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        View()._currentPassword->SetText(s.current);
        // The last step writes only the current password. Writing the other two again would put
        // text back into the fields whose emptying is being checked.
        if (std::string(s.what) != "current shortened") {
            View()._newPassword->SetText(s.fresh);
            View()._newPasswordConfirmation->SetText(s.again);
        }
        runtime->RunFor(1.1);
        EXPECT_EQ(View()._newPasswordFieldCanvas->interactable, s.newOpen);
        // Exact 0 or 1 is expected because the wait above is long enough for a fade to end.
        EXPECT_FLOAT_EQ(View()._newPasswordFieldCanvas->alpha, s.newOpen ? 1 : 0);
        EXPECT_EQ(View()._newPasswordConfirmationFieldCanvas->interactable, s.confirmOpen);
        EXPECT_EQ(View()._submitButton->interactable, s.submit);
        EXPECT_EQ(View()._newPassword->GetText(), s.freshAfter);
        EXPECT_EQ(View()._newPasswordConfirmation->GetText(), s.againAfter);
    }
}

// The submit button goes by length, so these entries can be tapped and are stopped only
// afterwards. The "unchanged" row repeats the current password in both fields, so it gets past the
// match check and meets the comparison with the old one.
TEST_F(ChangePasswordTest, MismatchedOrUnchangedPasswordsAreNeverSent) {
    SignedInPlayer();
    Enter();
    struct Case {
        const char* what;
        const char* fresh;
        const char* again;
        const char* body;
    } cases[] = {
        {"mismatch", kFresh, "fresh-Pass-23", "Your new passwords do not match."},
        {"case differs", kFresh, "Fresh-Pass-22", "Your new passwords do not match."},
        {"unchanged", kCurrent, kCurrent, "The new password is the same as the current one."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Type(kCurrent, c.fresh, c.again);
        Submit();
        ASSERT_TRUE(RunUntil([&] { return PopupSays("Error"); }));
        // The terms have no entry for these messages yet, so the built-in texts appear. That is
        // why the dictionary is changed only after the loop.
        EXPECT_EQ(Popup().bodyText->GetText(), c.body);
        ClosePopup();
    }
    // The dictionary's text wins over the built-in one.
    TestTerms::SetEnglish({{"PasswordsDoNotMatch", "They differ"}});
    Type(kCurrent, kFresh, "fresh-Pass-23");
    Submit();
    ASSERT_TRUE(RunUntil([&] { return PopupSays("Error"); }));
    EXPECT_EQ(Popup().bodyText->GetText(), "They differ");
    // Looks at the whole test's requests, so one sent by any earlier case would show up here too.
    EXPECT_TRUE(RequestsTo(kReset).empty());
}

TEST_F(ChangePasswordTest, TheChangeIsSentOnceAndTheBackEndTakesIt) {
    SignedInPlayer();
    Enter();
    Type(kCurrent, kFresh, kFresh);
    server.SetDelay(std::chrono::milliseconds(200));
    Submit();
    EXPECT_TRUE(Loading());
    // Goes past the button and the overlay to the handler itself. The delayed first request is
    // still out, so sending twice would leave two records.
    View().OnSubmit();  // a second tap that beat the overlay
    ASSERT_TRUE(RunUntil([&] { return PopupSays("PasswordResetSuccessHeader"); }));
    EXPECT_FALSE(Loading());
    auto sent = RequestsTo(kReset);
    ASSERT_EQ(sent.size(), 1u);
    // The body is compared as exact text: the old password first, no spaces, and the confirmation
    // not sent at all.
    EXPECT_EQ(sent[0].body, std::string(R"({"oldPassword":")") + kCurrent + R"(","newPassword":")" +
                                kFresh + R"("})");
    // Signing in with both passwords shows that the back end really took the change: the fresh one
    // gives a dashboard and the old one gives null.
    EXPECT_TRUE(SignIn(kFresh));
    EXPECT_FALSE(SignIn(kCurrent));
}

// Status 200 is not enough: the body must read "OK" in either case. A 200 with "done" or with
// nothing is shown as an error, just like a 400 or a 500.
TEST_F(ChangePasswordTest, EveryReplyReleasesTheOverlayAndOnlyOkIsASuccess) {
    SignedInPlayer();
    Enter();
    struct Case {
        const char* what;
        int status;
        const char* body;
        const char* header;
    } cases[] = {
        {"OK", 200, "OK", "PasswordResetSuccessHeader"},
        {"ok", 200, "ok", "PasswordResetSuccessHeader"},
        {"done", 200, "done", "ErrorHeader"},
        {"empty", 200, "", "ErrorHeader"},
        {"refused", 400, "Wrong password", "ErrorHeader"},
        {"refused with nothing", 500, "", "ErrorHeader"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.FailNext(c.status, c.body, kReset);
        // All three fields are typed again for each case, so no case relies on what the previous
        // reply left in them.
        Type(kCurrent, kFresh, kFresh);
        Submit();
        ASSERT_TRUE(RunUntil([&] { return PopupSays(c.header); }));
        EXPECT_FALSE(Loading());
        // Checked apart from Loading, because a hidden overlay that still caught input would leave
        // the screen dead.
        EXPECT_FALSE(AppStatusManager::Instance()->BlocksInput());
        ClosePopup();
    }
}

// Covers both paths, as a refusal and a success may log different things. The wrong current
// password is refused by the back end, not by the window, so it has travelled through the request
// code before the logs are searched.
TEST_F(ChangePasswordTest, NoPasswordReachesALogOrTheErrorLog) {
    SignedInPlayer();
    Enter();
    Type("wrong-Pass-99", kFresh, kFresh);
    Submit();
    ASSERT_TRUE(RunUntil([&] { return PopupSays("ErrorHeader"); }));
    ClosePopup();
    Type(kCurrent, kFresh, kFresh);
    Submit();
    ASSERT_TRUE(RunUntil([&] { return PopupSays("PasswordResetSuccessHeader"); }));
    for (const char* secret : {"wrong-Pass-99", kCurrent, kFresh}) {
        EXPECT_FALSE(engine::Log::Contains(secret)) << secret;
        // The error logger may be absent, and then only the engine log is searched. Entries are
        // compared in their written JSON form, so a password in any written field is found; these
        // passwords hold no character that JSON would escape.
        if (ErrorLogger* log = ErrorLogger::Instance())
            for (const auto& entry : log->errorLog())
                EXPECT_EQ(Json::Write(entry).find(secret), std::string::npos) << secret;
    }
}

// All three fields are filled first, so emptying is proved for each and not just for the current
// password.
TEST_F(ChangePasswordTest, LeavingEmptiesTheFields) {
    SignedInPlayer();
    Enter();
    Type(kCurrent, kFresh, kFresh);
    RouterManager::Instance()->GoTo(Routes::ConsentsCanvas);
    runtime->RunFor(0.6);
    EXPECT_EQ(View()._currentPassword->GetText(), "");
    EXPECT_EQ(View()._newPassword->GetText(), "");
    EXPECT_EQ(View()._newPasswordConfirmation->GetText(), "");
    EXPECT_FALSE(View()._passwordChangeScreen->interactable);
}

}  // namespace
}  // namespace Vornak
