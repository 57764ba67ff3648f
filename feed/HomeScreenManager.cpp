/*
 * Runs the home screen: its fades in and out, the building and updating of the feed, the scrolling
 * to a card and the ticket statement. A build sorts the dashboard's entries, clears the old cards
 * and hands each allowed entry to the constructors; the new cards register themselves back through
 * AddNewFeedEntry, and later lookups search that list. Updates may be asked for from another
 * thread, so they are posted to the dispatcher and dropped if the feed was cleared in between.
 * OnCreated has to run first, because it makes the updater that holds the cards.
 */
#include "feed/HomeScreenManager.h"

#include <algorithm>
#include <utility>

#include "backend/gateway/EnergyReceiptGateway.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Wait.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Tweens.h"
#include "feed/GameDayController.h"
#include "feed/PastEventsController.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/Faces.h"
#include "shell/services/AppStatusManager.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace ui = engine::ui;

namespace {

// Returns a reference, so a card without an entry or an id gets a static empty string that
// outlives the call. Such cards share one id, and AddNewEntry lists only the first of them.
const std::string& IdOf(const FeedEntry& card) {
    static const std::string none;
    return card.LocalEntry && card.LocalEntry->_id ? *card.LocalEntry->_id : none;
}

void SetTerm(const engine::Ref<ui::Text>& text, const char* term) {
    if (ui::Text* view = text.Get()) view->SetText(LanguageManager::GetTranslation(term));
}

// `what` is put in the middle of the logged sentence, so it has to start with a verb, as in "show
// menu bars with".
template <class F>
void CallOrLog(const F& call, const char* what) {
    if (call)
        call();
    else
        engine::Log::Info(std::string("The home has nothing to ") + what + " yet.");
}

}  // namespace

// ---- HomeUpdater -------------------------------------------------------------

HomeUpdater::HomeUpdater(const HomeCardTemplates& templates) : _homeEntryConstructor(templates) {}

void HomeUpdater::InitializeFeed(const DashboardPtr& dashboard) {
    // Clearing comes before the checks, so an absent dashboard leaves an empty feed instead of the
    // old cards.
    ClearFeed();
    if (!dashboard || !dashboard->Entries) return;
    for (const EntryPtr& entry : *dashboard->Entries) {
        if (!entry) continue;
        if (!entry->_id) {
            engine::Log::Warning("An entry without an id gets no card.");
            continue;
        }
        // An opened envelope or a shaken shake must not come back to be used again.
        if (!blacklist.IsAllowed(*entry)) continue;
        // Compares with the cards registered so far: once the first card of an _id is listed, a
        // later entry with the same _id makes no second one.
        if (CardsWithId(*entry->_id).empty()) _homeEntryConstructor.CreateEntry(entry);
    }
}

void HomeUpdater::UpdateFeed(
    const DashboardPtr& dashboard,
    const std::shared_ptr<Entities::Datas::FavoriteCompetitorLastResult>& favoriteLastResult) {
    if (dashboard && dashboard->Entries)
        for (const EntryPtr& entry : *dashboard->Entries)
            if (entry && blacklist.IsAllowed(*entry)) _homeEntryConstructor.UpdateEntry(entry);
    // The game-day controller is told even when the dashboard is absent or has no entries.
    if (auto* gameDay = GameDayController::Instance())
        gameDay->GameDayUpdate(dashboard, favoriteLastResult);
}

void HomeUpdater::ClearFeed() {
    // The list is moved out before any card is destroyed, so a card that calls back into the
    // updater while it goes finds an empty list and cannot disturb this loop.
    auto cards = std::move(Entries);
    Entries.clear();
    for (auto& card : cards)
        if (card) card->DestroyCard();
}

void HomeUpdater::AddNewEntry(FeedEntry& card) {
    if (CardsWithId(IdOf(card)).empty()) Entries.emplace_back(&card);
}

void HomeUpdater::DropDestroyed() {
    std::erase_if(Entries, [](const engine::Ref<FeedEntry>& card) { return !card; });
}

std::vector<FeedEntry*> HomeUpdater::CardsWithId(const std::string& id) {
    // References to destroyed cards turn empty. They are removed here because the loop below
    // dereferences each one without a test.
    DropDestroyed();
    std::vector<FeedEntry*> found;
    for (auto& card : Entries)
        if (IdOf(*card) == id) found.push_back(card.Get());
    return found;
}

