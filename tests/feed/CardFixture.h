/*
 * Builds the surroundings a feed card needs and takes them down around each test. SetUp clears the
 * shared app state, installs services and terms, and points the global faces and the feed at this
 * fixture's own members, all before the scene loads, so that components find them when they start.
 * Build then fills the scene and gives templates the nodes that cards are placed under. Tests act
 * through the fakes, step the runtime and read the counters. TearDown unhooks the globals while
 * the members they point to are still alive.
 */
#pragma once
// A scene for the feed's cards on the manual clock: a general popup, sounds
// that record, a recording home feed, game and guide faces whose answers the
// test sets, and a held dashboard whose player is a guest or registered.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/entities/Dashboard.h"
#include "backend/entities/Entry.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/devices/Services.h"
#include "engine/net/ReachabilityFake.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "feed/FeedEntry.h"
#include "feed/HomeCardTemplates.h"
#include "feed/HomeFeedCalls.h"
#include "shell/core/AppState.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/Faces.h"
#include "shell/services/AudioSingleton.h"
#include "shell/services/GeneralPopupSingleton.h"
#include "shell/services/LanguageManager.h"
#include "shell/services/TestServices.h"
#include "shell/services/TestTerms.h"
#include "shell/services/TestViews.h"

namespace Vornak::FeedTests {

namespace ui = engine::ui;
using EntryPtr = std::shared_ptr<Entities::Abstraction::Entry>;

// A card that counts what the base hands it.
class CountingCard : public FeedEntry {
public:
    int animations = 0;
    // The pointers are kept in order of arrival, so a test can check that the very record it sent
    // came through, and how often.
    std::vector<EntryPtr> updates;
    void StartAnimationSequence() override { ++animations; }
    void OnUpdate(EntryPtr entry) override { updates.push_back(std::move(entry)); }
};

// Lists cards as the home feed does: the first card of each _id only, by
// weak handles, so a destroyed card drops out.
class RecordingFeed final : public HomeFeedCalls {
public:
    std::vector<engine::Ref<FeedEntry>> cards;
    // Returned by IsFeedBuilt; a test sets it to false to play a home that is still being built.
    bool built = true;

    void UpdateEntries(std::shared_ptr<Entities::Dashboard>,
                       std::shared_ptr<Entities::Datas::FavoriteCompetitorLastResult>) override {}
    void CheckAllEventsStates(int) override {}
    void CheckAndCloseOpenedEntries(const std::string&, bool) override {}
    void SetAllEntriesStatus(bool) override {}
    // Drops the handles only; the card nodes stay in the scene.
    void ClearHome() override { cards.clear(); }
    void AddNewFeedEntry(FeedEntry& card) override {
        // A second card with a listed _id is passed over without a word, and its node stays where
        // it is. Cards without an _id all count as "", so only the first of those is listed.
        if (!GetEntry(Id(card))) cards.emplace_back(card);
    }
    // The handle is tested before the id is read, because a destroyed card leaves an empty one
    // behind. Ids are read from the card's entry at each lookup and not stored, so a card given
    // another entry is found under the new _id.
    FeedEntry* GetEntry(const std::string& id) override {
        for (const auto& card : cards)
            if (card && Id(*card) == id) return card.Get();
        return nullptr;
    }
    bool IsFeedBuilt() const override { return built; }

private:
    static std::string Id(const FeedEntry& card) {
        return card.LocalEntry ? card.LocalEntry->_id.value_or("") : "";
    }
};

class FakeGame final : public GameFace {
public:
    // This is the game's own view of the connection, separate from the device's reachability;
    // SetOnline sets the two independently.
    bool online = true;
    int prompts = 0, rebuilds = 0;
    void RestartCountdown() override {}
    bool isOnline() const override { return online; }
    void CreateConciergeMessage(std::shared_ptr<ConciergeContent>, std::string) override {}
    // Counted as a prompt: constructors call this when an update finds no card and the player
    // should be offered a fresh home.
    void LowerUpdateHomeTicker() override { ++prompts; }
    void ClearAndUpdateHome() override { ++rebuilds; }

