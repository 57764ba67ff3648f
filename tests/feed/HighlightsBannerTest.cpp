#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CardFixture.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/devices/Services.h"
#include "engine/devices/UrlOpener.h"
#include "engine/devices/VideoPlayer.h"
#include "engine/ui/Rect.h"
#include "feed/HighlightLinks.h"
#include "feed/HighlightsBanner.h"
#include "shell/core/Routes.h"

namespace Vornak::FeedTests {

namespace {

using Entities::Entries::HighlightEntry;

// A stand-in that counts its pauses and plays.
class CountingPlayer : public engine::StandInVideoPlayer {
public:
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
    e->ImageUrl = "http://127.0.0.1:1/banner.png";
    return e;
}

class HighlightsBannerTest : public CardFixture {
protected:
    void SetUp() override {
        CardFixture::SetUp();
        urls = std::make_shared<engine::RecordingUrlOpener>();
        engine::Services::SetUrlOpener(urls);
        engine::Services::SetVideoPlayerFactory([this] {
            auto player = std::make_unique<CountingPlayer>();
            players.push_back(player.get());
            return player;
        });
        engine::Log::SetConsole(false);
        engine::Log::ClearRing();
    }

    HighlightsBanner& Make(std::string id, std::string link) {
        engine::Node& node = templates.eventListContent->AddChild("Banner");
        ui::RectOf(node);
        auto& banner = node.AddComponent<HighlightsBanner>();
        banner.FeedEntryType = Entities::Enums::EntryType::Highlight;
        banner.OnInit(Highlight(std::move(id), std::move(link)));
        return banner;
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 0.05) runtime.Step(0.05);
    }
    CountingPlayer& PlayerOf(HighlightsBanner& b) {
        return *static_cast<CountingPlayer*>(b.Player());
    }

    std::shared_ptr<engine::RecordingUrlOpener> urls;
    std::vector<CountingPlayer*> players;
};

}  // namespace

TEST(HighlightLinks, ClassifiesByParsedHostAndKeepsLinksToTheirRoutes) {
    struct Case {
        const char* link;
        bool video, inApp;
    };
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
    EXPECT_FALSE(HighlightLinks::IsVideoLink("http://127.0.0.1/v", ""));

    EXPECT_EQ(HighlightLinks::RouteOf("vornak://mainmenu"), "/mainmenu");
    EXPECT_TRUE(HighlightLinks::IsLeagueRoute("/League/ABC"));
    EXPECT_FALSE(HighlightLinks::IsLeagueRoute("/mainmenu/league"));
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
        banner.OnInit(Highlight(std::string("hl-") + c.link, c.link));
        EXPECT_EQ(banner.HighlightTagText->GetText(), c.tag) << c.link;
        const std::size_t before = urls->Opened().size();
        const std::size_t clicks = Clicks();
        banner.StartAnimationSequence();
        EXPECT_EQ(urls->Opened().size(), before + (c.opened ? 1 : 0)) << c.link;
        if (std::string_view(c.tag) == "NEWS") EXPECT_EQ(Clicks(), clicks + 1) << c.link;
    }
    // Offline taps follow nothing.
    auto& banner = Make("hl-off", "https://www.example.org/off");
    banner.SetEntryStatus(false);
    banner.StartAnimationSequence();
    EXPECT_NE(urls->Opened().back(), "https://www.example.org/off");
}

TEST_F(HighlightsBannerTest, ANewLinkInAnUpdateIsHandledOnce) {
    auto& banner = Make("hl-1", "http://127.0.0.1:8765/v1.ts");
    banner.HighlightTagText = engine::Ref(banner.GetNode().AddComponent<ui::Text>());
    banner.StartAnimationSequence();
    CountingPlayer& player = PlayerOf(banner);
    ASSERT_TRUE(player.IsPlaying());
    const int pauses = player.pauses, plays = player.plays;

    auto newer = Highlight("hl-1", "https://www.example.org/news");
    banner.OnUpdate(newer);
    banner.OnUpdate(Highlight("hl-1", "https://www.example.org/news"));
    EXPECT_EQ(player.pauses, pauses + 1);
    EXPECT_EQ(player.plays, plays);
    EXPECT_EQ(banner.thisSiteURL, "https://www.example.org/news");
    EXPECT_EQ(engine::Log::Count("Updating url to "), 1u);
    Run(1.1);
    EXPECT_EQ(banner.HighlightTagText->GetText(), "Highlights");
    EXPECT_FLOAT_EQ(banner.HighlightTagText->color.a, 1);
}

TEST_F(HighlightsBannerTest, StartingASecondVideoPausesTheFirstAndKeepsTheMusicDown) {
    engine::Preferences::Current()->SetInt("Music", 1);
    audio->SetMusicVolume(HighlightsBanner::kMusicVolume);
    auto& first = Make("hl-a", "http://127.0.0.1:8765/a.ts");
    auto& second = Make("hl-b", "http://127.0.0.1:8765/b.ts");
    first.StartAnimationSequence();
    Run(1.2);
    EXPECT_TRUE(first.IsVideoPlaying());
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 0);

    second.StartAnimationSequence();
    EXPECT_FALSE(first.IsVideoPlaying());
    EXPECT_TRUE(second.IsVideoPlaying());
    Run(1.2);
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 0);

    second.PauseVideo(false);
    Run(0.6);
    EXPECT_FLOAT_EQ(audio->MusicVolume(), HighlightsBanner::kMusicVolume);
}

TEST_F(HighlightsBannerTest, WithMusicOffTheVolumeIsNeverTouched) {
    for (bool hasKey : {true, false}) {
        if (hasKey)
            engine::Preferences::Current()->SetInt("Music", 0);
        else
            engine::Preferences::Current()->DeleteKey("Music");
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

}  // namespace Vornak::FeedTests
