// The campaign consent screen against the local back end: what its route
// accepts, the agreement, the one dashboard request per leaving, the terms
// link, and the join: home at once, then the reply's energy and the card's
// button, or the error popup with the card left joinable.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/devices/Services.h"
#include "feed/CampaignConsentRoute.h"
#include "feed/CampaignEntryController.h"
#include "feed/GuestCardFixture.h"
#include "feed/StubScreen.h"
#include "shell/core/RouteParameters.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/services/PopupEventManager.h"

namespace Vornak::FeedTests {
namespace {

using E::Entries::CampaignEntry;
using engine::Node;
using engine::Ref;

constexpr const char* kHome = "/home";
// The id of the campaign in the served dashboard; Held looks it up and the join request's path
// ends with it.
constexpr const char* kCampaign = "cmp-autumn";

// Builds the consent screen, a stub home and a dashboard card in the fixture's scene and links
// them through the real router. The tests then call the view's methods as its buttons would and
// look at the router, the card, the popup and the requests the local server recorded.
class CampaignConsentRouteTest : public GuestCardFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because the lines below already use its runtime and game.
        GuestCardFixture::SetUp();
        // The token is looked up at each call, not copied, so requests carry the one of the player
        // held at that moment, or an empty string if there is none.
        Gateway::GatewayHooks::Current().SessionToken = [this] {
            return game.held->Player->TokenSession.value_or("");
        };
        // Stands in for the real opener, so links are only recorded. The test keeps a share of it
        // to read them back.
        opener = std::make_shared<engine::RecordingUrlOpener>();
        engine::Services::SetUrlOpener(opener);
        engine::Scene& scene = *runtime.Scenes().ActiveScene();
        scene.Add("PopupEvents").AddComponent<PopupEventManager>();
        BuildScreen(scene.Add("Consent"));
        home = &scene.Add("Home").AddComponent<StubScreen>();
        Node& cardNode = scene.Add("Card");
        card = &cardNode.AddComponent<CampaignEntryController>();
        card->joinButton = Ref(cardNode.AddComponent<ui::Button>());
        router = RouterManager::Instance();
        // Both routes have to be registered before the first GoTo, which makes home the place that
        // leaving the consent screen returns to.
        router->Register(kHome, Ref<IRouteable>(home));
        router->Register(Routes::CampaignConsent, Ref<IRouteable>(route));
        router->GoTo(kHome);
        runtime.Step();
    }

    // Two groups share the work: the outer one on the route's node switches input, and the one on
    // the child view carries the alpha. Both start in the closed state, with no input and alpha 0.
    void BuildScreen(Node& node) {
        node.AddComponent<ui::Group>().SetTakesInput(false);
        route = &node.AddComponent<CampaignConsentRoute>();
        Node& screen = node.AddChild("View");
        screen.AddComponent<ui::Group>().alpha = 0;
        view = &screen.AddComponent<CampaignConsent>();
        route->campaignConsentCanvas = Ref(screen);
        auto text = [&](const char* name) {
            return Ref(screen.AddChild(name).AddComponent<ui::Text>());
        };
        view->campaignDescription = text("Description");
        view->termsAndConditions = text("Terms");
        view->iAgreeToTerms = text("Agree");
        view->participateInThisCampaign = text("Participate");
        view->lightningEnergy = text("Energy");
        view->joinCampaign = Ref(screen.AddChild("Join").AddComponent<ui::Button>());
        // The button starts disabled and the tick hidden, which matches an agreement not yet
        // given.
        view->joinCampaign->interactable = false;
        Node& tick = screen.AddChild("Tick");
        tick.SetActive(false);
        view->checkMark = Ref(tick);
    }

    // Finds the campaign in the held dashboard and skips null entries. The result is null if the
    // id is absent or its entry is of another type.
    std::shared_ptr<CampaignEntry> Held() const {
        for (const auto& entry : *game.held->Entries)
            if (entry && entry->_id == kCampaign)
                return std::dynamic_pointer_cast<CampaignEntry>(entry);
        return nullptr;
    }
    void Open(RouteArgs parameters) {
        router->GoTo(Routes::CampaignConsent, std::move(parameters));
        // Gives the screen's fade time to finish, so that tests see the settled alpha and input
        // state.
        runtime.RunFor(0.6);
    }
    void Open() {
        auto parameters = std::make_shared<CampaignParameters>();
        parameters->entry = Held();
        // Hands the route the card's node, which lets a successful join disable the button on that
        // card.
        parameters->dashboardEntry = Ref(card->GetNode());
        Open(parameters);
    }
    bool Ticked() const { return view->checkMark->ActiveSelf(); }
    bool CanJoin() const { return view->joinCampaign->interactable; }
    bool CardJoinable() const { return card->joinButton->interactable; }
    // Picks the join requests out of all that the server recorded, so dashboard and other calls do
    // not disturb the count.
    std::vector<devserver::RecordedRequest> Joins() const {
        std::vector<devserver::RecordedRequest> out;
        for (const auto& r : server.Requests())
            if (r.path.starts_with("/api/campaign/join/")) out.push_back(r);
        return out;
    }
    // Starts the join and waits until its reply or failure has been handled. The result is that of
    // the wait, not of the join, so a failed join gives true as well.
    bool Join() {
        view->JoinCampaign();
        return Wait([&] { return !view->JoinInFlight(); });
    }
    PopupEvents PopupEvent() const { return PopupEventManager::Instance()->CurrentEvent; }

