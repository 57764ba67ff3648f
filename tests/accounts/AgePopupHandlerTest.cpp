/*
 * Drives the age popup from opening, through a choice of range, to sending it, and checks what
 * reaches the local back end, the preferences and the guide. The sender installed in SetUp posts
 * to the dev server and is answered on another thread, so tests that use it step the runtime in
 * real time with WaitFor. The parameterised suites replace it with a sender that answers at once,
 * and there the manual clock is enough. The popup, its marks and the overlays it needs are built
 * by hand in Build, which runs while the scene loads.
 */
#include "accounts/AgePopupHandler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "AuthFlowFixture.h"
#include "backend/connect/DashboardConnect.h"
#include "backend/json/Json.h"
#include "engine/ui/Text.h"
#include "shell/services/AppStatus.h"
#include "shell/services/AppStatusManager.h"
#include "shell/services/ErrorLogger.h"
#include "shell/services/GeneralPopupSingleton.h"
#include "shell/services/TestViews.h"

namespace Vornak {
namespace {

namespace ui = engine::ui;
using Entities::Enums::OlderThan18;

constexpr const char* kUpdate = "/api/dashboard/info/update";

// Counts the welcomes and notes the thread each ran on.
class ThreadGuide : public AccountsTests::CountingGuide {
public:
    // Counts through the base, then keeps the caller's thread id, so a test can tell whether the
    // welcome ran on the thread that steps the runtime.
    void Speech1() override {
        CountingGuide::Speech1();
        thread = std::this_thread::get_id();
    }
    // Holds the default id, which equals no running thread, until the first welcome.
    std::thread::id thread;
};

class AgePopupHandlerTest : public AccountsTests::AuthFlowFixture {
protected:
    void SetUp() override {
        // Logged errors are dropped here, so a failing update adds no log request of its own.
        ErrorLogger::SetSender([](Entities::LogData, std::function<void(std::string)>) {});
        AuthFlowFixture::SetUp();
        // Comes after the base SetUp, which sets this face to its own guide; in the other order
        // the welcomes would be counted on that one.
        AppState::Get().faces.guide = [this] { return &threadGuide; };
        // The threaded update, noting the thread its answer arrives on.
        AgePopupHandler::SetSender([this](std::shared_ptr<Entities::Player> body, std::string token,
                                          std::function<void(std::string)> done) {
            Connect::DashboardConnect::UpdateInfo(
                std::move(body), std::string(), std::move(token),
                [this, done = std::move(done)](std::string error) {
                    // Stored before done runs, so the id is in place by the time the popup reacts
                    // to the answer. The field is atomic because this writes it on the reply's
                    // thread and the test reads it on its own.
                    replyThread = std::this_thread::get_id();
                    done(std::move(error));
                });
        });
        Load({}, [this](engine::Scene& s, RouterManager&) { Build(s); });
        SetReachable(true);
    }
    // The popup's sender captures this fixture, so it is dropped first. The error logger's stub
    // stays until the runtime is gone, so errors logged during teardown still end there.
    void TearDown() override {
        AgePopupHandler::SetSender(nullptr);
        AuthFlowFixture::TearDown();
        ErrorLogger::SetSender(nullptr);
    }

    void Build(engine::Scene& s) {
        TestViews::AddGeneralPopup(s);
        TestViews::AddStatusOverlay(s);
        s.Add("ErrorLogger").AddComponent<ErrorLogger>();

        engine::Node& ageNode = s.Add("AgePopup");
        auto& group = ageNode.AddComponent<ui::Group>();
        // The popup starts invisible and without input, so that IsPopupActive turning true is the
        // work of ShowPopup.
        group.alpha = 0;
        group.SetTakesInput(false);
        age = &ageNode.AddComponent<AgePopupHandler>();
        age->ContentArea = engine::Ref(ageNode.AddChild("Content"));
        age->SubmitAgeButton = engine::Ref(ageNode.AddChild("Submit").AddComponent<ui::Button>());
        // The options are added in the order 1, 2, which puts option n at position n - 1 of
        // AgeSelections; MarkScale depends on it.
        for (int index : {1, 2}) {
            engine::Node& option = ageNode.AddChild("Option" + std::to_string(index));
            engine::Node& mark = option.AddChild("Mark");
            // A mark is hidden by its scale: 0 is unselected and 1 is selected, with both marks
            // unselected at first.
            ui::RectOf(mark).localScale = {0, 0};
            age->AgeSelections.push_back({index, engine::Ref(ui::RectOf(mark)),
                                          engine::Ref(option.AddComponent<ui::Text>())});
        }
    }