// An _id shared by several cards gives null, the same as an unknown one, so no caller acts on an
// arbitrary card.
FeedEntry* HomeUpdater::GetEntry(const std::string& id) {
    auto found = CardsWithId(id);
    return found.size() == 1 ? found.front() : nullptr;
}

bool HomeUpdater::IsEntryAvailable(const std::string& id) {
    auto found = CardsWithId(id);
    if (found.size() == 1) return true;
    engine::Log::Warning("Exception on [ID: {}] - {}", id,
                         found.empty() ? "no card has this id" : "more than one card has this id");
    return false;
}

// Unlike GetEntry, this accepts several cards with the _id and answers for the first one listed.
bool HomeUpdater::IsEntryOpen(const std::string& id) {
    auto found = CardsWithId(id);
    return !found.empty() && found.front()->isOpen;
}

int HomeUpdater::TotalEntries() const {
    return static_cast<int>(GetEntries().size());
}

// Returns a separate list, so a caller's loop is not upset when Entries itself changes. Being
// const, it skips destroyed cards and leaves their removal to DropDestroyed.
std::vector<FeedEntry*> HomeUpdater::GetEntries() const {
    std::vector<FeedEntry*> live;
    for (const auto& card : Entries)
        if (card) live.push_back(card.Get());
    return live;
}

std::vector<FeedEntry*> HomeUpdater::GetEntriesOfType(EntryType type) const {
    std::vector<FeedEntry*> found;
    for (FeedEntry* card : GetEntries())
        if (card->FeedEntryType == type) found.push_back(card);
    return found;
}

int HomeUpdater::GetTotalEntriesByType(EntryType type) const {
    return static_cast<int>(GetEntriesOfType(type).size());
}

// ---- HomeScreenManager -------------------------------------------------------

void HomeScreenManager::OnCreated() {
    // The constructors read `templates` as the scene fills it, after this.
    updater_ = std::make_unique<HomeUpdater>(templates);
    // Registered only once the updater exists, since calls can arrive through Current() from here
    // on.
    HomeFeedCalls::SetCurrent(this);
}

void HomeScreenManager::OnDestroyed() {
    // Unregistered before the updater goes, so that nobody reaches a feed without one through
    // Current().
    HomeFeedCalls::Unregister(this);
    updater_.reset();
}

void HomeScreenManager::OnEnabled() {
    RefreshScreenMetrics();
}

// Valid only between OnCreated and OnDestroyed, as the pointer is not tested. AddNewFeedEntry,
// GetEntry and TotalUpdateableEntries test updater_ themselves and can be called outside that
// span.
HomeUpdater& HomeScreenManager::Updater() {
    return *updater_;
}

// The scroll view is searched for once and then kept; the search is repeated while nothing has
// been found or after the kept rect is destroyed.
ui::Rect* HomeScreenManager::ScrollRect() {
    if (!eventScrollRectTrans)
        if (auto* view = GetNode().FindInSubtree<ui::ScrollView>(true))
            eventScrollRectTrans = engine::Ref(ui::RectOf(view->GetNode()));
    return eventScrollRectTrans.Get();
}

void HomeScreenManager::RefreshScreenMetrics() {
    ui::Rect* view = ScrollRect();
    screenHeight = view ? view->Height() : 0;
    resolutionMultiplier = static_cast<float>(engine::Screen::Height()) / kReferenceScreenHeight;
}

float HomeScreenManager::WorldUnitsPerCanvasUnit() const {
    // The feed list's parent carries the canvas's scale to the world.
    const ui::Rect* content = eventListContent.Get();
    if (!content) return 1;
    const ui::Affine world = content->WorldTransform();
    const ui::Vec2 up = world.Apply({0, 1}), origin = world.Apply({0, 0});
    // The distance between the two mapped points is the content's full vertical scale, its own
    // local scale included. Dividing by the local scale leaves the parent's part: a distance of
    // 0.5 with a local scale of 2 gives 0.25. The small floor avoids a division by zero.
    const float scale = std::hypot(up.x - origin.x, up.y - origin.y) /
                        std::max(std::abs(content->localScale.Get().y), 1e-6f);
    // Callers divide by the result, so a collapsed scale is answered with 1.
    return scale > 1e-6f ? scale : 1;
}