    std::shared_ptr<engine::RecordingUrlOpener> opener;
    // Plain pointers to components that live on the scene's nodes; SetUp fills them before each
    // test.
    RouterManager* router = nullptr;
    StubScreen* home = nullptr;
    CampaignConsentRoute* route = nullptr;
    CampaignConsent* view = nullptr;
    CampaignEntryController* card = nullptr;
};

TEST_F(CampaignConsentRouteTest, OnlyACampaignRecordSetsTheViewUp) {
    // Missing parameters and parameters of another type both still lead to the route, but the view
    // is left without an entry or text.
    for (RouteArgs wrong : {RouteArgs(), RouteArgs(std::make_shared<MenuParameters>())}) {
        Open(wrong);
        EXPECT_EQ(router->CurrentRoute(), Routes::CampaignConsent);
        EXPECT_EQ(view->campaignEntry, nullptr);
        EXPECT_EQ(view->campaignDescription->GetText(), "");
        router->GoTo(kHome);
        runtime.RunFor(0.6);
    }

    // Puts a different event in place first, so that finding NoEvent at the end shows it was
    // cleared on the way.
    PopupEventManager::Instance()->SetCurrentEvent(PopupEvents::MainMenu);
    Open();
    ASSERT_EQ(view->campaignEntry, Held());
    EXPECT_FLOAT_EQ(route->campaignConsentCanvas->GetComponent<ui::Group>()->alpha, 1);
    EXPECT_TRUE(route->GetNode().GetComponent<ui::Group>()->interactable);
    EXPECT_EQ(view->lightningEnergy->GetText(), "20");
    EXPECT_EQ(view->termsAndConditionsUrl, "https://vornak.example/campaigns/autumn/terms");
    // The sponsor's text as it came, markup and all.
    EXPECT_EQ(view->campaignDescription->GetText(), *Held()->ConsentText);
    // Makes sure the sample text really holds markup; without it the equality above would not show
    // that tags are kept.
    EXPECT_NE(view->campaignDescription->GetText().find("<color=#FF0000>"), std::string::npos);
    EXPECT_FALSE(Ticked());
    EXPECT_FALSE(CanJoin());

    router->GoBack();
    runtime.RunFor(0.6);
    EXPECT_FLOAT_EQ(route->campaignConsentCanvas->GetComponent<ui::Group>()->alpha, 0);
    EXPECT_FALSE(route->GetNode().GetComponent<ui::Group>()->interactable);
    EXPECT_EQ(PopupEvent(), PopupEvents::NoEvent);
}

TEST_F(CampaignConsentRouteTest, TheAgreementFlipsAndIsOffAgainAfterBackOrAnyLeaving) {
    Open();
    view->AgreeWithTermsAndConditions();
    EXPECT_TRUE(Ticked());
    EXPECT_TRUE(CanJoin());
    // The same call works both ways: a second one takes the agreement back and disables the button
    // again.
    view->AgreeWithTermsAndConditions();
    EXPECT_FALSE(Ticked());
    EXPECT_FALSE(CanJoin());

    view->AgreeWithTermsAndConditions();
    view->BackToDashboard();
    runtime.RunFor(0.6);
    EXPECT_EQ(router->CurrentRoute(), kHome);
    EXPECT_FALSE(Ticked());
    EXPECT_FALSE(CanJoin());

    // Left some other way while ticked: off again on the way back in.
    Open();
    view->AgreeWithTermsAndConditions();
    // Goes home through the router and not through the view's back method, so the reset cannot
    // depend on that method alone.
    router->GoTo(kHome);
    runtime.RunFor(0.6);
    Open();
    EXPECT_FALSE(Ticked());
    EXPECT_FALSE(CanJoin());
}

TEST_F(CampaignConsentRouteTest, EveryWayOutAsksForTheLatestDashboardOnce) {
    // The join stands last because, once accepted, it makes the back end leave the campaign out of
    // the dashboards that follow.
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"back", [&] { view->BackToDashboard(); }},
        {"the router", [&] { router->GoTo(kHome); }},
        {"the join",
         [&] {
             view->AgreeWithTermsAndConditions();
             view->JoinCampaign();
         }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        Open();
        // Counted after opening, so that only the requests made by leaving are measured.
        const int before = game.dashboardRequests;
        leave();
        // Returns at once for the first two ways, which start no join; for the third it waits for
        // the reply, so a second dashboard request made then would be counted too.
        ASSERT_TRUE(Wait([&] { return !view->JoinInFlight(); }));
        runtime.RunFor(0.6);
        EXPECT_EQ(router->CurrentRoute(), kHome);
        EXPECT_EQ(game.dashboardRequests, before + 1);
    }
}

