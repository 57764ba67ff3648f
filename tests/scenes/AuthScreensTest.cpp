// The language and naming screens as "Main" builds them, with the popup layer
// and the status overlay, against the local back end on loopback.
#include "scenes/AuthScreens.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "accounts/AccountsFixture.h"
#include "accounts/LanguageScreenRouter.h"
#include "accounts/SetupNameRoute.h"
#include "backend/gateway/ConnectConfig.h"
#include "backend/gateway/RegistrationApiGateway.h"
#include "devserver/DevServer.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/net/ReachabilityFake.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "scenes/PopupScene.h"
#include "scenes/RunFrames.h"
#include "scenes/ShotCount.h"
#include "scenes/Wiring.h"
#include "shell/core/AppState.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/services/AppStatusManager.h"
#include "shell/services/GeneralPopupSingleton.h"
#include "shell/services/LanguageManager.h"
#include "shell/services/TestServices.h"
#include "shell/services/TestTerms.h"

namespace Vornak {
namespace {

// Every test starts with "Main" loaded and a new guest. The runtime and the server come from the
// base fixture, so a delay or failure set on the server acts on the requests these screens send.
class AuthScreensTest : public AccountsTests::AccountsFixture {
protected:
    void SetUp() override {
        AccountsFixture::SetUp();
        // The builder runs at Load, not here. RegisterRoutes takes the screens node, so the auth
        // screens are added to it first.
        runtime->Scenes().Register("Main", [](engine::Scene& s) {
            Scenes::BuildPopups(s);
            auto& screens = s.Add("Screens");
            Scenes::AddAuthScreens(screens);
            Scenes::RegisterRoutes(s.Add("RouterManager").AddComponent<RouterManager>(), screens);
            Scenes::FillGatewayHooks();
        });
        runtime->Scenes().Load("Main");
        runtime->Step();
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs without
        // its guest.
        ASSERT_TRUE(NewGuest());
    }
    // A missing or untappable node is fatal only inside this helper: the calling test records the
    // failure and carries on. The closing Step lets one frame pass, so callers see the state just
    // after the tap.
    void Tap(const std::string& path) {
        engine::Node* node = runtime->Find(path);
        ASSERT_NE(node, nullptr) << path;
        std::string error;
        ASSERT_TRUE(engine::ui::TapNode(*node, error)) << path << ": " << error;
        runtime->Step();
    }
    // Two waits are needed: one for the team list, which comes from the server, and then time for
    // the screen to finish fading in. Checks on full opacity and taps on its buttons rely on both.
    void EnterSetupName() {
        RouterManager::Instance()->GoTo(Routes::SetupName,
                                        std::make_shared<SetupRouteParameters>());
        ASSERT_TRUE(RunUntil([] { return SetupNameRoute::Instance()->TeamListReady(); }));
        runtime->RunFor(0.6);
    }
    // Saving needs both values. The last check shows that the form accepts them, so a later tap
    // that sends nothing isn't down to the form.
    void ChooseNameAndTeam() {
        SetupNameRoute& route = *SetupNameRoute::Instance();
        route.favouriteTeamDropdown->SetValue(1);
        route.nameField->SetText("Ana");
        ASSERT_TRUE(route.CanSave());
    }
    bool Loading() { return AppStatusManager::Instance()->IsShown(AppStatusType::Loading); }
    bool PopupOpen() { return GeneralPopupSingleton::Instance()->isPopupOpen; }
};

TEST_F(AuthScreensTest, BothScreensAreRegisteredAndShowTheirTexts) {
    RouterManager& router = *RouterManager::Instance();
    // The cast matters: with several bases, the address of the IRouteable part may differ from
    // that of the whole object, so like must be compared with like.
    EXPECT_EQ(router.AvailableRoutes.at(Routes::Language).Get(),
              static_cast<IRouteable*>(LanguageScreenRouter::Instance()));
    EXPECT_EQ(router.AvailableRoutes.at(Routes::SetupName).Get(),
              static_cast<IRouteable*>(SetupNameRoute::Instance()));
    EnterSetupName();
    SetupNameRoute& route = *SetupNameRoute::Instance();
    // No English text is set in this test, so the label shows its key.
    EXPECT_EQ(route.guestText->GetText(), "(SetupNameCanvas)EnterAsGuest");
    EXPECT_FLOAT_EQ(route.setupNameCanvasGroup->alpha, 1);
    EXPECT_EQ(route.favouriteTeamDropdown->Options().size(), 4u);
}

TEST_F(AuthScreensTest, TheSaveButtonSendsOnlyWhenANameAndATeamAreChosen) {
    EnterSetupName();
    // Nothing is chosen yet, so this tap must send nothing and leave the overlay hidden.
    Tap("Screens/AuthCanvas/SetupName/SaveButton");
    runtime->RunFor(0.1);
    EXPECT_FALSE(Loading());
    ChooseNameAndTeam();
    server.SetDelay(std::chrono::milliseconds(200));  // still out after the tap's frame
    Tap("Screens/AuthCanvas/SetupName/SaveButton");
    EXPECT_TRUE(Loading());
    // Reaching Home is the sign of a successful save, and the overlay must be gone by then.
    ASSERT_TRUE(RunUntil([] { return RouterManager::Instance()->IsCurrentRoute(Routes::Home); }));
    EXPECT_FALSE(Loading());
}

TEST_F(AuthScreensTest, AFailedSaveOrGuestEntryReleasesTheOverlayAndSaysSo) {
    struct Case {
        const char* what;
        const char* path;
        const char* button;
    };
    // Both buttons go through the same steps; only the endpoint that fails and the button tapped
    // differ.
    for (const Case& c :
         {Case{"save", "/api/dashboard/register", "SaveButton"},
          Case{"guest entry", "/api/dashboard/enter-as-unnamed-guest", "GuestButton"}}) {
        SCOPED_TRACE(c.what);
        // The case before left a delay of 200 ms, which would also slow the team list that
        // EnterSetupName waits for.
        server.SetDelay(std::chrono::milliseconds(0));
        EnterSetupName();
        ChooseNameAndTeam();
        // Fails one request on this path only, so the team list isn't affected.
        server.FailNext(500, "Player not found", c.path);
        server.SetDelay(std::chrono::milliseconds(200));  // still out after the tap's frame
        Tap(std::string("Screens/AuthCanvas/SetupName/") + c.button);
        EXPECT_TRUE(Loading());
        ASSERT_TRUE(RunUntil([&] { return PopupOpen(); }));
        // The overlay must already be down when the popup appears, and the player stays on the
        // naming screen, able to try again.
        EXPECT_FALSE(Loading());
        EXPECT_TRUE(RouterManager::Instance()->IsCurrentRoute(Routes::SetupName));
        // The popup takes time to open before its button can be tapped, and again to close before
        // it reports itself as closed.
        runtime->RunFor(0.4);
        Tap("PopupCanvas/GeneralPopup/Popup/Buttons/YesButton");
        runtime->RunFor(0.4);
        EXPECT_FALSE(PopupOpen());
    }
    // Looked up once after both cases, so it shows that the server's message reached the log but
    // not which button led to it.
    EXPECT_TRUE(engine::Log::Contains("User not saved: Player not found"));
}

TEST_F(AuthScreensTest, AFailedTeamListIsAskedForAgainFromItsPopup) {
    // Set before the route is entered, because entering it is what asks for the list. Only the
    // next request fails, so the retry from the popup succeeds.
    server.FailNext(500, "", "/api/selectableCompetitors");
    RouterManager::Instance()->GoTo(Routes::SetupName, std::make_shared<SetupRouteParameters>());
    ASSERT_TRUE(RunUntil([&] { return PopupOpen(); }));
    EXPECT_FALSE(SetupNameRoute::Instance()->TeamListReady());
    runtime->RunFor(0.4);
    Tap("PopupCanvas/GeneralPopup/Popup/Buttons/YesButton");
    ASSERT_TRUE(RunUntil([] { return SetupNameRoute::Instance()->TeamListReady(); }));
    // The same count as after a first load that works, so the retry adds no duplicates.
    EXPECT_EQ(SetupNameRoute::Instance()->favouriteTeamDropdown->Options().size(), 4u);
}

TEST_F(AuthScreensTest, TheLanguageScreenHidesTheOverlayWhenItHasLeft) {
    auto parameters = std::make_shared<LanguageScreenParameters>();
    auto english = std::make_shared<Qel::Localization::Language>();
    english->Name = "en";
    english->EnglishName = "English";
    parameters->Languages = {english};
    RouterManager::Instance()->GoTo(Routes::Language, parameters);
    // Lets the screen finish appearing before its button is tapped.
    runtime->RunFor(1.6);
    Tap("Screens/AuthCanvas/Language/SubmitButton");
    // Submitting raises the overlay, which then stays up until the screen has faded out, not
    // merely until the route changes.
    EXPECT_TRUE(Loading());
    RouterManager::Instance()->GoTo(Routes::Home);
    runtime->RunFor(0.3);
    EXPECT_TRUE(Loading()) << "until the fade ends";
    // Brings the time since leaving to about 0.7 s. The overlay was still up at 0.3 s, so the fade
    // must end between the two.
    runtime->RunFor(0.4);
    EXPECT_FALSE(Loading());
}

// Pictures of both screens as the players draw them, written to
// $VORNAK_SHOT_DIR (or the test temp folder) for a look by eye; the checks
// stand for "the texts and the team picture are drawn where they belong".
TEST_F(AuthScreensTest, PicturesOfBothScreens) {
    std::string error;
    auto painter = engine::render::Painter::Offscreen(540, 960, &error);
    // Ends the test as skipped, not failed, on a machine that can't draw offscreen.
    if (!painter) GTEST_SKIP() << "no offscreen renderer: " << error;
    engine::render::CanvasRenderer renderer(*painter);
    const char* dir = std::getenv("VORNAK_SHOT_DIR");
    std::filesystem::path folder =
        dir && *dir ? std::filesystem::path(dir) : std::filesystem::path(::testing::TempDir());
    // Replaces the keys with real words, so the pictures look as they would to a player.
    TestTerms::SetEnglish({{"Language", "Choose your language"},
                           {"Proceed", "Proceed"},
                           {"(SetupNameCanvas)Name", "Your name"},
                           {"(SetupNameCanvas)FavouriteTeam", "Favourite team"},
                           {"(SetupNameCanvas)Save", "SAVE"},
                           {"(SetupNameCanvas)Login", "I already have an account"},
                           {"(SetupNameCanvas)EnterAsGuest", "Enter as guest"}});
    // Near white: all three colour channels must be above 200, so 210, 210, 210 counts and 255,
    // 255, 190 doesn't.
    auto light = [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    // The width and height must match the painter's, since they relate a node's place on the
    // canvas to pixels in the shot.
    auto count = [&](const engine::Image& shot, const std::string& path, auto match) {
        return SceneTests::CountInNode(*runtime, shot, path, 540, 960, match);
    };
    // A failed write is recorded, but the pixels are still returned, so the checks on the drawing
    // go on.
    auto shoot = [&](const std::string& name) {
        renderer.Draw(*runtime);
        EXPECT_TRUE(painter->WritePng((folder / name).string(), &error)) << error;
        return painter->ReadPixels();
    };

    auto parameters = std::make_shared<LanguageScreenParameters>();
    // The first pair is spelt out because the type of the list is deduced from it; the second
    // takes the same type.
    for (auto [name, english] : {std::pair{"en", "English"}, {"pt-BR", "Portuguese"}}) {
        auto language = std::make_shared<Qel::Localization::Language>();
        language->Name = name;
        language->EnglishName = english;
        parameters->Languages.push_back(language);
    }
    RouterManager::Instance()->GoTo(Routes::Language, parameters);
    runtime->RunFor(1.6);
    engine::Image language = shoot("language-screen.png");
    // The counts are low bounds: enough light pixels to prove that text was drawn, without tying
    // the test to exact glyph shapes.
    EXPECT_GT(count(language, "Screens/AuthCanvas/Language/LanguageSelection/LanguageText", light),
              200);
    EXPECT_GT(
        count(language, "Screens/AuthCanvas/Language/LanguageSelection/LanguageDropdown", light),
        100);
    Tap("Screens/AuthCanvas/Language/LanguageSelection/LanguageDropdown");
    runtime->RunFor(0.1);
    shoot("language-screen-list.png");
    // The open list is checked by its state, as its picture is only saved for viewing.
    EXPECT_EQ(LanguageScreenRouter::Instance()->LanguageRenderer->LanguageDropdown->IsListShown(),
              true);

    EnterSetupName();
    SetupNameRoute::Instance()->nameField->SetText("Ana");
    SetupNameRoute::Instance()->favouriteTeamDropdown->SetValue(2);
    runtime->RunFor(0.5);
    engine::Image named = shoot("setup-name-screen.png");
    EXPECT_GT(count(named, "Screens/AuthCanvas/SetupName/NameField", light), 40);
    // Counts pixels whose blue exceeds red by more than 40: red 50 with blue 91 counts, with blue
    // 90 it doesn't. White text has equal channels, so it can't be taken for the crest.
    EXPECT_GT(count(named, "Screens/AuthCanvas/SetupName/FavouriteTeamPicture",
                    [](const std::uint8_t* p) { return p[2] > p[0] + 40; }),
              400)
        << "the chosen team's blue crest";
    EXPECT_GT(count(named, "Screens/AuthCanvas/SetupName/GuestButton", light), 100);
    Tap("Screens/AuthCanvas/SetupName/FavouriteTeamDropdown");
    runtime->RunFor(0.1);
    // Only the file matters here; the returned pixels are dropped.
    shoot("setup-name-screen-list.png");
}

}  // namespace
}  // namespace Vornak