    // The session's dashboard and token, and the latest-dashboard requests.
    std::shared_ptr<Entities::Dashboard> held;
    bool hasToken = true;
    int dashboardRequests = 0;
    // Separate from the dashboard that SetPlayer gives to DashboardManager. It is null until a
    // test sets it, even though hasToken starts as true.
    std::shared_ptr<Entities::Dashboard> HeldDashboard() override { return held; }
    bool HasSessionToken() const override { return hasToken; }
    void UpdateDashboard() override { ++dashboardRequests; }
    int registrations = 0;
    void EnableRegistrationScreen() override { ++registrations; }
};

class FakeGuide final : public GuideFace {
public:
    std::vector<std::string> blockedActivities;
    std::function<void()> lastOption;
    int profileMenus = 0;
    void ShowSpeech(std::shared_ptr<ConciergeSpeech>) override {}
    bool IsConciergeOpen() const override { return false; }
    void Speech1() override {}
    void ShowConciergeOnBlockedActivity(std::function<void()> onOptionClick, std::string activity,
                                        bool) override {
        blockedActivities.push_back(activity);
        // The callback is stored and not run, so a test plays the player's choice by calling
        // lastOption. A later message replaces it.
        lastOption = std::move(onOptionClick);
    }
    void ShowProfileMenu() override { ++profileMenus; }
};

class CardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // State left by an earlier test goes first; everything set below would be lost if this
        // came later.
        AppState::Reset();
        auto prefs = TestServices::Install();
        prefs->SetString(LanguageManager::kLanguageKey, "en");
        prefs->SetInt("Sound", 1);
        TestTerms::SetEnglish({{"YouAreOfflineBody", "No connection"},
                               {"YouAreOfflineHeader", "Offline"},
                               {"UserPermissionWarningHeader", "Registered players only"},
                               {"ConciergeRegisterSuggestionHeader", "Sign up first"}});
        audio = std::make_shared<engine::RecordingAudio>();
        engine::Services::SetAudio(audio);
        reachability = std::make_shared<engine::ReachabilityFake>();
        engine::Reachability::SetCurrent(reachability);
        // The faces are asked for through these functions at each use, and they capture this
        // fixture, so they must be gone before it is destroyed. TearDown's reset sees to that.
        AppState::Get().faces.game = [this] { return &game; };
        AppState::Get().faces.guide = [this] { return &guide; };
        HomeFeedCalls::SetCurrent(&feed);
        SetPlayer(false);

        // Loading comes after the fakes are in place, and the step after it lets the scene's
        // components start before a test body runs.
        runtime.Scenes().Register("Main", [this](engine::Scene& s) { Build(s); });
        runtime.Scenes().Load("Main");
        runtime.Step();
    }
    void TearDown() override {
        HomeFeedCalls::Unregister(&feed);
        engine::Reachability::SetCurrent(nullptr);
        engine::Services::Reset();
        AppState::Reset();
    }

    void Build(engine::Scene& scene) {
        engine::Node& sounds = scene.Add("Audio");
        engine::Node& music = sounds.AddChild("Music");
        music.SetActive(false);
        auto& audioSingleton = sounds.AddComponent<AudioSingleton>();
        audioSingleton._bgmSource = engine::Ref(music);
        // Clicks counts played clips by this name, so the two must agree.
        audioSingleton.clickClip = std::make_shared<engine::SoundClip>("click");

        TestViews::AddGeneralPopup(scene);

        engine::Node& content = scene.Add("Content");
        ui::RectOf(content);
        templates.eventListContent = engine::Ref(content);
        templates.noEntriesText = engine::Ref(scene.Add("NoEntries"));
    }

    // The held dashboard, with its player a guest or registered.
    void SetPlayer(bool guest, std::string dashboardId = "dash-own") {
        // Each call puts a new dashboard in place, so changes a test made to the previous one are
        // gone. Entries is present but empty.
        auto dashboard = std::make_shared<Entities::Dashboard>();
        dashboard->_id = std::move(dashboardId);
        dashboard->Entries.emplace();
        dashboard->Player = std::make_shared<Entities::Player>();
        // The flag is turned round: SetPlayer(false), as in SetUp, gives a registered player.
        dashboard->Player->IsRegistered = !guest;
        DashboardManager::SetCurrentDashboard(dashboard);
    }
    void SetOnline(bool gameOnline, bool reachable) {
        game.online = gameOnline;
        reachability->Set(reachable ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                    : engine::NetworkReachability::NotReachable);
    }

    // A template whose card is a CountingCard of `kind`.
    static engine::Template CountingTemplate(Entities::Enums::EntryType kind) {
        // The kind is captured by value, so the template stays valid after this call returns.
        return [kind](engine::Node& parent) -> engine::Node& {
            engine::Node& node = parent.AddChild("Card");
            ui::RectOf(node);
            node.AddComponent<CountingCard>().FeedEntryType = kind;
            return node;
        };
    }
    // A card made outside the feed, under the content.
    CountingCard& MakeCard() {
        // No constructor takes part, so the card gets no entry and the feed does not list it.
        engine::Node& node = engine::Instantiate(
            CountingTemplate(Entities::Enums::EntryType::Event), *templates.eventListContent);
        return *node.GetComponent<CountingCard>();
    }

    GeneralPopupSingleton& Popup() { return *GeneralPopupSingleton::Instance(); }
    std::size_t Clicks() const {
        std::size_t n = 0;
        // The comparison adds one or zero, so the clips click, other, click give 2.
        for (const auto& clip : audio->PlayedClips()) n += clip == "click";
        return n;
    }

    // Members are destroyed in reverse order, so the runtime and its scene go last, after the
    // fakes. That works because TearDown has already reset AppState and unregistered the feed.
    engine::Runtime runtime;
    std::shared_ptr<engine::RecordingAudio> audio;
    std::shared_ptr<engine::ReachabilityFake> reachability;
    FakeGame game;
    FakeGuide guide;
    RecordingFeed feed;
    HomeCardTemplates templates;
};

// Returns the concrete type, so the caller can go on to set fields that the base entry lacks.
template <class T>
std::shared_ptr<T> MakeEntry(std::string id) {
    auto entry = std::make_shared<T>();
    entry->_id = std::move(id);
    return entry;
}

}  // namespace Vornak::FeedTests