// ---- The route ---------------------------------------------------------------

void HomeScreenManager::Enter(RouteArgs) {
    // Without this reset, the guard in Leave would turn the next departure into a no-op.
    leaving = false;
    if (ui::Group* group = homeCanvasGroup.Get()) {
        auto self = engine::Ref(this);
        ui::Tweens::Fade(*group, 1, kFade)
            .Replacing()
            .OnStart([self] {
                if (ui::Group* background = self ? self->Background.Get() : nullptr)
                    ui::Tweens::Fade(*background, 1, kFade).Replacing();
            })
            .OnComplete([self] {
                // The session is checked and input accepted only once the fade has finished, so
                // taps do not reach a half-shown home. Without a canvas group there is no fade and
                // none of these steps run.
                if (!self) return;
                self->SessionCheck();
                if (ui::Group* shown = self->homeCanvasGroup.Get()) shown->SetTakesInput(true);
                AppStatusManager::SetLoadingShown(false);
            });
    }
    CallOrLog(neighbours.showMenuBars, "show menu bars with");
    RefreshScreenMetrics();
    // Only a home that has not been built yet is built here. On later visits the cards are kept,
    // and the session check asks for a newer dashboard instead.
    if (!_initialized) DownloadEvents(nullptr);
    CallOrLog(neighbours.updateLeagueInfo, "reload the league strip with");
    if (auto* past = PastEventsController::Instance()) past->GetPastEntriesAndSetup();
}

void HomeScreenManager::SessionCheck() {
    if (!eventListContent) engine::Log::Info("Event list content is null???");
    if (Faces::Game().HasSessionToken()) {
        Faces::Game().UpdateDashboard();
        return;
    }
    engine::Log::Error("No token: Won't get Events");
    // Without a token the player is sent to the boot scene, if one is named; otherwise the home
    // stays as it is.
    if (!bootScene.empty()) GetRuntime().Scenes().LoadScene(bootScene);
}

void HomeScreenManager::OnLeaving() {
    for (FeedEntry* card : Updater().GetEntries()) card->OnExit();
    SetScreenFade(false);
}

void HomeScreenManager::Leave(std::function<void()> onLeave) {
    // A second call before the next Enter does nothing at all, and its onLeave is not run either.
    if (leaving) return;
    leaving = true;
    if (ui::Group* group = homeCanvasGroup.Get()) {
        auto self = engine::Ref(this);
        // Input is refused as soon as the fade out starts, the reverse of Enter, where it is
        // accepted only at the end.
        ui::Tweens::Fade(*group, 0, kLeaveFade).Replacing().OnStart([self] {
            if (ui::Group* hidden = self ? self->homeCanvasGroup.Get() : nullptr)
                hidden->SetTakesInput(false);
        });
    }
    CallOrLog(neighbours.hideMenuBars, "hide menu bars with");
    if (ui::Group* background = Background.Get())
        ui::Tweens::Fade(*background, 0, kFade).Replacing();
    for (ui::Group* popup : {ShowPublicLeaguesPopup.Get(), MoreOptionsPopup.Get()}) {
        // A popup that is already transparent needs no fade. One that is showing keeps blocking
        // input until its fade completes.
        if (!popup || popup->alpha <= 0) continue;
        ui::Tweens::Fade(*popup, 0, kFade).Replacing().OnComplete([kept = engine::Ref(popup)] {
            if (kept) kept->blocksInput = false;
        });
    }
    if (ticketReceiptCanvas) ticketReceiptCanvas->SetActive(false);
    // Runs at once, while the fades are still in progress, so the caller must not take it as a
    // sign that the home is hidden.
    if (onLeave) onLeave();
}

bool HomeScreenManager::IsVisible() const {
    const ui::Group* group = homeCanvasGroup.Get();
    return group && group->alpha > 0;
}

// ---- Building and updating the feed --------------------------------------------

