/*
 * Tests the screen where a guest picks a name and a favourite team, from the loading of the team
 * list to the arrival at "/home". The fixture creates the guest before it loads the scene, ties
 * the controls to the route and registers counting screens with a real router. Requests go to the
 * fixture's server, so a test waits with RunUntil for anything that depends on a reply and uses
 * RunFor for fades and flips. Results are checked in the request body, in the dashboard held by
 * the client and in the one stored by the server.
 */
#include "accounts/SetupNameRoute.h"

#include <gtest/gtest.h>

#include "AccountsFixture.h"
#include "backend/entities/AuthenticationPackage.h"
#include "engine/Scene.h"
#include "shell/core/Faces.h"
#include "shell/core/RouterManager.h"

namespace Vornak {
namespace {

namespace ui = engine::ui;
using AccountsTests::AccountsFixture;

// A screen that only counts its entries.
class CountingScreen : public engine::Component, public IRouteable {
public:
    // Tests poll this count to learn that the navigation has arrived.
    int entered = 0;
    bool IsEntryValid() override { return true; }
    void OnLeaving() override {}
    // Calls back at once, so the router never has to wait for this screen to go away.
    void Leave(std::function<void()> onLeave) override { onLeave(); }
    void OnEntering() override {}
    void Enter(RouteArgs) override { ++entered; }
    void OnEnter() override {}
};

using AccountsTests::CountingGuide;

// The naming screen as the scene binds it, beside a router whose "/home"
// counts its entries, against the local back end with a guest held.
class SetupNameRouteTest : public AccountsFixture {
protected:
    void SetUp() override {
        AccountsFixture::SetUp();
        AppState::Get().faces.guide = [this] { return &guide; };
        runtime->Scenes().Register("S", [this](engine::Scene& s) {
            engine::Node& node = s.Add("SetupName");
            route = &node.AddComponent<SetupNameRoute>();
            node.AddComponent<CoroutineManager>();
            group = &node.AddComponent<ui::Group>();
            group->alpha = 0;
            // Gives each label its own child node, so that each text and colour can be checked
            // alone.
            auto text = [&](const char* name) {
                return &node.AddChild(name).AddComponent<ui::Text>();
            };
            route->nameText = text("NameText");
            route->favouriteTeamText = text("TeamText");
            route->saveText = text("SaveText");
            route->loginText = text("LoginText");
            route->guestText = text("GuestText");
            route->nameField = &node.AddChild("Name").AddComponent<ui::InputField>();
            route->favouriteTeamDropdown = &node.AddChild("Teams").AddComponent<ui::Dropdown>();
            route->imageToBeReplacedByFavComp = &node.AddChild("Picture").AddComponent<ui::Image>();
            // The two colours differ in alpha alone, 1 against 0.4, and SaveLooksActive relies on
            // that difference.
            route->activeButtonColor = ui::Color{1, 1, 1, 1};
            route->disabledButtonColor = ui::Color{1, 1, 1, 0.4f};
            // The listeners hold a Ref and test it before use, so a change that arrives when the
            // Ref is empty is ignored.
            engine::Ref<SetupNameRoute> r(route);
            route->nameField->onValueChanged.AddSceneListener([r](const std::string&) {
                if (r) r->OnNameChange();
            });
            route->favouriteTeamDropdown->onValueChanged.AddSceneListener([r](int) {
                if (r) r->OnFavouriteTeamSelect();
            });

            auto& router = s.Add("Router").AddComponent<RouterManager>();
            loading = &s.Add("Loading").AddComponent<CountingScreen>();
            home = &s.Add("Home").AddComponent<CountingScreen>();
            router.Register("/loading", engine::Ref<IRouteable>(loading));
            router.Register("/home", engine::Ref<IRouteable>(home));
        });
        guest = NewGuest();
        // A fatal failure in SetUp makes googletest skip the test body, which would otherwise use
        // the null pointers of a scene that was not loaded.
        ASSERT_TRUE(guest);
        runtime->Scenes().Load("S");
        runtime->Step();
    }

