/*
 * Drives the shake screen from opening to finish, with scripted accelerometer samples and a local
 * server in place of a device and the real back end. A test opens the route with parameters, feeds
 * samples or presses the button, and then advances the runtime. An authentication shake calls
 * onFinish without a request, while a reported shake waits for the server, goes home and then
 * calls it. State such as route, overlay and current event is captured inside onFinish, because
 * the order of these effects is part of what is tested. Samples are queued after opening, since
 * the screen listens only while it is open.
 */
#include "feed/ShakePopup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ShakeScreenFixture.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "shell/core/ArgumentException.h"

namespace Vornak {
namespace {

namespace ui = engine::ui;
using engine::Acceleration;
using engine::Ref;
using Entities::Entries::ShakeEntry;
using Entities::Enums::ShakeType;

// Only x differs from the resting reading of {0, 0, -1}, and 2.0 is enough to pass the shake test.
constexpr Acceleration kStrong{2.0f, 0, -1};
constexpr const char* kShakeRoute = "/shake/normal";
// Used both to count reports and to aim a server failure at them, so other requests are left out
// of both.
constexpr const char* kReportPrefix = "/vnext/api/shake/";
// A shake of the local back end's feed.
constexpr const char* kFeedShake = "shk-summer";

// The shake screen among the shake screens' services. Its own Popup() is the
// screen; the general popup stays reachable as ShakeScreenTest::Popup().
class ShakePopupTest : public FeedTests::ShakeScreenTest {
protected:
    // Wires the screen by hand in its closed state and registers it with the router. The scene's
    // node owns the popup; the router only gets a reference.
    void BuildScreen(engine::Scene& scene, RouterManager& router) override {
        engine::Node& node = scene.Add("Shake");
        auto& popup = node.AddComponent<ShakePopup>();
        auto& group = node.AddComponent<ui::Group>();
        // Starts invisible and without input, so that the fade test can see the opening change
        // both.
        group.alpha = 0;
        group.SetTakesInput(false);
        popup.Shake = Ref(group);
        popup.Instruction = Ref(node.AddChild("Instruction").AddComponent<ui::Text>());
        popup.shakeBtn = Ref(node.AddChild("ShakeButton"));
        popup.BackButton = Ref(node.AddChild("BackButton"));
        popup._sponsorLogo = Ref(node.AddChild("SponsorLogo"));
        popup._shakeTitle = Ref(node.AddChild("Title"));
        popup._standardColor = std::make_shared<ui::Material>("standard");
        popup._sponsoredColor = std::make_shared<ui::Material>("sponsored");
        popup._lightningColor = std::make_shared<ui::Material>("lightning");
        popup._customizableUIPieces = {Ref(node.AddChild("Ring").AddComponent<ui::Image>())};

        router.Register(kShakeRoute, Ref<IRouteable>(&popup));
    }

    // The default id is a shake in the server's own feed, which lets ShakenOnTheBackEnd find it
    // after a report.
    static std::shared_ptr<ShakeEntry> Entry(ShakeType type, std::string id = kFeedShake) {
        auto entry = std::make_shared<ShakeEntry>();
        entry->_id = std::move(id);
        entry->ShakeType = type;
        return entry;
    }
    // Carries no entry: an authentication shake has nothing to report.
    std::shared_ptr<ShakePopup::ShakeParameters> Auth() {
        auto p = std::make_shared<ShakePopup::ShakeParameters>();
        p->IsAuthShake = true;
        p->onFinish = [this] { Finished(); };
        return p;
    }
    // The store code flag has three states. Unset and false both keep the back button, and only
    // true hides it.
    std::shared_ptr<ShakePopup::ShakeParameters> Reported(std::shared_ptr<ShakeEntry> entry,
                                                          std::optional<bool> storeCode = {}) {
        auto p = std::make_shared<ShakePopup::ShakeParameters>();
        p->entry = std::move(entry);
        p->isStoreCodeShake = storeCode;
        p->onFinish = [this] { Finished(); };
        return p;
    }
    // What held when onFinish ran.
    void Finished() {
        ++finished;
        overlayAtFinish = Overlay().IsShown(AppStatusType::Loading);
        routeAtFinish = Router().CurrentRoute();
        eventAtFinish = Events().CurrentEvent;
    }