TEST_F(CampaignConsentRouteTest, TheJoinGoesHomeAtOnceThenTheReplyShowsTheEnergy) {
    Open();
    view->AgreeWithTermsAndConditions();
    view->JoinCampaign();
    EXPECT_EQ(router->CurrentRoute(), kHome) << "before the reply";
    // The button is off as soon as the join starts, while the card stays joinable and no energy is
    // shown until the reply arrives.
    EXPECT_FALSE(CanJoin());
    EXPECT_TRUE(ticker.energy.empty());
    EXPECT_TRUE(CardJoinable());
    ASSERT_TRUE(Wait([&] { return !view->JoinInFlight(); }));

    EXPECT_EQ(ticker.energy, std::vector<int>{20});
    EXPECT_FALSE(CardJoinable());
    EXPECT_FALSE(Ticked());
    EXPECT_FALSE(Popup().isPopupOpen);
    EXPECT_TRUE(engine::Log::Contains("answered the status \"joined\""));
    const auto joins = Joins();
    // A single request went out, sent with the held player's session token.
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins[0].method, "POST");
    EXPECT_EQ(joins[0].path, std::string("/api/campaign/join/") + kCampaign);
    EXPECT_EQ(joins[0].body, "{}");
    EXPECT_EQ(joins[0].authorization, game.held->Player->TokenSession);

    // The back end has the player in: the campaign leaves the next dashboard.
    auto next = server.DashboardOf(*game.held->_id);
    ASSERT_TRUE(next);
    for (const auto& entry : *next->Entries) EXPECT_NE(entry->_id, kCampaign);
}

TEST_F(CampaignConsentRouteTest, AFailedJoinTellsThePlayerAndLeavesTheCardJoinable) {
    // Each failure is set up by its own function: an error status, a back end that cannot be
    // reached, and a conflict because the player is already in. The last is handled as a failure
    // like the others, so the card stays joinable there too.
    const std::vector<std::pair<const char*, std::function<void()>>> failures = {
        {"a 500", [&] { server.FailNext(500, "boom", "/api/campaign/join"); }},
        {"no back end", [&] { Connect::ConnectConfig::SetUrlBase("http://127.0.0.1:1"); }},
        {"joined already",
         [&] { server.FailNext(409, "Campaign already joined", "/api/campaign"); }},
    };
    for (const auto& [name, arrange] : failures) {
        SCOPED_TRACE(name);
        // Undoes the unreachable address of an earlier round, which would otherwise carry over
        // into this one.
        Connect::ConnectConfig::SetUrlBase(server.BaseUrl());
        Open();
        view->AgreeWithTermsAndConditions();
        // Arranged only after the screen is open, so that the failure meets the join and not
        // something sent while opening.
        arrange();
        ASSERT_TRUE(Join());
        EXPECT_EQ(router->CurrentRoute(), kHome);
        EXPECT_TRUE(Popup().isPopupOpen);
        EXPECT_TRUE(ticker.energy.empty());
        EXPECT_TRUE(CardJoinable());
        EXPECT_FALSE(Ticked());
        // The flag behind the tick is reset along with the tick itself.
        EXPECT_FALSE(view->agreedWithTerms);
        // Closed before the next round, or its popup check would pass on the popup left over from
        // this one.
        Popup().CloseGeneralPopup();
        runtime.RunFor(1);
    }
}

TEST_F(CampaignConsentRouteTest, AnyStatusInTheReplyCountsAsAnswered) {
    // The reply is a plain 200 whose text says refused. It gives the same 20 energy and the same
    // disabled card button as joined does; the text only shows up in the log.
    server.FailNext(200, R"({"status":"refused"})", "/api/campaign/join");
    Open();
    view->AgreeWithTermsAndConditions();
    ASSERT_TRUE(Join());
    EXPECT_EQ(ticker.energy, std::vector<int>{20});
    EXPECT_FALSE(CardJoinable());
    EXPECT_TRUE(engine::Log::Contains("answered the status \"refused\""));
}

TEST_F(CampaignConsentRouteTest, OnlyAWebTermsPageIsOpened) {
    struct Row {
        const char* url;
        bool opened;
    };
    // Only http and https addresses reach the opener, and the query string stays intact. A file, a
    // script, the app's own scheme and an empty string are dropped without a call.
    const Row rows[] = {
        {"https://vornak.example/terms", true}, {"http://vornak.example/terms?a=1", true},
        {"file:///etc/passwd", false},          {"javascript:alert(1)", false},
        {"vornak://mainmenu", false},           {"", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        const std::size_t before = opener->Opened().size();
        // Set straight on the view, so neither a campaign nor an opened route is needed.
        view->termsAndConditionsUrl = row.url;
        view->OpenTermsAndConditions();
        // The opener keeps its list across rows, so each row is measured against the count before
        // it.
        ASSERT_EQ(opener->Opened().size(), before + (row.opened ? 1 : 0));
        if (row.opened) {
            EXPECT_EQ(opener->Opened().back(), row.url);
        }
    }
}

}  // namespace
}  // namespace Vornak::FeedTests