void HomeScreenManager::SortForFeed(std::vector<FeedEntry::EntryPtr>& entries) {
    auto campaign = [](const FeedEntry::EntryPtr& e) { return e && e->CampaignPosition; };
    // Entries without a campaign position go first by date, oldest first, and campaign entries
    // follow by position. Campaign 2, day 5, an absent entry, campaign 1, day 3 becomes day 3, day
    // 5, absent, campaign 1, campaign 2. Stable sorting keeps equal entries in their incoming
    // order.
    auto firstCampaign = std::stable_partition(entries.begin(), entries.end(),
                                               [&](const auto& e) { return !campaign(e); });
    std::stable_sort(entries.begin(), firstCampaign, [](const auto& a, const auto& b) {
        // Absent entries sort after the dated ones and count as equal to each other, which keeps
        // the ordering consistent, as stable_sort requires.
        if (!a || !b) return static_cast<bool>(a) && !b;
        return a->Date.Ticks() < b->Date.Ticks();
    });
    std::stable_sort(firstCampaign, entries.end(), [](const auto& a, const auto& b) {
        return *a->CampaignPosition < *b->CampaignPosition;
    });
}

void HomeScreenManager::DownloadEvents(std::function<void()> cb) {
    if (loadingRing) loadingRing->SetActive(true);
    StartRoutine("SetupEvents", SetupEvents(DashboardManager::CurrentDashboard(), std::move(cb)));
}

// Both parameters are taken by value because the routine is suspended below, and references to the
// caller's objects could dangle by the time it resumes.
engine::Routine HomeScreenManager::SetupEvents(DashboardPtr dashboard, std::function<void()> done) {
    // The game's held dashboard takes precedence over the one passed in, which serves only when
    // none is held.
    if (DashboardPtr held = Faces::Game().HeldDashboard()) dashboard = std::move(held);
    // The held dashboard keeps the feed's order from now on.
    if (dashboard && dashboard->Entries) SortForFeed(*dashboard->Entries);
    Updater().InitializeFeed(dashboard);
    // The ring, the empty-home check and `done` wait for the end of the frame in which the cards
    // were made, so they run after the cards' creation and not in the middle of it.
    co_await engine::Wait::EndOfFrame();
    if (loadingRing) loadingRing->SetActive(false);
    CheckIfHomeHasNoEvents();
    if (neighbours.setupNotifications) neighbours.setupNotifications(*this);
    _initialized = true;
    cleared_ = false;
    if (done) done();
}

void HomeScreenManager::CheckIfHomeHasNoEvents() {
    auto prefs = engine::Preferences::Current();
    // Leagues are suggested only when the home is empty and the concierge key is stored; the key's
    // presence counts, not its value.
    if (!Updater().IsHomeEmpty() || !prefs || !prefs->HasKey(kHomeConciergeKey)) return;
    CallOrLog(neighbours.suggestLeagues, "suggest leagues with");
}

void HomeScreenManager::UpdateEntries(DashboardPtr dash, FavoritePtr favoriteLastResult) {
    // Read at the time of the request. If it is 3 here and ClearHome raises it to 4 before the
    // posted call runs, the update is dropped, even when the feed has been rebuilt meanwhile and
    // IsFeedBuilt alone would let it through.
    unsigned clearsWhenQueued = clears_.load();
    GetRuntime().Dispatch().Post([self = engine::Ref(this), dash = std::move(dash),
                                  favorite = std::move(favoriteLastResult), clearsWhenQueued] {
        // The screen may be destroyed while the call waits, so both it and its updater are tested
        // again.
        if (!self || !self->updater_) return;
        // A feed cleared since (or not built yet) has no cards to update, and
        // the constructors' fallbacks would take that for a stale feed.
        if (self->clears_.load() != clearsWhenQueued || !self->IsFeedBuilt()) return;
        self->Updater().UpdateFeed(dash, favorite);
    });
}

void HomeScreenManager::ClearHome() {
    // Raised before the cards go, so that updates already queued for them are recognised as
    // outdated.
    ++clears_;
    cleared_ = true;
    Updater().ClearFeed();
}

int HomeScreenManager::TotalUpdateableEntries() const {
    return updater_ ? updater_->TotalEntries() : 0;
}

bool HomeScreenManager::DoesEntryExist(const std::string& id) {
    return Updater().IsEntryAvailable(id);
}

void HomeScreenManager::AddNewFeedEntry(FeedEntry& card) {
    if (updater_) updater_->AddNewEntry(card);
}

