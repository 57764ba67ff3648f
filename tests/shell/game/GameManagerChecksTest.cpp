// The checks run on each new dashboard, and the session-expired popup's
// once-per-enabling rule. Without a popup in this scene, each time the popup
// would be shown leaves its "not shown" log line, which the tests count.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "shell/core/DashboardManager.h"
#include "shell/game/GameScene.h"

namespace Vornak {
namespace {

using GameTests::GameScene;
using Strings = std::vector<std::string>;
using DashboardPtr = GameManager::DashboardPtr;

// Has to match the wording of the logged line: if the two drift apart, the cases that expect a
// popup fail while those that expect none still pass.
constexpr const char* kPopupLine = "the session-expired popup was not shown";

// Describes one dashboard and its player; the defaults give a guest on dashboard "dash" with token
// "t1". Two values that leave `id` alone therefore count as the same dashboard. The designated
// initializers below must name fields in this order, so moving a field breaks them.
struct Who {
    std::string id = "dash";
    std::optional<std::string> email;
    std::optional<std::string> token = "t1";
    bool registered = false;
    bool emailConfirmed = false;
    bool cellphoneConfirmed = false;
    int rights = 0;
    // When false, Make returns before it creates a player, and the player fields above have no
    // effect.
    bool hasPlayer = true;
};

// Builds new objects on each call, so a before and an after made from equal values are still
// different pointers, and a check has to compare contents to see that nothing changed.
DashboardPtr Make(const Who& who) {
    auto dashboard = std::make_shared<Entities::Dashboard>();
    dashboard->_id = who.id;
    dashboard->Entries.emplace();
    dashboard->UserRights = who.rights;
    if (!who.hasPlayer) return dashboard;
    // A reference to the dashboard's own field, so the assignments below fill the player that the
    // dashboard holds.
    auto& player = dashboard->Player = std::make_shared<Entities::Player>();
    player->Email = who.email;
    player->TokenSession = who.token;
    player->IsRegistered = who.registered;
    player->EmailConfirmed = who.emailConfirmed;
    player->CellphoneConfirmed = who.cellphoneConfirmed;
    return dashboard;
}

class GameManagerChecksTest : public GameScene {
protected:
    // The four registered checks, in their order of registration.
    void RunChecks(const DashboardPtr& previous, const DashboardPtr& current) {
        // Called directly instead of through DashboardManager, which lets a case pass null for
        // either side.
        game->ShowConciergeOnEmailConfirm(previous, current);
        game->CheckUserSession(previous, current);
        game->CheckUserAdmin(previous, current);
        game->CheckUserRegistrationStatus(previous, current);
    }
    // Counts over the log ring, which only the table test clears; in the longer popup test the
    // numbers are running totals.
    size_t Popups() { return engine::Log::Count(kPopupLine); }
};

TEST_F(GameManagerChecksTest, EachPairOfDashboardsHasItsEffect) {
    const Who guest{};
    Who registered{.email = "a@b.c", .registered = true};
    Who admin = registered;
    // The administrator cases use -1; the other cases keep 0, for which the log viewer ends up
    // hidden.
    admin.rights = -1;
    struct Case {
        const char* name;
        // An empty optional becomes a null dashboard pointer in the loop below.
        std::optional<Who> previous, current;
        Strings speeches;
        bool popup;
        // The log viewer after the checks; it is shown before them.
        bool viewerShown;
    } cases[] = {
        {"a guest's token changes, both e-mails missing",
         guest,
         Who{.token = "t2"},
         {},
         true,
         false},
        {"a guest registers while its token changes",
         guest,
         Who{.email = "a@b.c", .token = "t2", .registered = true},
         {"ConciergeAccountRegistered"},
         false,
         false},
        {"nothing changes", registered, registered, {}, false, false},
        {"a registered player's token changes",
         registered,
         Who{.email = "a@b.c", .token = "t2", .registered = true},
         {},
         true,
         false},
        {"the new dashboard has no token",
         registered,
         Who{.email = "a@b.c", .token = std::nullopt, .registered = true},
         {},
         false,
         false},
        {"the old dashboard had no token", Who{.token = std::nullopt}, guest, {}, false, false},
        {"an empty token is none", guest, Who{.token = ""}, {}, false, false},
        {"another player signs in",
         registered,
         Who{.id = "other", .email = "x@y.z", .token = "t2", .registered = true},
         {},
         false,
         false},
        {"the e-mail is confirmed",
         registered,
         Who{.email = "a@b.c", .registered = true, .emailConfirmed = true},
         {"ConciergeEmailConfirmedSuccess"},
         false,
         false},
        {"another dashboard's e-mail is confirmed",
         registered,
         Who{.id = "other", .email = "a@b.c", .registered = true, .emailConfirmed = true},
         {},
         false,
         false},
        {"administrator rights are given", registered, admin, {"ConciergeUserRights"}, false, true},
        {"administrator rights stay", admin, admin, {}, false, true},
        {"administrator rights are taken", admin, registered, {}, false, false},
        {"another dashboard is registered",
         guest,
         Who{.id = "other", .email = "a@b.c", .registered = true},
         {},
         false,
         false},
        {"no previous dashboard", std::nullopt, guest, {}, false, true},
        {"no current dashboard", guest, std::nullopt, {}, false, true},
        {"the previous dashboard has no player",
         Who{.hasPlayer = false},
         Who{.token = "t2"},
         {},
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new manager, because a popup is shown once per enabling and an earlier
        // case would use it up.
        Load();
        // Cleared after the load, so that lines logged while the scene starts are not counted. The
        // guide belongs to the fixture and outlives the scene, so its queue is emptied by hand.
        engine::Log::ClearRing();
        guide.queued.clear();
        DashboardPtr previous = c.previous ? Make(*c.previous) : nullptr;
        DashboardPtr current = c.current ? Make(*c.current) : nullptr;
        // Set even when null, so that the last case's dashboard does not stay current.
        DashboardManager::SetCurrentDashboard(current);
        // Shown beforehand so that hiding it can be observed: false at the end means the checks
        // hid it, while true without a previous or current dashboard means they left it alone.
        game->logViewer->SetActive(true);

        RunChecks(previous, current);
        EXPECT_EQ(guide.queued, c.speeches);
        EXPECT_EQ(Popups(), c.popup ? 1u : 0u);
        EXPECT_EQ(game->logViewer->ActiveSelf(), c.viewerShown);
    }
}

TEST_F(GameManagerChecksTest, ASpeechIsQueuedWithNextAloneWhichClosesTheGuide) {
    Who before{.email = "a@b.c", .registered = true};
    Who after = before;
    after.emailConfirmed = true;
    game->ShowConciergeOnEmailConfirm(Make(before), Make(after));
    ASSERT_TRUE(guide.lastSpeech);
    EXPECT_EQ(guide.lastSpeech->EnabledButtons, std::vector{ConciergeButton::Next});
    EXPECT_EQ(guide.lastSpeech->ConciergeContentType, ConciergeContentType::Speech);
    // Queued through the game manager: the free guide shows it at once.
    ASSERT_EQ(guide.shown.size(), 1u);
    EXPECT_EQ(guide.shown[0].text, "ConciergeEmailConfirmedSuccess");
    ASSERT_TRUE(guide.lastSpeech->OnNextClick);
    // The handler gets the guide to act on as its argument, so the close is recorded on this one.
    guide.lastSpeech->OnNextClick(guide);
    EXPECT_EQ(guide.closes, 1);
}

// Calls the check directly first: with both sides confirmed there is no change and no speech, and
// with only the later one confirmed there is one, through ShowSpeech and not the queue. The same
// pair then goes through SetDashboard, and the count stays at the one from the direct call.
TEST_F(GameManagerChecksTest, TheCellphoneCheckShowsItsSpeechAtOnceButNothingRegistersIt) {
    Who before{.email = "a@b.c", .registered = true};
    Who after = before;
    after.cellphoneConfirmed = true;
    game->ShowConciergeOnCellphoneConfirmation(Make(after), Make(after));
    EXPECT_TRUE(guide.shownAtOnce.empty());
    game->ShowConciergeOnCellphoneConfirmation(Make(before), Make(after));
    EXPECT_EQ(guide.shownAtOnce, Strings{"ConciergeCellphoneConfirmedSuccess"});
    EXPECT_TRUE(guide.queued.empty());

    game->EnableGameControllers();
    DashboardManager::SetDashboard(Make(before));
    DashboardManager::SetDashboard(Make(after));
    EXPECT_EQ(guide.shownAtOnce.size(), 1u);
}

// Follows one allowance used by both InvokeTokenExpiration and CheckUserSession and renewed by
// EnableGameControllers. The running total goes 0 before the hand-over, 1 after three triggers in
// one enabling, 2 after the next enabling, still 2 on the login route, and 3 once home and enabled
// again.
TEST_F(GameManagerChecksTest, TokenErrorsAndTokenChangesShareOnePopupPerEnabling) {
    Who before{.email = "a@b.c", .registered = true};
    Who after = before;
    after.token = "t2";

    game->InvokeTokenExpiration();
    EXPECT_TRUE(game->TokenErrorRecorded());
    EXPECT_EQ(Popups(), 0u) << "before the hand-over only recorded";

    game->EnableGameControllers();
    game->InvokeTokenExpiration();
    game->InvokeTokenExpiration();
    game->CheckUserSession(Make(before), Make(after));
    EXPECT_EQ(Popups(), 1u);

    // The triggers now come in the opposite order, to show that either one uses up the allowance
    // for the other.
    game->EnableGameControllers();
    game->CheckUserSession(Make(before), Make(after));
    game->InvokeTokenExpiration();
    EXPECT_EQ(Popups(), 2u) << "the check first, then the error, after a new enabling";

    game->EnableGameControllers();
    SetRoute("/auth/login");
    game->InvokeTokenExpiration();
    game->CheckUserSession(Make(before), Make(after));
    EXPECT_EQ(Popups(), 2u) << "on the login screen only the flag is set";

    // Leaves the login route before enabling again, so that the next error can show its popup.
    SetRoute("/home");
    game->EnableGameControllers();
    game->InvokeTokenExpiration();
    EXPECT_EQ(Popups(), 3u);
}

}  // namespace
}  // namespace Vornak