    void Open(RouteArgs parameters) { Router().GoTo(kShakeRoute, std::move(parameters)); }
    ShakePopup& Popup() { return *ShakePopup::Instance(); }
    int Reports() {
        int n = 0;
        // Searching from position 0 only makes this a test for "starts with". The comparison adds
        // 1 for a match and 0 otherwise.
        for (const auto& r : server.Requests()) n += r.path.rfind(kReportPrefix, 0) == 0;
        return n;
    }
    // Asks the server's own data whether the shake was recorded, which is the case when the
    // player's dashboard id is in that shake's list. A missing dashboard, entry or list counts as
    // not shaken.
    bool ShakenOnTheBackEnd() {
        const std::string dashboardId = DashboardId();
        auto dashboard = server.DashboardOf(dashboardId);
        if (!dashboard || !dashboard->Entries) return false;
        for (const auto& entry : *dashboard->Entries) {
            auto shake = std::dynamic_pointer_cast<ShakeEntry>(entry);
            if (!shake || shake->_id != kFeedShake || !shake->DashboardIds) continue;
            for (const auto& id : *shake->DashboardIds)
                if (id == dashboardId) return true;
        }
        return false;
    }

    int finished = 0;
    bool overlayAtFinish = false;
    std::string routeAtFinish;
    PopupEvents eventAtFinish = PopupEvents::NoEvent;
};

// ---- the shake test

TEST_F(ShakePopupTest, OnlyAStrongPositiveXPassesAtAFixedStepOf002) {
    // The expected results below hold for this step length, so a changed step should fail here
    // first and not as a puzzling miss later.
    ASSERT_DOUBLE_EQ(runtime->Time().fixedStep, 0.02);
    struct Case {
        float x;
        bool passes;
    };
    // The sign matters as well as the size: 2.0 passes and 1.5 is too weak, but -5.0 fails
    // although it is the strongest of the four.
    for (Case c : {Case{2.0f, true}, Case{1.5f, false}, Case{-5.0f, false}, Case{-2.0f, false}}) {
        SCOPED_TRACE(c.x);
        Open(Auth());
        // One sample of it, or a long run of it for the ones that must never pass.
        accelerometer->Append(std::vector<Acceleration>(c.passes ? 1 : 50, {c.x, 0, -1}));
        // One sample is used per fixed step, so 60 steps get through the longest run of 50 with
        // some to spare.
        FixedSteps(60);
        EXPECT_EQ(vibration->Count(), c.passes ? 1 : 0);
        EXPECT_EQ(finished, c.passes ? 1 : 0);
        // Leaving ends the visit, so the next row opens the screen afresh with a new listener.
        Router().GoTo("/loading");
        finished = 0;
        // Counting starts again with a new object. It has to go to the services as well, or the
        // screen would report to one counter while the test reads another.
        vibration = std::make_shared<engine::CountingVibration>();
        engine::Services::SetVibration(vibration);
    }
}

TEST_F(ShakePopupTest, ASampleIsTestedOneStepLaterAndTheListenerThenStops) {
    Open(Auth());
    // Values go in one per fixed step, each made at the end of a step for the
    // next: the third is the one step 4 samples, and step 5 tests it.
    accelerometer->Append({{0, 0, -1}, {0, 0, -1}, kStrong});
    FixedSteps(4);
    EXPECT_EQ(vibration->Count(), 0) << "the step that samples it detects nothing";
    FixedSteps(1);
    EXPECT_EQ(vibration->Count(), 1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Popup().IsRunning(Popup().listenForShakeCorroutine));

    // Twenty more strong samples over 25 steps would each pass if anything were still listening.
    accelerometer->Append(std::vector<Acceleration>(20, kStrong));
    FixedSteps(25);
    EXPECT_EQ(vibration->Count(), 1) << "one visit reports one shake";
    EXPECT_EQ(finished, 1);
}

// The desktop's held key alternates ±2 g: its positive steps pass within a few steps.
TEST_F(ShakePopupTest, TheDesktopsHeldShakeKeyIsFoundWithinAFewSteps) {
    auto simulated = std::make_shared<engine::SimulatedAccelerometer>();
    // Swapped in before opening, so that the screen finds the simulated device when it sets itself
    // up.
    engine::Services::SetAccelerometer(simulated);
    Open(Auth());
    simulated->SetShaking(true);
    FixedSteps(3);
    EXPECT_EQ(finished, 1);
}

// ---- what each opener sees

TEST_F(ShakePopupTest, ThePanelFollowsItsOpener) {
    // One row for each way into the screen, with what must be visible. The material follows the
    // kind of shake, while the back button, logo and title depend on the opener.
    struct Case {
        const char* opener;
        std::shared_ptr<ShakePopup::ShakeParameters> parameters;
        bool back, logo, title;
        const char* material;
        std::string instruction;
    };
    const std::string local = LanguageManager::GetLocalTranslation("AuthShakePopupInstruction");
    // Guards the first row: its expected text must be a real translation and not the key handed
    // back.
    ASSERT_NE(local, "AuthShakePopupInstruction") << "a built-in text";
    const std::vector<Case> cases = {
        {"authentication", Auth(), false, true, false, "standard", local},
        {"shake card, sponsored", Reported(Entry(ShakeType::Sponsored)), true, false, true,
         "sponsored", "ShakePopupInstruction"},
        {"shake card, event", Reported(Entry(ShakeType::Event)), true, false, true, "sponsored",
         "ShakePopupInstruction"},
        {"energy bar, lightning", Reported(Entry(ShakeType::Lightning)), true, false, true,
         "lightning", "ShakePopupInstruction"},
        {"store code", Reported(Entry(ShakeType::Sponsored), true), false, false, true, "sponsored",
         "ShakePopupInstruction"},
        {"store code flag false", Reported(Entry(ShakeType::Question), false), true, false, true,
         "standard", "ShakePopupInstruction"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        // Cleared before each opening, so that the ShakeEvent checked below comes from this row
        // and not from the one before.
        Events().SetCurrentEvent(PopupEvents::NoEvent);
        Open(c.parameters);
        ASSERT_TRUE(Router().IsCurrentRoute(kShakeRoute));
        EXPECT_EQ(Popup().BackButton->ActiveSelf(), c.back);
        EXPECT_EQ(Popup()._sponsorLogo->ActiveSelf(), c.logo);
        EXPECT_EQ(Popup()._shakeTitle->ActiveSelf(), c.title);
        EXPECT_EQ(Popup()._customizableUIPieces[0]->SharedMaterial()->Name(), c.material);
        EXPECT_EQ(Popup().Instruction->GetText(), c.instruction);
        EXPECT_EQ(Events().CurrentEvent, PopupEvents::ShakeEvent);
        EXPECT_FALSE(Popup().shakeBtn->ActiveSelf()) << "the device can listen";
        Router().GoTo("/loading");
    }
}

TEST_F(ShakePopupTest, ItFadesInAndOutAndLetsTheNextScreenInAtOnce) {
    Open(Auth());
    // Long enough for the whole fade, so alpha must have reached its end value by now.
    runtime->RunFor(0.3);
    EXPECT_FLOAT_EQ(Popup().Shake->alpha, 1);
    EXPECT_TRUE(Popup().Shake->blocksInput);
    Router().GoTo("/home");
    EXPECT_TRUE(Router().IsCurrentRoute("/home")) << "without waiting for the fade";
    // Cleared on leaving, so that the next opener is not mistaken for an authentication.
    EXPECT_FALSE(Popup()._isAuthShake);
    runtime->RunFor(0.3);
    EXPECT_FLOAT_EQ(Popup().Shake->alpha, 0);
    EXPECT_FALSE(Popup().Shake->blocksInput);
}

// ---- what a shake does

TEST_F(ShakePopupTest, TheAuthenticationShakeSendsNothingAndLeavesTheOverlayToItsFinish) {
    Open(Auth());
    accelerometer->Append({kStrong});
    FixedSteps(5);
    ASSERT_EQ(finished, 1);
    // The overlay is already up when the finish runs and stays up afterwards, so whoever supplies
    // onFinish has to take it down.
    EXPECT_TRUE(overlayAtFinish);
    EXPECT_TRUE(Overlay().IsShown(AppStatusType::Loading)) << "the finishing action hides it";
    EXPECT_EQ(eventAtFinish, PopupEvents::NoEvent);
    EXPECT_EQ(vibration->Count(), 1);
    EXPECT_FALSE(Popup().shakeBtn->ActiveSelf());
    // Gives a report that is wrongly sent late time to reach the server before the count is read.
    runtime->RunFor(0.5);
    EXPECT_EQ(Reports(), 0);
}

TEST_F(ShakePopupTest, AReportedShakeGoesHomeThenFinishes) {
    // Shown beforehand, as otherwise the check after opening could not tell hiding it from leaving
    // it alone.
    Overlay().ShowStatus(AppStatusType::Loading);
    Open(Reported(Entry(ShakeType::Sponsored)));
    EXPECT_FALSE(Overlay().IsShown(AppStatusType::Loading)) << "set-up hides the overlay";
    accelerometer->Append({kStrong});
    // The answer takes an unknown number of steps to arrive, so this waits for the finish and does
    // not count steps.
    ASSERT_TRUE(RunUntil([&] { return finished > 0; }));
    // The route is already home when the card is told, and the overlay is gone, unlike after an
    // authentication shake.
    EXPECT_EQ(routeAtFinish, "/home");
    EXPECT_EQ(eventAtFinish, PopupEvents::NoEvent);
    EXPECT_FALSE(overlayAtFinish);
    EXPECT_EQ(vibration->Count(), 1);
    ASSERT_EQ(Reports(), 1);
    for (const auto& r : server.Requests()) {
        if (r.path != std::string(kReportPrefix) + kFeedShake) continue;
        EXPECT_EQ(r.method, "POST");
        EXPECT_NE(r.body.find("\"ShakeId\":\"shk-summer\""), std::string::npos) << r.body;
        // Fields that a plain shake does not use must still be sent, as null, and not be left out.
        EXPECT_NE(r.body.find("\"ShakeQuestionAnswers\":null"), std::string::npos) << r.body;
        EXPECT_NE(r.body.find("\"ShakeTimePlayer\":null"), std::string::npos) << r.body;
    }
    EXPECT_TRUE(ShakenOnTheBackEnd());
}

TEST_F(ShakePopupTest, AFailedReportKeepsTheCardUntoldAndLogsCheckInShake) {
    // Limited to the shake path, so that the failure is not used up by some other request.
    server.FailNext(500, "Shake is closed", kReportPrefix);
    Open(Reported(Entry(ShakeType::Sponsored)));
    accelerometer->Append({kStrong});
    // A failed report never calls onFinish, so the wait is for the log entry. The extra time after
    // it would reveal a finish that comes late.
    ASSERT_TRUE(RunUntil([&] { return !ErrorLogger::Instance()->errorLog().empty(); }));
    runtime->RunFor(0.2);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(Overlay().IsShown(AppStatusType::Loading));
    auto log = ErrorLogger::Instance()->errorLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Method, "CheckInShake");
    EXPECT_EQ(log[0].Messsage, "Shake is closed");
    EXPECT_TRUE(engine::Log::Contains("CheckInShake failed: Shake is closed"));
    EXPECT_TRUE(Router().IsCurrentRoute(kShakeRoute)) << "the error popup takes the user home";
    // The event is reset on success only; here it stays set along with the route.
    EXPECT_EQ(Events().CurrentEvent, PopupEvents::ShakeEvent);
    EXPECT_FALSE(ShakenOnTheBackEnd());
}

TEST_F(ShakePopupTest, WithoutAnAccelerometerTheButtonDoesWhatAShakeDoes) {
    // Has to come before opening, because the screen decides on entry between listening and
    // showing the button.
    accelerometer->SetAvailable(false);
    Open(Reported(Entry(ShakeType::Sponsored)));
    EXPECT_TRUE(Popup().shakeBtn->ActiveSelf());
    EXPECT_FALSE(Popup().listenForShakeCorroutine);
    accelerometer->Append(std::vector<Acceleration>(10, kStrong));
    FixedSteps(10);
    EXPECT_EQ(vibration->Count(), 0) << "nothing listens";

    Popup().BTN_ShakeBtn();
    // Hidden as soon as it is pressed, before the server has answered, so the same visit offers no
    // second press.
    EXPECT_FALSE(Popup().shakeBtn->ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return finished > 0; }));
    EXPECT_EQ(routeAtFinish, "/home");
    EXPECT_EQ(vibration->Count(), 1);
    EXPECT_EQ(Reports(), 1);
}