    // Enters and waits for the team list to be ready.
    void EnterAndLoad() {
        route->Enter(std::make_shared<SetupRouteParameters>());
        ASSERT_TRUE(RunUntil([&] { return route->TeamListReady(); }));
    }
    ui::Dropdown& Teams() { return *route->favouriteTeamDropdown; }
    // Looks a team up by its text so that the tests do not depend on the order of the list. The
    // result is an index into the dropdown, where 0 is the placeholder, and -1 means that no
    // option has that text.
    int IndexOf(const std::string& team) {
        const auto& options = Teams().Options();
        for (std::size_t i = 0; i < options.size(); ++i)
            if (options[i].text == team) return static_cast<int>(i);
        return -1;
    }
    bool SaveLooksActive() { return route->saveText->color.a == 1; }

    CountingGuide guide;
    std::shared_ptr<Entities::Dashboard> guest;
    SetupNameRoute* route = nullptr;
    ui::Group* group = nullptr;
    CountingScreen* loading = nullptr;
    CountingScreen* home = nullptr;
};

TEST_F(SetupNameRouteTest, TheListOpensWithAPlaceholderThatChoosesNoTeam) {
    route->Enter(std::make_shared<SetupRouteParameters>());
    // No time has passed since Enter, so this is the state before the team list can arrive: one
    // "Loading" option that cannot be used.
    ASSERT_EQ(Teams().Options().size(), 1u);
    EXPECT_EQ(Teams().Options()[0].text, "Loading");
    EXPECT_FALSE(Teams().interactable);
    EXPECT_EQ(route->saveText->GetText(), "(SetupNameCanvas)Save");
    EXPECT_FALSE(SaveLooksActive());

    ASSERT_TRUE(RunUntil([&] { return route->TeamListReady(); }));
    EXPECT_TRUE(Teams().interactable);
    // Four options are the placeholder and three teams. The list of selectable competitors holds
    // 3, so the placeholder has no entry there and choosing it leaves favouriteCompetitor null.
    ASSERT_EQ(Teams().Options().size(), 4u);
    EXPECT_EQ(Teams().Options()[0].text, "Choose your team");
    EXPECT_EQ(Teams().Value(), 0);
    EXPECT_EQ(route->favouriteCompetitor, nullptr);
    EXPECT_EQ(route->selectableForFavouriteCompetitors.size(), 3u);
    runtime->RunFor(0.6);
    EXPECT_TRUE(group->interactable);
}

TEST_F(SetupNameRouteTest, SaveIsPossibleOnlyWithANameAndATeam) {
    EnterAndLoad();
    struct Case {
        const char* name;
        const char* team;  // "" for the placeholder
        bool active;
    };
    // The rows run in order on the same screen, and each one starts from the state the row before
    // it left. The last row therefore checks that Save closes again when the team is taken away
    // after "Ana" with "Eagles" had opened it.
    const Case cases[] = {{"", "", false},
                          {"Ana", "", false},
                          {"", "Eagles", false},
                          {"Ana", "Eagles", true},
                          {"Ana", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.team);
        // An empty team text selects index 0, the placeholder; otherwise the team is looked up by
        // name.
        Teams().SetValue(*c.team ? IndexOf(c.team) : 0);
        route->nameField->SetText(c.name);
        EXPECT_EQ(SaveLooksActive(), c.active);
        EXPECT_EQ(route->CanSave(), c.active);
        // OnSave is called only in the rows where saving must be refused, so the request count
        // below has to stay at zero.
        if (!c.active) route->OnSave();
    }
    // Gives a request sent by mistake a little time to go out before the count is read.
    runtime->RunFor(0.1);
    EXPECT_EQ(Requested("/api/dashboard/register"), 0) << "nothing is sent without both";
}

TEST_F(SetupNameRouteTest, ChoosingATeamFlipsThePictureToIt) {
    EnterAndLoad();
    Teams().SetValue(IndexOf("Sharks"));
    ASSERT_TRUE(route->favouriteCompetitor);
    EXPECT_EQ(route->favouriteCompetitor->Name, "Sharks");
    ui::Image& picture = *route->imageToBeReplacedByFavComp;
    // The expected picture is the image of the chosen option, so the test needs no separate
    // knowledge of the team's artwork.
    auto shown = Teams().Options()[static_cast<std::size_t>(IndexOf("Sharks"))].image;
    ASSERT_TRUE(shown);
    // The flip is sampled at three moments. At 0.1 s the picture is past 90 degrees and still the
    // old one, at 0.25 s it is the new one, and at 0.5 s the rotation is back to 0.
    runtime->RunFor(0.1);
    EXPECT_GT(ui::RectOf(picture.GetNode()).localRotation.y, 90) << "turned away";
    EXPECT_NE(picture.sprite.Get(), shown) << "the picture changes halfway";
    runtime->RunFor(0.15);
    EXPECT_EQ(picture.sprite.Get(), shown);
    runtime->RunFor(0.25);
    EXPECT_FLOAT_EQ(ui::RectOf(picture.GetNode()).localRotation.y, 0);
}

TEST_F(SetupNameRouteTest, SavingSendsTheNamedGuestAndGoesHome) {
    // Stored before the screen is entered, so the push id is available whenever the route reads
    // it.
    prefs->SetString("OneSignalAppId", "push-7");
    EnterAndLoad();
    Teams().SetValue(IndexOf("Eagles"));
    route->nameField->SetText("Ana");
    // Kept before saving, because the expected body needs the same competitor and the route may
    // have changed its own pointer by the time home is reached.
    auto team = route->favouriteCompetitor;
    route->OnSave();
    ASSERT_TRUE(RunUntil([&] { return home->entered > 0; }));

    std::string body;
    for (const auto& r : server.Requests())
        if (r.path == "/api/dashboard/register") body = r.body;
    // The expected body is written from the same package type, so it compares every field and
    // their order. A renamed property would change both sides alike, which is why the literal text
    // of "setupAsNamedGuest" is searched for as well.
    Api::Registration::UpdatePlayerPackage expected;
    expected.dashboardId = guest->_id;
    expected.setupAsNamedGuest = true;
    expected.player = std::make_shared<Api::Registration::UpdatePlayerPackage::PlayerData>();
    expected.player->Name = "Ana";
    expected.player->FavoriteCompetitor = team;
    expected.player->OneSignalAppId = "push-7";
    EXPECT_EQ(body, Json::Write(expected));
    EXPECT_NE(body.find("\"setupAsNamedGuest\":true"), std::string::npos);

    auto held = DashboardManager::CurrentDashboard();
    ASSERT_TRUE(held && held->Player);
    EXPECT_EQ(held->Player->Name, "Ana") << "the reply is installed";
    EXPECT_TRUE(held->Entries);
    // The server's copy is checked apart from the held one, since a correct reply alone would not
    // prove that the change was stored.
    auto stored = server.DashboardOf(guest->_id.value_or(""));
    ASSERT_TRUE(stored && stored->Player);
    EXPECT_EQ(stored->Player->Name, "Ana");
    EXPECT_TRUE(stored->Player->IsNamedGuest);
    ASSERT_TRUE(stored->Player->FavoriteCompetitor);
    EXPECT_EQ(stored->Player->FavoriteCompetitor->Name, "Eagles");
}

TEST_F(SetupNameRouteTest, EnteringAsUnnamedGuestGoesHome) {
    prefs->SetString("OneSignalAppId", "push-7");
    EnterAndLoad();
    route->OnGuestEntry();
    ASSERT_TRUE(RunUntil([&] { return home->entered > 0; }));
    std::string body;
    for (const auto& r : server.Requests())
        if (r.path == "/api/dashboard/enter-as-unnamed-guest") body = r.body;
    // The whole body is compared, so a name or team sent along with the push id would fail here.
    EXPECT_EQ(body, R"({"oneSignalAppId":"push-7"})");
    auto stored = server.DashboardOf(guest->_id.value_or(""));
    ASSERT_TRUE(stored && stored->Player);
    EXPECT_TRUE(stored->Player->IsUnnamedGuest);
}

TEST_F(SetupNameRouteTest, LeavingGreetsTheGuestUnlessItGoesToTheLogin) {
    // Both passes use one route and one guide. The welcome count is reset each time, and the
    // second pass also shows that the login flag set in the first can be taken back.
    for (bool toLogin : {true, false}) {
        SCOPED_TRACE(toLogin ? "to the login" : "elsewhere");
        guide.welcomes = 0;
        route->Enter(nullptr);
        route->IsGoingToLogin(toLogin);
        bool left = false;
        // OnLeaving comes before Leave, and the welcomes are counted over both calls.
        route->OnLeaving();
        route->Leave([&] { left = true; });
        EXPECT_TRUE(left);
        EXPECT_EQ(guide.welcomes, toLogin ? 0 : 1);
    }
}

}  // namespace
}  // namespace Vornak
