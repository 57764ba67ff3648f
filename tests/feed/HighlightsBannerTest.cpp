/*
 * Follows highlight banners from their link to its effect: the tag, a web page opened, a video
 * played with the music turned down, a league looked up by code, or a move to full screen. The
 * banner fixture swaps the URL opener and the video player for recording ones before it makes a
 * banner. The league fixture adds a local back end, a held guest with a session token and routed
 * screens, so a tap sends a real request and the test waits for the overlay to go. Elsewhere, time
 * passes in hand-driven frames.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/gateway/GatewayHooks.h"
#include "engine/KeyPresses.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/devices/Services.h"
#include "engine/devices/UrlOpener.h"
#include "engine/devices/VideoPlayer.h"
#include "engine/ui/Rect.h"
#include "feed/EventCardFixture.h"
#include "feed/HighlightLinks.h"
#include "feed/HighlightsBanner.h"
#include "feed/LocalSession.h"
#include "shell/core/RouteParameters.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/services/AppStatusManager.h"

namespace Vornak::FeedTests {

namespace {

using Entities::Entries::HighlightEntry;

// A stand-in that counts its pauses and plays.
class CountingPlayer : public engine::StandInVideoPlayer {
public:
    // Counts calls rather than changes of state, so pausing twice counts twice. Both overrides
    // pass the call on, which keeps the playing state right.
    int plays = 0, pauses = 0;
    void Play() override {
        ++plays;
        StandInVideoPlayer::Play();
    }
    void Pause() override {
        ++pauses;
        StandInVideoPlayer::Pause();
    }
};

std::shared_ptr<HighlightEntry> Highlight(std::string id, std::string link) {
    auto e = std::make_shared<HighlightEntry>();
    e->_id = std::move(id);
    e->LinkUrl = std::move(link);
    // The picture's address is on this machine, so no test fetches an image from outside.
    e->ImageUrl = "http://127.0.0.1:1/banner.png";
    return e;
}

class HighlightsBannerTest : public EventCardFixture {
protected:
    void SetUp() override {
        // The base comes first, as it sets up what the banners are built on; the services are
        // replaced before any test makes a banner.
        EventCardFixture::SetUp();
        urls = std::make_shared<engine::RecordingUrlOpener>();
        engine::Services::SetUrlOpener(urls);
        engine::Services::SetVideoPlayerFactory([this] {
            auto player = std::make_unique<CountingPlayer>();
            // The banner owns the player through the returned pointer; the raw one kept here is
            // valid only as long as that player lives.
            players.push_back(player.get());
            return player;
        });
        engine::Log::SetConsole(false);
        // Empties the log, so that messages counted later come from the test itself.
        engine::Log::ClearRing();
    }

    HighlightsBanner& Make(std::string id, std::string link) {
        engine::Node& node = templates.eventListContent->AddChild("Banner");
        // Called for its effect alone: it gives the new node a Rect.
        ui::RectOf(node);
        auto& banner = node.AddComponent<HighlightsBanner>();
        // The type is set before OnInit, because a card's initialisation uses it, for instance in
        // the object's name.
        banner.FeedEntryType = Entities::Enums::EntryType::Highlight;
        banner.OnInit(Highlight(std::move(id), std::move(link)));
        return banner;
    }
    void Run(double seconds) {
        // Simulated time in frames of 0.05 s without real waiting, so Run(1.1) is about 22 frames.
        for (double t = 0; t < seconds; t += 0.05) runtime.Step(0.05);
    }
    CountingPlayer& PlayerOf(HighlightsBanner& b) {
        // The cast holds because the factory makes only CountingPlayers. The banner must already
        // have its player, so tests call this after a tap on a video link.
        return *static_cast<CountingPlayer*>(b.Player());
    }

    // Screens that only log their entry, at each of `paths`.
    void AddScreens(std::initializer_list<const char*> paths) {
        for (const char* path : paths) {
            auto& screen = runtime.Scenes().ActiveScene()->Add(path).AddComponent<Default>();
            screen.Name = path;
            // A path must be registered here before a test sends the router to it.
            Router().Register(path, engine::Ref<IRouteable>(&screen));
        }
    }
    RouterManager& Router() { return *RouterManager::Instance(); }
    bool Loading() const { return AppStatusManager::Instance()->IsShown(AppStatusType::Loading); }

    std::shared_ptr<engine::RecordingUrlOpener> urls;
    std::vector<CountingPlayer*> players;
};

// A named player of the local back end follows league links.
class HighlightLeagueTest : public WithLocalBackEnd<HighlightsBannerTest> {
protected:
    void SetUp() override {
        // The guest must be held before the token is read from it, and the screens must be
        // registered before the first GoTo.
        WithLocalBackEnd::SetUp();
        HoldNewGuest("device-highlight");
        // The token is copied into the hook once, so later requests keep using it even if the held
        // dashboard is replaced.
        Gateway::GatewayHooks::Current().SessionToken = [token = Token()] { return token; };
        AddScreens({Routes::Home, Routes::LeagueDetails, Routes::LeagueConsent});
        Router().GoTo(Routes::Home);
    }
    std::string Token() const { return game.held->Player->TokenSession.value_or(""); }
    std::vector<std::string> CodeRequests() const {
        std::vector<std::string> targets;
        for (const auto& r : server.Requests())
            if (r.target.rfind("/api/code/", 0) == 0) targets.push_back(r.target);
        return targets;
    }
    // Taps the banner and waits for the overlay to go.
    void Follow(HighlightsBanner& banner) {
        banner.StartAnimationSequence();
        // Checked without running a frame: the overlay must be up as soon as the tap returns.
        EXPECT_TRUE(Loading()) << "the overlay waits for the reply";
        ASSERT_TRUE(Wait([&] { return !Loading(); }));
    }
};

}  // namespace

TEST(HighlightLinks, ClassifiesByParsedHostAndKeepsLinksToTheirRoutes) {
    struct Case {
        const char* link;
        bool video, inApp;
    };
    // A video link needs a web scheme, in either case, and a parsed host equal to the given one.
    // The host's name in a query, as the start of a longer host or behind a user name is not
    // enough, and neither is the right host under another scheme.
    const Case cases[] = {
        {"http://127.0.0.1:8765/pictures/highlight.ts", true, false},
        {"HTTPS://127.0.0.1/v", true, false},
        {"https://elsewhere.example/?x=127.0.0.1", false, false},
        {"https://127.0.0.1.elsewhere.example/v", false, false},
        {"https://user@127.0.0.1/v", false, false},
        {"file://127.0.0.1/etc/passwd", false, false},
        {"javascript:127.0.0.1", false, false},
        {"vornak://mainmenu", false, true},
        {"vornak://league/ABC", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HighlightLinks::IsVideoLink(c.link, "127.0.0.1"), c.video) << c.link;
        EXPECT_EQ(HighlightLinks::IsInAppLink(c.link), c.inApp) << c.link;
    }
    // An empty host name matches no link, so without one configured nothing counts as a video.
    EXPECT_FALSE(HighlightLinks::IsVideoLink("http://127.0.0.1/v", ""));

    EXPECT_EQ(HighlightLinks::RouteOf("vornak://mainmenu"), "/mainmenu");
    // The first segment decides, whatever its case; "league" further along the path does not make
    // a league route.
    EXPECT_TRUE(HighlightLinks::IsLeagueRoute("/League/ABC"));
    EXPECT_FALSE(HighlightLinks::IsLeagueRoute("/mainmenu/league"));
    // Everything after the league segment is the code, taken as it stands with its slashes and
    // query mark. An empty code gives nullopt, as does a first segment that merely begins with
    // "league".
    EXPECT_EQ(HighlightLinks::LeagueCodeOf("vornak://league/A/../b?c"), "A/../b?c");
    EXPECT_EQ(HighlightLinks::LeagueCodeOf("vornak://league/"), std::nullopt);
    EXPECT_EQ(HighlightLinks::LeagueCodeOf("vornak://leagues/X"), std::nullopt);
    for (const char* route : {Routes::Shake, Routes::VoteShake, Routes::TimeShake, Routes::Envelope,
                              Routes::LeagueDetails, Routes::LeagueConsent, Routes::Quiz,
                              Routes::PodiumPrediction, Routes::FullScreen, "/home?x", ""})
        EXPECT_FALSE(HighlightLinks::MayOpen(route)) << route;
    EXPECT_TRUE(HighlightLinks::MayOpen(Routes::MainMenu));
}

TEST_F(HighlightsBannerTest, TagNamesTheKindAndOutsideLinksOpenOnlyOverTheWeb) {
    TestTerms::SetEnglish({{"Video", "VIDEO"}, {"Liga", "LEAGUE"}, {"Highlights", "NEWS"}});
    struct Case {
        const char* link;
        const char* tag;
        bool opened;
    };
    // Whatever is neither a video nor an in-app link is tagged as news, even with a scheme that is
    // then not opened. The tag therefore says nothing about whether a tap leads anywhere.
    const Case cases[] = {
        {"https://www.example.org/news", "NEWS", true},
        {"http://www.example.org/news", "NEWS", true},
        {"file:///etc/passwd", "NEWS", false},
        {"javascript:alert(1)", "NEWS", false},
        {"https://elsewhere.example/?x=127.0.0.1", "NEWS", true},
        {"http://127.0.0.1:8765/pictures/highlight.ts", "VIDEO", false},
        {"vornak://mainmenu", "LEAGUE", false},
    };
    for (const Case& c : cases) {
        auto& banner = Make(std::string("hl-") + c.link, c.link);
        banner.HighlightTagText = engine::Ref(banner.GetNode().AddComponent<ui::Text>());
        // Make has already initialised the banner, but without a text to write to; the second
        // OnInit fills in the tag.
        banner.OnInit(Highlight(std::string("hl-") + c.link, c.link));
        EXPECT_EQ(banner.HighlightTagText->GetText(), c.tag) << c.link;
        const std::size_t before = urls->Opened().size();
        const std::size_t clicks = Clicks();
        banner.StartAnimationSequence();
        EXPECT_EQ(urls->Opened().size(), before + (c.opened ? 1 : 0)) << c.link;
        // The click belongs to the tap, so it is expected even for news links that do not open.
        if (std::string_view(c.tag) == "NEWS") EXPECT_EQ(Clicks(), clicks + 1) << c.link;
    }
    // Offline taps follow nothing.
    auto& banner = Make("hl-off", "https://www.example.org/off");
    banner.SetEntryStatus(false);
    banner.StartAnimationSequence();
    // The table's web links were opened before, so the list is not empty and its last item is one
    // of those.
    EXPECT_NE(urls->Opened().back(), "https://www.example.org/off");
}

TEST_F(HighlightsBannerTest, ANewLinkInAnUpdateIsHandledOnce) {
    auto& banner = Make("hl-1", "http://127.0.0.1:8765/v1.ts");
    banner.HighlightTagText = engine::Ref(banner.GetNode().AddComponent<ui::Text>());
    banner.StartAnimationSequence();
    CountingPlayer& player = PlayerOf(banner);
    ASSERT_TRUE(player.IsPlaying());
    // Taken after the tap, since starting the video has already called the player; the checks
    // below count only what the updates add.
    const int pauses = player.pauses, plays = player.plays;

    auto newer = Highlight("hl-1", "https://www.example.org/news");
    banner.OnUpdate(newer);
    // A different entry object with the same link: the comparison must be by text, or the video
    // would be paused and the change logged a second time.
    banner.OnUpdate(Highlight("hl-1", "https://www.example.org/news"));
    EXPECT_EQ(player.pauses, pauses + 1);
    EXPECT_EQ(player.plays, plays);
    EXPECT_EQ(banner.thisSiteURL, "https://www.example.org/news");
    EXPECT_EQ(engine::Log::Count("Updating url to "), 1u);
    // Gives the tag time to change its text and fade back in, hence the check for full opacity.
    // This test sets no terms, and the expected text is the term's own key.
    Run(1.1);
    EXPECT_EQ(banner.HighlightTagText->GetText(), "Highlights");
    EXPECT_FLOAT_EQ(banner.HighlightTagText->color.a, 1);
}

TEST_F(HighlightsBannerTest, StartingASecondVideoPausesTheFirstAndKeepsTheMusicDown) {
    // The music has to be switched on here, or the banner would leave the volume alone.
    engine::Preferences::Current()->SetInt("Music", 1);
    audio->SetMusicVolume(HighlightsBanner::kMusicVolume);
    auto& first = Make("hl-a", "http://127.0.0.1:8765/a.ts");
    auto& second = Make("hl-b", "http://127.0.0.1:8765/b.ts");
    first.StartAnimationSequence();
    // Long enough for the music to fade down to 0.
    Run(1.2);
    EXPECT_TRUE(first.IsVideoPlaying());
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 0);

    second.StartAnimationSequence();
    EXPECT_FALSE(first.IsVideoPlaying());
    EXPECT_TRUE(second.IsVideoPlaying());
    // Pausing the first video could start the music fading up again; the extra 1.2 s would bring
    // that to light. Silence must last while either video plays.
    Run(1.2);
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 0);

    // Now no video plays, and the music is back at its usual volume within 0.6 s.
    second.PauseVideo(false);
    Run(0.6);
    EXPECT_FLOAT_EQ(audio->MusicVolume(), HighlightsBanner::kMusicVolume);
}

TEST_F(HighlightsBannerTest, WithMusicOffTheVolumeIsNeverTouched) {
    // A stored 0 and a missing setting both mean that the music is off.
    for (bool hasKey : {true, false}) {
        if (hasKey)
            engine::Preferences::Current()->SetInt("Music", 0);
        else
            engine::Preferences::Current()->DeleteKey("Music");
        // Fading down would turn this into 0, so finding 0.7 after both playing and pausing shows
        // that neither touched it.
        audio->SetMusicVolume(0.7f);
        auto& banner = Make(hasKey ? "hl-m0" : "hl-none", "http://127.0.0.1:8765/a.ts");
        banner.StartAnimationSequence();
        Run(1.2);
        EXPECT_TRUE(banner.IsVideoPlaying());
        banner.PauseVideo(false);
        Run(1.2);
        EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.7f);
    }
}

TEST_F(HighlightLeagueTest, ALeagueLinkOpensTheConsentAndThenTheDetailsOnceThePlayerIsIn) {
    auto& banner = Make("hl-league", "vornak://league/OFFICIAL");
    Follow(banner);
    EXPECT_EQ(CodeRequests(), std::vector<std::string>{"/api/code/OFFICIAL"});
    // The player is not in the league yet, so the same link leads to the consent screen. Its
    // parameters carry the league found by the code: OFFICIAL gives lg-official.
    ASSERT_EQ(Router().CurrentRoute(), Routes::LeagueConsent);
    auto optin =
        std::dynamic_pointer_cast<LeagueOptinParameters>(Router().Selections.back().parameters);
    ASSERT_TRUE(optin && optin->League);
    EXPECT_EQ(optin->League->_id, "lg-official");
    EXPECT_FALSE(optin->CameFromLeagueScreen);
    EXPECT_TRUE(optin->ReturnToHome);

    httplib::Client client("127.0.0.1", server.Port());
    // Joins by a direct request with the player's token, past the app, so only the back end knows
    // about it. The second tap must learn of the membership from the reply.
    auto joined = client.Post("/api/requestToEnterLeague", {{"Authorization", Token()}},
                              R"({"idLeague":"lg-official"})", "application/json");
    ASSERT_TRUE(joined && joined->body == "true");
    // Back to home first, so that the route checked after the second tap is one that tap has set.
    Router().GoTo(Routes::Home);
    Follow(banner);
    ASSERT_EQ(Router().CurrentRoute(), Routes::LeagueDetails);
    auto details =
        std::dynamic_pointer_cast<LeagueDetailsParameters>(Router().Selections.back().parameters);
    ASSERT_TRUE(details && details->League);
    EXPECT_EQ(details->League->_id, "lg-official");
}

// The code goes as one path segment: dots, slashes and query marks cannot
// change the request that carries the player's token.
TEST_F(HighlightLeagueTest, AnUnknownOrHostileCodeIsLoggedAndThePlayerStaysHome) {
    auto& banner = Make("hl-hostile", "vornak://league/A/../b?c=1#d");
    Follow(banner);
    // Each slash becomes %2F, the query mark %3F, the equals sign %3D and the hash %23, while dots
    // stay. The whole code thus remains one segment below the code path.
    EXPECT_EQ(CodeRequests(), std::vector<std::string>{"/api/code/A%2F..%2Fb%3Fc%3D1%23d"});
    // The back end knows no such league, so the failed lookup ends in one log line and no change
    // of route.
    EXPECT_EQ(Router().CurrentRoute(), Routes::Home);
    EXPECT_EQ(engine::Log::Count("the league code failed"), 1u);
}

TEST_F(HighlightLeagueTest, AnUnnamedGuestIsAskedToRegisterWithoutARequest) {
    // Set on the held player after SetUp, so the banner sees a guest without a name although the
    // session is valid.
    game.held->Player->IsUnnamedGuest = true;
    auto& banner = Make("hl-guest", "vornak://league/OFFICIAL");
    banner.StartAnimationSequence();
    EXPECT_FALSE(Loading()) << "the overlay goes at once";
    EXPECT_EQ(guide.blockedActivities, std::vector<std::string>{"default"});
    ASSERT_TRUE(guide.lastOption);
    // Accepting the prompt starts the registration; it does not take up the link again.
    guide.lastOption();
    EXPECT_EQ(game.registrations, 1);
    // A request sent late would have a second to show up before the list is checked.
    runtime.RunFor(1);
    EXPECT_TRUE(CodeRequests().empty());
    EXPECT_EQ(Router().CurrentRoute(), Routes::Home);
}

TEST_F(HighlightsBannerTest, FullScreenGoesThereFromHomeAndBackButNowhereFromOtherRoutes) {
    AddScreens({Routes::Home, Routes::MainMenu, Routes::FullScreen});
    // The banner finds its full-screen holder by this name, so the node must be in the scene
    // before the mode changes.
    engine::Node& holder = runtime.Scenes().ActiveScene()->Add(HighlightsBanner::kHolderName);
    ui::RectOf(holder);
    auto& banner = Make("hl-full", "http://127.0.0.1:8765/a.ts");
    engine::Node& content = banner.GetNode().AddChild("Content");
    ui::RectOf(content);
    // This child is what moves to the holder; the banner's own node stays in the list.
    banner.internalContent = engine::Ref(content);

    Router().GoTo(Routes::MainMenu);
    banner.FullScreenMode();
    Run(1);
    EXPECT_EQ(Router().CurrentRoute(), Routes::MainMenu);
    // From the main menu the call has no effect: route, flag and the content's parent all stay as
    // they were.
    EXPECT_FALSE(banner.fullScreenActive);
    EXPECT_EQ(content.Parent(), &banner.GetNode());

    Router().GoTo(Routes::Home);
    banner.FullScreenMode();
    Run(1);
    EXPECT_EQ(Router().CurrentRoute(), Routes::FullScreen);
    EXPECT_TRUE(banner.fullScreenActive);
    EXPECT_EQ(content.Parent(), &holder);

    // The same call leads back: on the full-screen route it returns home and hands the content
    // back to its banner.
    banner.FullScreenMode();
    Run(1);
    EXPECT_EQ(Router().CurrentRoute(), Routes::Home);
    EXPECT_FALSE(banner.fullScreenActive);
    EXPECT_EQ(content.Parent(), &banner.GetNode());
}

TEST_F(HighlightsBannerTest, SpaceTurnsTheVideoImageOnlyInDebugBuilds) {
    auto& banner = Make("hl-space", "http://127.0.0.1:8765/a.ts");
    banner.VideoImage =
        engine::Ref(banner.GetNode().AddChild("Video").AddComponent<ui::RawImage>());
    ui::Rect& rect = ui::RectOf(banner.VideoImage->GetNode());
    // Lets the banner run a frame before the key is pressed; the two steps afterwards give the
    // press time to be handled.
    runtime.Step();
    engine::KeyPresses::Press(runtime, "Space");
    runtime.Step();
    runtime.Step();
#ifdef NDEBUG
    // With NDEBUG defined the key must do nothing, so the rotation stays at its initial 0.
    EXPECT_FLOAT_EQ(rect.localRotation.Get().z, 0);
#else
    // Without NDEBUG one press turns the image a quarter round and changes its extra width as
    // well.
    EXPECT_FLOAT_EQ(rect.localRotation.Get().z, 90);
    EXPECT_FLOAT_EQ(rect.extraSize.Get().x, -1);
#endif
}

}  // namespace Vornak::FeedTests