FeedEntry* HomeScreenManager::GetEntry(const std::string& id) {
    return updater_ ? updater_->GetEntry(id) : nullptr;
}

bool HomeScreenManager::IsEntryOpen(const std::string& id, Entities::Enums::EntryType) {
    return Updater().IsEntryOpen(id);
}

// ---- Open cards ----------------------------------------------------------------

void HomeScreenManager::CheckAndCloseOpenedEntries(const std::string& entryToIgnoreID,
                                                   bool isFromEnlargeShrink) {
    // A call that does not come from an enlarge or shrink ends here once an open card was closed.
    // The id plays no part in the closing; it only picks the card to scroll to when this step is
    // passed.
    if (!isFromEnlargeShrink && CloseFirstOpenCard()) return;
    EventFocus(entryToIgnoreID, isFromEnlargeShrink);
}

void HomeScreenManager::EventFocus(const std::string& eventToFocusID, bool) {
    FeedEntry* card = Updater().GetEntry(eventToFocusID);
    ui::Rect* view = ScrollRect();
    if (!card || !view || !eventListContent) return;
    RefreshScreenMetrics();
    // Every position in canvas units, the content's own units, at any window size.
    const float perUnit = WorldUnitsPerCanvasUnit();
    const ui::Bounds viewRect = view->WorldRect();
    const float y = (viewRect.y + viewRect.height * 0.5f) / perUnit;
    const float bottom = card->GetBottomPosition(false) / perUnit;
    const float top = ui::RectOf(card->GetNode()).WorldPosition().y / perUnit + kFocusTopMargin;
    const float half = screenHeight * 0.5f;
    // World y grows upwards, so y - half and y + half are the view's lower and upper edges. With y
    // 1000 and half 400 the view spans 600 to 1400: a card bottom at 550 moves the content up by
    // 50, and a top at 1450 moves it down by 50.
    if (bottom < y - half) ScrollContentBy(y - half - bottom);
    if (top > y + half) ScrollContentBy(-(top - (y + half)));
}

void HomeScreenManager::ScrollContentBy(float delta) {
    ui::Rect* content = eventListContent.Get();
    if (!content) return;
    // Shared by both callbacks: OnStart stores the content's offset and each step adds the
    // distance moved so far. An offset of 200 with 25 moved gives 225. The content is held by
    // reference because it can be destroyed during the delay.
    auto from = std::make_shared<float>(0);
    engine::Ref<ui::Rect> target(content);
    ui::Tween::Float(0, delta, kFocusDuration,
                     [target, from](float moved) {
                         if (ui::Rect* rect = target.Get())
                             rect->anchorOffset = {rect->anchorOffset.Get().x, *from + moved};
                     })
        .Target(*content)
        .Delay(kFocusDelay)
        // From where the content is when the scroll starts, not when it was asked for.
        .OnStart([target, from] {
            if (ui::Rect* rect = target.Get()) *from = rect->anchorOffset.Get().y;
        });
}

void HomeScreenManager::CloseOpenedEntriesFromPageChange() {
    CloseFirstOpenCard();
}

bool HomeScreenManager::CloseFirstOpenCard() {
    for (FeedEntry* card : Updater().GetEntries())
        if (card->isOpen) {
            // Closing goes through the card's own click handler, as a tap would. The loop ends
            // right after it, so no further card pointer is used once the handler has run.
            card->OnClick();
            return true;
        }
    return false;
}

// Takes the first card with the id, so it still works where GetEntry would answer null for a
// repeated one.
void HomeScreenManager::SetEntryAsEdit(const std::string& id) {
    for (FeedEntry* card : Updater().GetEntries())
        if (IdOf(*card) == id) {
            card->SetEditMode();
            return;
        }
}

void HomeScreenManager::SetAllEntriesStatus(bool status) {
    for (FeedEntry* card : Updater().GetEntries()) card->SetEntryStatus(status);
}

void HomeScreenManager::SetScreenFade(bool fadeStatus) {
    ui::Image* fade = ContentScrollFade.Get();
    if (!fade) return;
    if (fadeStatus) {
        // An inactive node draws nothing, so it is switched on before fading in, and switched off
        // only after the fade out has completed.
        fade->GetNode().SetActive(true);
        ui::Tweens::Fade(*fade, 0.5f, kFade).Replacing();
        return;
    }
    ui::Tweens::Fade(*fade, 0, kFade).Replacing().OnComplete([kept = engine::Ref(fade)] {
        if (kept) kept->GetNode().SetActive(false);
    });
}

