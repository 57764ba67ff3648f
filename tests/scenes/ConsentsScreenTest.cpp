// The consents screen as "Main" builds it, with the popup layer, against the
// local back end on loopback: the list, the withdrawal after its question,
// overlapping loads and failures.
#include "scenes/ConsentsScreen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "AuthSceneFixture.h"
#include "accounts/ConsentsCanvasRoute.h"
#include "engine/Log.h"
#include "engine/ui/Animator.h"
#include "scenes/RunFrames.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/services/ErrorLogger.h"

namespace Vornak {
namespace {

// Works the consents screen through real requests, so replies come some frames later and the tests
// wait with RunUntil before they read anything. SetUp loads the scene with this screen and then
// makes the guest whose consents are listed. EnterAndLoad is the usual start: it goes to the
// route, waits for the rows and lets the screen settle. A tap on a row's switch raises a question,
// AnswerPopup settles it, and the effect is read from the rows, the popup, the number of requests
// and the log.
class ConsentsScreenTest : public SceneTests::AuthSceneTest {
protected:
    void SetUp() override {
        AuthSceneTest::SetUp();
        LoadMain([](engine::Node& screens) { Scenes::AddConsentsScreen(screens); });
        guest = NewGuest();
        // A fatal failure during set-up keeps the test's body from running without a guest.
        ASSERT_TRUE(guest);
    }
    ConsentsCanvasRoute& Route() { return *ConsentsCanvasRoute::Instance(); }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (ConsentsController* row : Route().Rows()) names.push_back(row->consentName->GetText());
        return names;
    }
    void EnterAndLoad(std::size_t rows) {
        RouterManager::Instance()->GoTo(Routes::ConsentsCanvas);
        // Waits for the exact number of rows, so a list of another length fails here.
        ASSERT_TRUE(RunUntil([&] { return Route().Rows().size() == rows; }));
        runtime->RunFor(0.4);
    }
    const char* State(ConsentsController& row) {
        auto* animator = dynamic_cast<engine::ui::Animator*>(row.buttonSwitch.Get());
        // A switch that is not an Animator gives an empty name, so the comparison fails instead of
        // following a null pointer.
        return animator ? animator->CurrentState().c_str() : "";
    }
    static bool Given(ConsentsController& row) {
        const engine::ui::Color& shown = row.switchBackground->color;
        const engine::ui::Color& given = row.acceptConsentSwitch;
        // Compared channel by channel with a small tolerance, as exact equality of floats would be
        // too strict.
        return std::abs(shown.r - given.r) < 1e-3f && std::abs(shown.g - given.g) < 1e-3f &&
               std::abs(shown.b - given.b) < 1e-3f && std::abs(shown.a - given.a) < 1e-3f;
    }
    std::shared_ptr<Entities::Dashboard> guest;
};

TEST_F(ConsentsScreenTest, EnteringListsTheConsentsInTheirOrder) {
    // The table holds routes by their interface, so the screen is cast to it before the pointers
    // are compared.
    EXPECT_EQ(RouterManager::Instance()->AvailableRoutes.at(Routes::ConsentsCanvas).Get(),
              static_cast<IRouteable*>(&Route()));
    EnterAndLoad(2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Vornak newsletter", "Summer campaign"}));
    EXPECT_EQ(Route().Rows()[1]->id, "cns-summer");
    EXPECT_EQ(Route().Rows()[1]->type, "campaign");
    EXPECT_EQ(Route().consentTitle->GetText(), "(Consents)Consents");
    EXPECT_EQ(Route().goBack->GetText(), "GoBack");
    EXPECT_FLOAT_EQ(Route().canvasGroup->alpha, 1);
    EXPECT_TRUE(Route().canvasGroup->interactable);
}

TEST_F(ConsentsScreenTest, OverlappingLoadsNeverDoubleTheRows) {
    // The slow replies keep the first load under way when the second is asked for.
    server.SetDelay(std::chrono::milliseconds(150));
    RouterManager::Instance()->GoTo(Routes::ConsentsCanvas);
    // One frame lets the load of the entry start before the second one.
    runtime->Step();
    Route().GetConsents();  // a withdrawal's reload while the entry's load is out
    ASSERT_TRUE(RunUntil([&] { return Requested("/api/consents/list") == 2; }));
    // Two requests sent does not mean two replies handled. The time here and after the first rows
    // appear gives a late reply the chance to add its rows twice.
    runtime->RunFor(1.0);
    ASSERT_TRUE(RunUntil([&] { return !Route().Rows().empty(); }));
    runtime->RunFor(1.0);
    EXPECT_EQ(Route().Rows().size(), 2u);
    std::size_t children = 0;
    // A destroyed row may still be among the children, so only the living ones count. The nodes
    // are counted besides Rows because rows of the older load could stay on screen without being
    // in that list.
    for (std::size_t i = 0; i < Route().content->ChildCount(); ++i)
        children += Route().content->Child(i).Destroyed() ? 0 : 1;
    EXPECT_EQ(children, 2u) << "no rows left over from the older load";
}

TEST_F(ConsentsScreenTest, NoKeepsTheConsentAndSendsNothing) {
    EnterAndLoad(2);
    ConsentsController& row = *Route().Rows()[0];
    row.SwitchButtonClick();
    runtime->RunFor(0.4);
    EXPECT_TRUE(Popup().isPopupOpen);
    EXPECT_EQ(Popup().headerText->GetText(), "(Consents)RemoveConsentHeader");
    // The switch shows the removal as soon as the question is up, before any answer, so a no has
    // to turn it back.
    EXPECT_EQ(std::string(State(row)), "Removing");
    row.SwitchButtonClick();  // a second tap while asked
    // A single answer must leave no popup open; a question raised by the second tap would still be
    // there.
    AnswerPopup(false);
    EXPECT_FALSE(Popup().isPopupOpen) << "one question only";
    EXPECT_EQ(std::string(State(row)), "Given");
    EXPECT_TRUE(Given(row));
    EXPECT_EQ(Requested("/api/consents/remove"), 0);
    EXPECT_FALSE(row.Busy());
}

TEST_F(ConsentsScreenTest, YesWithdrawsAndReloadsUntilNoneIsLeft) {
    EnterAndLoad(2);
    // The second row is the summer campaign, so the newsletter is the one that stays.
    Route().Rows()[1]->SwitchButtonClick();
    AnswerPopup(true);
    // The first list request came from entering, so the second is the reload after the withdrawal.
    ASSERT_TRUE(RunUntil([&] { return Requested("/api/consents/list") == 2; }));
    ASSERT_TRUE(RunUntil([&] { return Route().Rows().size() == 1; }));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Vornak newsletter"}));
    EXPECT_EQ(Requested("/api/consents/remove"), 1);

    // The row is fetched again, since the reload has replaced the list.
    Route().Rows()[0]->SwitchButtonClick();
    AnswerPopup(true);
    ASSERT_TRUE(RunUntil([&] { return Requested("/api/consents/list") == 3; }));
    // The request count goes up before the reply is used, so the clock runs on before the rows are
    // read.
    runtime->RunFor(0.5);
    EXPECT_TRUE(Route().Rows().empty()) << "an empty list shows no rows";
    EXPECT_FALSE(Popup().isPopupOpen) << "an empty list is not an error";
}

TEST_F(ConsentsScreenTest, AFailedLoadShowsTheErrorPopup) {
    // Set before entering and tied to the list's path, so that no other request uses up the
    // failure.
    server.FailNext(500, "Consents unavailable", "/api/consents/list");
    RouterManager::Instance()->GoTo(Routes::ConsentsCanvas);
    ASSERT_TRUE(RunUntil([&] { return Popup().isPopupOpen; }));
    runtime->RunFor(0.5);
    EXPECT_TRUE(Popup().isPopupOpen);
    EXPECT_TRUE(Route().Rows().empty());
    EXPECT_TRUE(engine::Log::Contains("GetAllConsents failed: Consents unavailable"));
}

TEST_F(ConsentsScreenTest, AFailedWithdrawalRestoresTheSwitchAndSaysSo) {
    // Offline the failure is reported as "Offline", while a refusal carries the server's own
    // message into the log. The player sees the same popup for both.
    for (bool offline : {false, true}) {
        SCOPED_TRACE(offline ? "offline" : "refused");
        EnterAndLoad(2);
        if (offline)
            reach->Set(engine::NetworkReachability::NotReachable);
        else
            server.FailNext(500, "Withdrawal refused", "/api/consents/remove");
        ConsentsController& row = *Route().Rows()[0];
        row.SwitchButtonClick();
        AnswerPopup(true);
        // An open popup is not enough to wait for, as the question was one too; the header tells
        // the error apart.
        ASSERT_TRUE(RunUntil([&] {
            return Popup().isPopupOpen && Popup().headerText->GetText() == "(Consents)ErrorHeader";
        }));
        EXPECT_EQ(Popup().headerText->GetText(), "(Consents)ErrorHeader");
        EXPECT_EQ(Popup().bodyText->GetText(), "(Consents)ErrorBody");
        runtime->RunFor(0.4);
        EXPECT_EQ(std::string(State(row)), "Given");
        EXPECT_TRUE(Given(row));
        EXPECT_FALSE(row.Busy());
        EXPECT_EQ(Route().Rows().size(), 2u);
        EXPECT_TRUE(engine::Log::Contains(offline ? "RemoveConsent failed: Offline"
                                                  : "RemoveConsent failed: Withdrawal refused"));
        // The popup is closed and the network put back, so the next round starts as the first did.
        AnswerPopup(true);
        reach->Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
}

}  // namespace
}  // namespace Vornak
