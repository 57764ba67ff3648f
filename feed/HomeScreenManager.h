#pragma once
// "/home": the feed of the held dashboard's entries, one card per entry in a
// fixed order, brought up to date in place for every newer dashboard; the
// open-card rules, the scroll into view, the screen's fades and the ticket
// statement panel. Main thread only, except UpdateEntries, which only queues.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/entities/Dashboard.h"
#include "backend/images/ImageLoader.h"
#include "backend/support/Singleton.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "feed/BlackList.h"
#include "feed/FeedEntry.h"
#include "feed/HomeCardTemplates.h"
#include "feed/HomeEntryConstructor.h"
#include "feed/HomeEntryUpdater.h"
#include "feed/HomeFeedCalls.h"
#include "feed/HomeNeighbours.h"
#include "shell/core/IRouteable.h"

namespace Vornak {

// The live cards of the feed, in the order they registered.
class HomeUpdater {
public:
    using EntryPtr = FeedEntry::EntryPtr;
    using DashboardPtr = std::shared_ptr<Entities::Dashboard>;
    using EntryType = Entities::Enums::EntryType;

    explicit HomeUpdater(const HomeCardTemplates& templates);

    HomeEntryConstructor _homeEntryConstructor;
    HomeEntryUpdater _homeEntryUpdater;
    // Cards whose entries no longer change in place; kept for the scene's life.
    BlackList blacklist;

    // Destroys every card, then makes one per entry in array order. A blocked
    // entry gets no card again.
    void InitializeFeed(const DashboardPtr& dashboard);
    // Updates the live card of each allowed entry; never adds or removes one.
    void UpdateFeed(
        const DashboardPtr& dashboard,
        const std::shared_ptr<Entities::Datas::FavoriteCompetitorLastResult>& favoriteLastResult);
    void ClearFeed();

    void AddNewEntry(FeedEntry& card);
    // The one live card with that _id, else null.
    FeedEntry* GetEntry(const std::string& id);
    // Exactly one live card has that _id; otherwise a warning says why.
    bool IsEntryAvailable(const std::string& id);
    bool IsEntryOpen(const std::string& id);
    int TotalEntries() const;
    std::vector<FeedEntry*> GetEntries() const;
    std::vector<FeedEntry*> GetEntriesOfType(EntryType type) const;
    int GetTotalEntriesByType(EntryType type) const;
    bool IsHomeEmpty() const { return TotalEntries() == 0; }

private:
    // Matching live cards, destroyed ones dropped first.
    std::vector<FeedEntry*> CardsWithId(const std::string& id);
    void DropDestroyed();
    std::vector<engine::Ref<FeedEntry>> Entries;
};

class HomeScreenManager : public Singleton<HomeScreenManager, WhenMissing::SceneOnly>,
                          public IRouteable,
                          public HomeFeedCalls {
public:
    using DashboardPtr = std::shared_ptr<Entities::Dashboard>;
    using FavoritePtr = std::shared_ptr<Entities::Datas::FavoriteCompetitorLastResult>;

    static constexpr double kFade = 0.5, kLeaveFade = 0.6;
    static constexpr double kFocusDelay = 0.1, kFocusDuration = 0.5;
    static constexpr float kFocusTopMargin = 100;
    static constexpr float kReferenceScreenHeight = 1920;
    static constexpr const char* kHomeConciergeKey = "HomeConcierge";

    // ---- set in the scene
    engine::Ref<engine::ui::Group> homeCanvasGroup;
    engine::Ref<engine::ui::Rect> eventListContent;
    engine::Ref<engine::ui::Image> ContentScrollFade;
    engine::Ref<engine::Node> noEntriesText;
    engine::Ref<engine::Node> loadingRing;
    HomeCardTemplates templates;
    // The feed's scroll view; the first one under the screen when unset.
    engine::Ref<engine::ui::Rect> eventScrollRectTrans;
    engine::Ref<ImageLoader> homeCenterLogo;
    engine::Ref<engine::ui::Group> Background;
    engine::Ref<engine::ui::Group> ShowPublicLeaguesPopup, MoreOptionsPopup;
    engine::Ref<engine::Node> ticketReceiptCanvas;
    engine::Ref<engine::ui::Rect> ticketReceiptScrollContent;
    engine::Ref<engine::ui::ScrollView> energyScrollRect;
    engine::Template ticketReceiptItem;
    engine::Ref<engine::ui::Text> ticketExtractText, acumulatedText, currentBalanceText,
        currentBalanceTickets;
    HomeNeighbours neighbours;
    // The scene a player without a session starts over in.
    std::string bootScene;

    float screenHeight = 0;
    float resolutionMultiplier = 1;
    bool _initialized = false;
    bool leaving = false;

    HomeUpdater& Updater();

    // ---- the route
    bool IsEntryValid() override { return true; }
    void OnLeaving() override;
    void Leave(std::function<void()> onLeave) override;
    void OnEntering() override {}
    void Enter(RouteArgs obj) override;
    void OnEnter() override {}

    // ---- the feed
    void UpdateEntries(DashboardPtr dash, FavoritePtr favoriteLastResult) override;
    void DownloadEvents(std::function<void()> cb) override;
    engine::Routine SetupEvents(DashboardPtr dashboard, std::function<void()> done);
    void ClearHome() override;
    int TotalUpdateableEntries() const override;
    bool DoesEntryExist(const std::string& id);
    void AddNewFeedEntry(FeedEntry& card) override;
    FeedEntry* GetEntry(const std::string& id) override;
    bool IsFeedBuilt() const override { return _initialized && !cleared_; }
    bool IsVisible() const override;
    BlackList* Blacklist() override { return &Updater().blacklist; }
    bool IsEntryOpen(const std::string& id, Entities::Enums::EntryType type);
    void CheckAndCloseOpenedEntries(const std::string& entryToIgnoreID,
                                    bool isFromEnlargeShrink) override;
    void EventFocus(const std::string& eventToFocusID, bool isFromEnlargeShrink = false);
    void CloseOpenedEntriesFromPageChange();
    void SetEntryAsEdit(const std::string& id);
    void SetAllEntriesStatus(bool status) override;
    void CheckAllEventsStates(int /*playerEnergy*/) override {}
    void SetScreenFade(bool fadeStatus);
    void ToggleEnergyReceipt();
    void LoadHomeLogo(const std::string& url);
    // Asks the guide to suggest leagues when the feed is empty and the player
    // has met the home's guide.
    void CheckIfHomeHasNoEvents();

    // The feed's order: entries without a campaign position by date, then
    // the campaign entries by position; both stable.
    static void SortForFeed(std::vector<FeedEntry::EntryPtr>& entries);
    // The rows of the ticket statement panel.
    int StatementRows() const;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    void RefreshScreenMetrics();
    engine::ui::Rect* ScrollRect();
    // World units per canvas unit along y, for converting world positions.
    float WorldUnitsPerCanvasUnit() const;
    void ScrollContentBy(float delta);
    // The first open card's tap, which closes it; false when none is open.
    bool CloseFirstOpenCard();
    void SessionCheck();
    void ShowStatement(std::vector<std::shared_ptr<Entities::EnergyReceiptItem>> items);

    std::unique_ptr<HomeUpdater> updater_;
    bool cleared_ = false;
    // Counts ClearHome calls, so an update queued before one is skipped.
    std::atomic<unsigned> clears_ = 0;
    int statementRows_ = 0;
};

}  // namespace Vornak