void HomeScreenManager::LoadHomeLogo(const std::string& url) {
    if (ImageLoader* logo = homeCenterLogo.Get()) logo->LoadImage(url);
}

// ---- The ticket statement --------------------------------------------------------

void HomeScreenManager::ToggleEnergyReceipt() {
    engine::Node* panel = ticketReceiptCanvas.Get();
    if (!panel) return;
    panel->SetActive(!panel->ActiveSelf());
    SetTerm(currentBalanceTickets, "(TicketReceipt)Updating");
    // Closing the panel stops here; only opening it requests the statement.
    if (!panel->ActiveSelf()) return;
    auto self = engine::Ref(this);
    StartRoutine("GetEnergyReceipt",
                 Gateway::EnergyReceiptGateway::GetEnergyReceipt(
                     [self](Json::List<Json::Ptr<Entities::EnergyReceiptItem>> items) {
                         if (!self) return;
                         std::vector<std::shared_ptr<Entities::EnergyReceiptItem>> rows;
                         // An absent list is treated as an empty one, so the statement is still
                         // shown, with a balance of 0.
                         if (items) rows = std::move(*items);
                         self->ShowStatement(std::move(rows));
                     },
                     [](std::string error) { engine::Log::Error(error); }));
}

void HomeScreenManager::ShowStatement(
    std::vector<std::shared_ptr<Entities::EnergyReceiptItem>> items) {
    // Absent items are dropped first, because the row count, the content height and the balance
    // below all rely on the list holding real items only.
    std::erase(items, nullptr);
    ui::Rect* list = ticketReceiptScrollContent.Get();
    if (list && !ticketReceiptItem) engine::Log::Error("No ticket statement row template.");
    if (list && ticketReceiptItem) {
        engine::Node& rows = list->GetNode();
        for (std::size_t i = 0; i < rows.ChildCount(); ++i) rows.Child(i).Destroy();
        float rowHeight = 0;
        for (const auto& item : items) {
            engine::Node& row = engine::Instantiate(ticketReceiptItem, list->GetNode());
            // The height is measured on the first row and used for all: the layout's preferred
            // height if it is positive, otherwise the height of the row's rect.
            if (rowHeight == 0) {
                auto* element = row.GetComponent<ui::LayoutElement>();
                rowHeight = element && element->preferredHeight > 0
                                ? static_cast<float>(element->preferredHeight)
                                : ui::RectOf(row).Height();
            }
            if (neighbours.setupEnergyItem) neighbours.setupEnergyItem(row, item);
        }
        auto* layout = list->GetNode().GetComponent<ui::VerticalLayout>();
        const float spacing = layout ? static_cast<float>(layout->spacing) : 0;
        const auto n = static_cast<float>(items.size());
        // Each row brings its height and one spacing: 5 rows of 80 with a spacing of 10 give 450.
        // The width part is kept as it was.
        list->extraSize = {list->extraSize.Get().x, n * rowHeight + n * spacing};
    }
    // Counts the items received, even when a missing list or template meant that no rows were
    // made.
    statementRows_ = static_cast<int>(items.size());
    if (ui::ScrollView* scroll = energyScrollRect.Get()) scroll->SetVerticalNormalizedPosition(0);
    // The balance is the last item's AmountTotal, so it depends on the order in which the items
    // arrive. It replaces the "Updating" text set when the panel was toggled.
    if (ui::Text* balance = currentBalanceTickets.Get())
        balance->SetText(std::to_string(items.empty() ? 0 : items.back()->AmountTotal));
    CallOrLog(neighbours.setPlayerResources, "refresh the currencies with");
    SetTerm(ticketExtractText, "(TicketReceipt)TicketExtract");
    SetTerm(acumulatedText, "(TicketReceipt)Acumulated");
    SetTerm(currentBalanceText, "(TicketReceipt)CurrentTickets");
}

int HomeScreenManager::StatementRows() const {
    return statementRows_;
}

}  // namespace Vornak