    // The threaded update answers in real time, off the manual clock.
    bool WaitFor(const std::function<bool()>& done) {
        // The limit is ten seconds of real time. Each pass steps the runtime, so work handed to
        // the main thread can run, then sleeps a millisecond to leave time for the reply's thread.
        // False means the condition was still unmet at the limit.
        auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > bound) return false;
            runtime->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // A failed ASSERT here leaves only this helper, not the test that called it.
    void Open() {
        age->ShowPopup();
        ASSERT_TRUE(RunUntil([&] { return age->IsPopupActive(); }, 2));
    }
    // Takes the option's number, not its position: MarkScale(2) reads AgeSelections[1].
    float MarkScale(int index) const {
        return age->AgeSelections[index - 1].SelectionTransform->localScale.x;
    }
    bool LoadingShown() const {
        return AppStatusManager::Instance()->IsShown(AppStatusType::Loading);
    }
    // Searches from the newest request back and gives null when no update was sent. The pointer
    // leads into the updates member, which keeps it valid after the return but only until the next
    // call refills that list.
    const devserver::RecordedRequest* LastUpdate() {
        updates = server.Requests();
        for (auto it = updates.rbegin(); it != updates.rend(); ++it)
            if (it->path == kUpdate) return &*it;
        return nullptr;
    }

    AgePopupHandler* age = nullptr;
    ThreadGuide threadGuide;
    std::atomic<std::thread::id> replyThread{};
    std::vector<devserver::RecordedRequest> updates;
};

TEST_F(AgePopupHandlerTest, SubmitStaysOffUntilAChoiceAndNothingIsSentBefore) {
    auto guest = NewGuest();
    Open();
    EXPECT_FALSE(age->SubmitAgeButton->interactable);
    // Calls the handler directly, past the disabled button, so the handler's own check for a
    // choice is what is tested.
    age->SendAgeInfo();
    // The condition never holds, so this just lets one game second pass and its result is of no
    // interest.
    RunUntil([] { return false; }, 1);
    EXPECT_EQ(Requested(kUpdate), 0);
    EXPECT_FALSE(prefs->HasKey(AgePopupHandler::kOlderThan18Key));
    EXPECT_EQ(guest->Player->OlderThan18, OlderThan18::Empty);
    EXPECT_FALSE(LoadingShown());
    EXPECT_TRUE(age->IsPopupActive());
}

// The last choice is the one shown and sent; the body is the held player
// with its secrets blanked, the token travels only in the header, and the
// back end keeps the answer for the player the token names.
TEST_F(AgePopupHandlerTest, TheChosenRangeIsSavedOnceAndTheWelcomeFollowsOnTheMainThread) {
    auto guest = NewGuest();
    const std::string token = guest->Player->TokenSession.value_or("");
    // The body is searched for this token below, and an empty string is found at position 0 of any
    // text, so the test needs a real one.
    ASSERT_FALSE(token.empty());
    // Planted on the held player so that its absence from the sent body shows the blanking at
    // work.
    guest->Player->Password = "********";
    Open();
    // Two choices in a row: the first mark has to shrink back to 0 while the second grows to 1,
    // within the half second that follows.
    age->SetAge(1);
    age->SetAge(2);
    RunUntil([] { return false; }, 0.5);
    EXPECT_TRUE(age->SubmitAgeButton->interactable);
    EXPECT_FLOAT_EQ(MarkScale(1), 0);
    EXPECT_FLOAT_EQ(MarkScale(2), 1);

    age->SendAgeInfo();
    age->SendAgeInfo();  // a double tap
    EXPECT_TRUE(LoadingShown());
    ASSERT_TRUE(WaitFor([&] { return !age->IsPopupActive(); }));
    // Gives the welcome time to run after the popup closes, and a wrongly repeated send time to
    // show up in the counts below.
    RunUntil([] { return false; }, 1);

    EXPECT_EQ(Requested(kUpdate), 1);
    const devserver::RecordedRequest* sent = LastUpdate();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->method, "POST");
    EXPECT_EQ(sent->authorization.value_or(""), token);
    EXPECT_EQ(sent->body.find(token), std::string::npos);
    EXPECT_EQ(sent->body.find("********"), std::string::npos);
    auto package = Json::Read<ProfilePackage>(sent->body);
    ASSERT_TRUE(package && package->player);
    const Entities::Player& body = *package->player;
    EXPECT_EQ(body.OlderThan18, OlderThan18::MoreOr18);
    EXPECT_EQ(body.TokenSession.value_or(""), "");
    EXPECT_EQ(body.Password.value_or(""), "");
    // Blanking must stop at the secrets: the name and the device id still match the held player.
    EXPECT_EQ(body.Name, guest->Player->Name);
    EXPECT_EQ(body.DeviceId, guest->Player->DeviceId);
    EXPECT_EQ(package->base64.value_or(""), "");