TEST_F(ShakePopupTest, ShakingAfterLeavingWithTheBackControlSendsNothing) {
    Open(Reported(Entry(ShakeType::Sponsored)));
    Popup().LeaveShake();
    EXPECT_TRUE(Router().IsCurrentRoute("/loading"));
    EXPECT_EQ(Events().CurrentEvent, PopupEvents::ShakeEvent) << "leaving does not change it";
    // Strong samples that would pass if the listener had outlived the visit. The run after them
    // leaves time for a report to show up.
    accelerometer->Append(std::vector<Acceleration>(10, kStrong));
    FixedSteps(10);
    runtime->RunFor(0.3);
    EXPECT_EQ(vibration->Count(), 0);
    EXPECT_EQ(Reports(), 0);
    EXPECT_EQ(finished, 0);
}

// ---- a wrong record

TEST_F(ShakePopupTest, AnyOtherRecordIsRefusedAsNotOfCorrectType) {
    // Covers both ways to be wrong: no parameters at all, and parameters of another type.
    for (RouteArgs wrong : {RouteArgs(), RouteArgs(std::make_shared<MenuParameters>())}) {
        try {
            // Called directly so that the exception reaches the test. Through the router, as
            // further down, it is caught and logged, and the route does not change.
            Popup().Enter(wrong);
            ADD_FAILURE() << "accepted";
        } catch (const ArgumentException& e) {
            EXPECT_EQ(e.ParamName(), "obj");
            EXPECT_NE(std::string(e.what()).find("Not of correct type"), std::string::npos);
        }
    }
    // The check comes before any set-up, so a refused entry leaves no listener running.
    EXPECT_FALSE(Popup().listenForShakeCorroutine) << "not set up";

    Open(std::make_shared<MenuParameters>());
    EXPECT_TRUE(engine::Log::Contains("Not of correct type"));
    EXPECT_TRUE(Router().IsCurrentRoute("/loading")) << "the router refuses the entry";
}

}  // namespace
}  // namespace Vornak