    auto kept = server.DashboardOf(guest->_id.value_or(""));
    ASSERT_TRUE(kept && kept->Player);
    EXPECT_EQ(kept->Player->OlderThan18, OlderThan18::MoreOr18);
    EXPECT_EQ(server.DashboardIdOf(token), guest->_id);  // the token still opens the session

    EXPECT_EQ(prefs->GetInt(AgePopupHandler::kOlderThan18Key), 2);
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(threadGuide.welcomes, 1);
    // Read with the next line: the answer arrived on another thread, yet the welcome ran on the
    // test's own, so the result was handed over in between.
    EXPECT_EQ(threadGuide.thread, std::this_thread::get_id());
    EXPECT_NE(replyThread.load(), std::this_thread::get_id());
}

TEST_F(AgePopupHandlerTest, ARefusedUpdateKeepsThePopupAndStoresNothing) {
    NewGuest();
    // Fails a single request to this path, so the second try at the end of the test gets through.
    server.FailNext(500, "Update refused", kUpdate);
    Open();
    age->SetAge(1);
    age->SendAgeInfo();
    // Waits for the sending to end rather than for the popup to close, since after a refusal the
    // popup stays open.
    ASSERT_TRUE(WaitFor([&] { return !age->Sending(); }));
    RunUntil([] { return false; }, 1);

    EXPECT_TRUE(age->IsPopupActive());
    EXPECT_FALSE(LoadingShown());
    EXPECT_FALSE(prefs->HasKey(AgePopupHandler::kOlderThan18Key));
    EXPECT_EQ(threadGuide.welcomes, 0);
    GeneralPopupSingleton* popup = GeneralPopupSingleton::Instance();
    EXPECT_TRUE(popup->isPopupOpen);
    EXPECT_NE(popup->bodyText->GetText().find("Update refused"), std::string::npos);
    auto logged = ErrorLogger::Instance()->errorLog();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].Method.value_or(""), "UpdateInfo");
    EXPECT_NE(logged[0].Messsage.value_or("").find("Update refused"), std::string::npos);

    // The popup stays for another try, which is sent.
    age->SendAgeInfo();
    // SetAge is not called again before this second send, so the stored 1 below shows that the
    // choice outlived the failure.
    ASSERT_TRUE(WaitFor([&] { return !age->IsPopupActive(); }));
    EXPECT_EQ(Requested(kUpdate), 2);
    EXPECT_EQ(prefs->GetInt(AgePopupHandler::kOlderThan18Key), 1);
}

// The first two fields say which preference is present before the answer is sent; welcomes is the
// number expected afterwards.
struct WelcomeCase {
    bool homeConcierge;
    bool forced;
    int welcomes;
};

class AgePopupWelcome : public AgePopupHandlerTest,
                        public ::testing::WithParamInterface<WelcomeCase> {};

TEST_P(AgePopupWelcome, IsQueuedUnlessBothMarksAreThere) {
    const WelcomeCase& c = GetParam();
    // Replaces the threaded sender with one that reports success, an empty error text, before it
    // returns.
    AgePopupHandler::SetSender([](std::shared_ptr<Entities::Player>, std::string,
                                  std::function<void(std::string)> done) { done(""); });
    if (c.homeConcierge) prefs->SetInt("HomeConcierge", 2);
    if (c.forced) prefs->SetInt("InitialHomeConciergeWasForced", 1);
    NewGuest();
    Open();
    age->SetAge(2);
    age->SendAgeInfo();
    ASSERT_TRUE(RunUntil([&] { return !age->IsPopupActive(); }, 5));
    EXPECT_EQ(threadGuide.welcomes, c.welcomes);
}

// All four combinations of the two marks: none or just one still gives one welcome, and only both
// together give none.
INSTANTIATE_TEST_SUITE_P(Marks, AgePopupWelcome,
                         ::testing::Values(WelcomeCase{false, false, 1},
                                           WelcomeCase{true, false, 1}, WelcomeCase{false, true, 1},
                                           WelcomeCase{true, true, 0}));

// The first three inputs describe the player and the network; asked says whether the popup should
// open, and welcomes is the count at the very end, after any answer.
struct EntryCase {
    const char* name;
    bool guest;
    OlderThan18 range;
    bool online;
    bool asked;
    int welcomes;
};

class AgePopupEntry : public AgePopupHandlerTest,
                      public ::testing::WithParamInterface<EntryCase> {};

// Entering the app asks the age only of a guest without a range, online; the
// first welcome then waits for the answer, so it is queued once.
TEST_P(AgePopupEntry, AsksOnlyAGuestWithoutARangeOnline) {
    const EntryCase& c = GetParam();
    AgePopupHandler::SetSender([](std::shared_ptr<Entities::Player>, std::string,
                                  std::function<void(std::string)> done) { done(""); });
    // Made by hand rather than with NewGuest, so that the registration and the range can be set
    // for each case.
    auto dashboard = std::make_shared<Entities::Dashboard>();
    dashboard->_id = "dash-1";
    dashboard->Player = std::make_shared<Entities::Player>();
    dashboard->Player->IsRegistered = !c.guest;
    dashboard->Player->TokenSession = "t";
    dashboard->Player->OlderThan18 = c.range;
    SetReachable(c.online);
    // The version and translations steps are reported as ended by hand, because this test does not
    // turn on the manager's own start-up.
    manager->VersionStepEnded();
    manager->TranslationsStepEnded();
    manager->FinishAuthentication(dashboard);
    RunUntil([] { return false; }, 2);
    EXPECT_EQ(age->IsPopupActive(), c.asked);
    if (c.asked) {
        // While the question is open no welcome may have run; the one expected at the end has to
        // come from the answer.
        EXPECT_EQ(threadGuide.welcomes, 0);
        age->SetAge(1);
        age->SendAgeInfo();
        ASSERT_TRUE(RunUntil([&] { return !age->IsPopupActive(); }, 5));
    }
    EXPECT_EQ(threadGuide.welcomes, c.welcomes);
}

// A guest with a range gets the welcome without being asked, while a registered player and an
// offline guest get neither the question nor the welcome.
INSTANTIATE_TEST_SUITE_P(
    Players, AgePopupEntry,
    ::testing::Values(EntryCase{"GuestWithoutRange", true, OlderThan18::Empty, true, true, 1},
                      EntryCase{"GuestWithRange", true, OlderThan18::From13To17, true, false, 1},
                      EntryCase{"Registered", false, OlderThan18::Empty, true, false, 0},
                      EntryCase{"GuestOffline", true, OlderThan18::Empty, false, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Vornak
