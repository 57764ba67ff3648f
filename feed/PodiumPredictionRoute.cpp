/*
 * Carries one podium guess from screen entry to server reply. Enter turns away a missing, started
 * or non-podium event; the controller then stores the event, fills the header, competitor list and
 * places, and fades the screen in. The count of filled places drives the submit button. A submit
 * builds a record from the places and sends it, and the reply is queued on the dispatcher, where
 * HandleReply shows a popup or keeps the guess and rebuilds the home feed. guessInFlight_ limits
 * the controller to one guess at a time, and the shared ReplyBox lets a reply come late without
 * reaching a destroyed screen.
 */
#include "feed/PodiumPredictionRoute.h"

#include <chrono>
#include <utility>

#include "backend/connect/GuessConnect.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Tweens.h"
#include "feed/FeedEntry.h"
#include "feed/HomeScreenManager.h"
#include "feed/NewEventEntry.h"
#include "feed/SentGuess.h"
#include "shell/core/ArgumentException.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/Faces.h"
#include "shell/core/RouterManager.h"
#include "shell/services/AppStatusManager.h"
#include "shell/services/AudioSingleton.h"
#include "shell/services/CommonPopups.h"
#include "shell/services/ErrorLogger.h"
#include "shell/services/LanguageManager.h"
#include "shell/services/PopupEventManager.h"

namespace Vornak {

namespace ui = engine::ui;
using Entities::Answers::PlayerAnswers;
using Entities::Entries::EventEntry;
using Entities::Enums::GoalType;

namespace {

void GoBack() {
    if (RouterManager* router = RouterManager::Instance())
        router->GoBack();
    else
        engine::Log::Warning("No router in the scene: the podium screen cannot go back.");
}

void SetPopupEvent(PopupEvents event) {
    if (PopupEventManager* events = PopupEventManager::Instance()) events->SetCurrentEvent(event);
}

void HideLoading() {
    if (auto* status = AppStatusManager::Instance()) status->HideStatus(AppStatusType::Loading);
}

// A missing dashboard, player or session gives an empty token, not a failure.
std::string TokenOf(const std::shared_ptr<Entities::Dashboard>& dashboard) {
    return dashboard && dashboard->Player ? dashboard->Player->TokenSession.value_or("") : "";
}

// Looks at the first goal alone: a podium goal in second place does not make the event a podium.
bool IsPodium(const EventEntry& entry) {
    return entry.Goals && !entry.Goals->empty() && entry.Goals->front() &&
           entry.Goals->front()->GoalType == GoalType::Podium;
}

// The held dashboard's record of that event, when it is another object than
// the one the screen was given: the rebuilt feed reads the held one.
std::shared_ptr<EventEntry> HeldEvent(const Json::Text& id) {
    auto held = Faces::Game().HeldDashboard();
    if (!held || !held->Entries || !id) return nullptr;
    // The first entry with the id settles the search: if it is not an EventEntry, the cast gives
    // null and later entries are not tried.
    for (const auto& entry : *held->Entries)
        if (entry && entry->_id == id) return std::dynamic_pointer_cast<EventEntry>(entry);
    return nullptr;
}

}  // namespace

// ---- The look -----------------------------------------------------------------------

void PodiumPredictionRenderer::OnStarted() {
    if (PodiumPlayerSelector* places = PodiumPlayerSelector::Instance()) {
        // The handler can outlive this renderer, so it holds a Ref and tests it on each count.
        engine::Ref<PodiumPredictionRenderer> self(this);
        places->CurrentCompetitorsTotal().Add([self](int total) {
            if (self) self->SetSubmitInteraction(total);
        });
    }
}

void PodiumPredictionRenderer::LoadCompetitionInformation(const EventEntry& entry) {
    if (ui::Text* name = _competitionName.Get())
        name->SetText(LanguageManager::GetTranslationFrom(&entry, "NameKey"));
    if (ui::Text* location = _competitionLocation.Get())
        location->SetText(LanguageManager::GetTranslationFrom(&entry, "LocationKey"));
}

void PodiumPredictionRenderer::ShowPredictionScreen() {
    ui::Group* canvas = _mainCanvas.Get();
    if (!canvas) return;
    engine::Ref<ui::Group> kept(canvas);
    // Input is turned on when the fade ends. The canvas may be gone by then, hence the Ref and its
    // test.
    ui::Tweens::Fade(*canvas, 1, kFadeSeconds).Replacing().OnComplete([kept] {
        if (kept) kept->SetTakesInput(true);
    });
}

void PodiumPredictionRenderer::HidePreditionScreen(std::function<void()> onExit) {
    // Runs before the canvas test and does not wait for the fade, so the caller's clean-up happens
    // even without a canvas.
    if (onExit) onExit();
    ui::Group* canvas = _mainCanvas.Get();
    if (!canvas) return;
    engine::Ref<ui::Group> kept(canvas);
    ui::Tweens::Fade(*canvas, 0, kFadeSeconds).Replacing().OnComplete([kept] {
        if (kept) kept->SetTakesInput(false);
    });
}

void PodiumPredictionRenderer::SetSubmitInteraction(int totalCompetitors) {
    // A podium needs three places: a total of 2 gives the inactive colour and no taps, a total of
    // 3 the active colour and, once the tween ends, taps.
    const bool filled = totalCompetitors > 2;
    const ui::Color color = filled ? _activeColor : _inactiveColor;
    // Not until the colour has changed: a half-lit button takes no tap.
    if (ui::Button* submit = Submit.Get(); submit && !filled) submit->interactable = false;
    engine::Ref<PodiumPredictionRenderer> self(this);
    auto done = [self, filled] {
        if (self && self->Submit) self->Submit->interactable = filled;
    };
    ui::Image* overlay = _overlay.Get();
    // Without an overlay no tween would ever finish, so the button's state is set at once.
    if (!overlay) {
        done();
        return;
    }
    ui::Tweens::Color(*overlay, color, kColorSeconds)
        .Replacing()
        .OnStart([self, color] {
            if (self && self->_overlayArrow)
                ui::Tweens::Color(*self->_overlayArrow, color, kColorSeconds).Replacing();
        })
        .OnComplete(done);
}

// ---- The logic ----------------------------------------------------------------------

void PodiumPredictionController::OnCreated() {
    // Made here so that it exists before a guess can be sent; PostReply drops a reply that finds
    // no box.
    replyBox_ = std::make_shared<ReplyBox>();
    replyBox_->dispatcher = &GetRuntime().Dispatch();
}

void PodiumPredictionController::OnDestroyed() {
    if (replyBox_) {
        // PostReply holds the same mutex while it tests and uses the dispatcher, so this waits for
        // a post under way, and replies after it find null and are dropped.
        std::lock_guard lock(replyBox_->mutex);
        replyBox_->dispatcher = nullptr;
    }
    if (guessInFlight_) {
        engine::Log::Warning(
            "The podium screen went before its guess's reply; the reply is dropped.");
        // HandleReply will not run for this controller any more, so the loading status that
        // SubmitPrediction showed must be taken down here.
        HideLoading();
    }
}

// The entry must not be null: it is dereferenced on the next line. Enter checks that before it
// calls.
void PodiumPredictionController::Initialize(EventPtr entry) {
    _eventEntry = std::move(entry);
    // One odds object serves both the competitor list and the places, built anew for each event.
    _podiumOdds = std::make_shared<PodiumOdds>(_eventEntry->OddsV2);
    if (PodiumPredictionRenderer* renderer = _renderer.Get()) {
        renderer->LoadCompetitionInformation(*_eventEntry);
        renderer->ShowPredictionScreen();
    }
    SetCurrentPopupEvent();
    if (PodiumCompetitorController* list = _competitorController.Get()) {
        // An event without competitors gives the list an empty vector.
        list->Initialize(_eventEntry->Competitors
                             ? *_eventEntry->Competitors
                             : std::vector<std::shared_ptr<Entities::Competitor>>{});
        list->LoadOdds(*_podiumOdds);
    }
    if (PodiumPlayerSelector* places = _playerSelector.Get())
        places->LoadAnswers(_eventEntry, _podiumOdds);
}

void PodiumPredictionController::SetCurrentPopupEvent() {
    // The manager keeps the previous event itself.
    SetPopupEvent(PopupEvents::PredictionMenu);
}

// Builds a fresh record at each call from the places as they stand. A missing event or dashboard
// leaves that id empty, and a missing selector leaves the answers unset.
PodiumPredictionController::AnswersPtr PodiumPredictionController::GetPlayerPrediction() const {
    auto record = std::make_shared<PlayerAnswers>();
    if (PodiumPlayerSelector* places = _playerSelector.Get())
        record->Answers = places->GetPlayersAnswer();
    record->EventId = _eventEntry ? _eventEntry->_id : Json::Text();
    auto current = DashboardManager::CurrentDashboard();
    record->DashboardId = current ? current->_id : Json::Text();
    return record;
}

void PodiumPredictionController::SubmitPrediction() {
    // A second tap before the reply does nothing, so one guess cannot be sent twice.
    if (guessInFlight_ || !_eventEntry) return;
    if (FeedEntry::IsOffline()) {
        CommonPopups::ShowOffline();
        return;
    }
    const Entities::Sport* sport =
        _eventEntry->Tournament ? _eventEntry->Tournament->Sport.get() : nullptr;
    if (auto* status = AppStatusManager::Instance())
        status->ShowStatus(AppStatusType::Loading, sport);
    // The same record goes into the request and, through the callback, to KeepSentGuess, so what
    // is kept locally is what was sent.
    AnswersPtr record = GetPlayerPrediction();
    // Set before the call, so that a quick reply finds it set and HandleReply's clearing comes
    // last.
    guessInFlight_ = true;
    // Weak, so a pending request does not keep the box alive; once the controller is gone, lock()
    // gives null and PostReply returns.
    std::weak_ptr<ReplyBox> box = replyBox_;
    engine::Ref<PodiumPredictionController> self(this);
    Connect::GuessConnect::Guess(record, TokenOf(Faces::Game().HeldDashboard()),
                                 [box, self, record](std::string reply) {
                                     PostReply(box.lock(), self, std::move(reply), record);
                                 });
    if (auto* audio = AudioSingleton::Instance()) audio->PlayClip("click");
}

void PodiumPredictionController::MakeGuessCallback(std::string reply, AnswersPtr record) {
    PostReply(replyBox_, engine::Ref<PodiumPredictionController>(this), std::move(reply),
              std::move(record));
}

void PodiumPredictionController::PostReply(const std::shared_ptr<ReplyBox>& box,
                                           engine::Ref<PodiumPredictionController> self,
                                           std::string reply, AnswersPtr record) {
    if (!box) return;
    // Held over both the test and the post, so OnDestroyed cannot clear the dispatcher between
    // them. The controller itself is looked up only inside the queued work, on the main thread.
    std::lock_guard lock(box->mutex);
    if (!box->dispatcher) return;
    box->dispatcher->Post([self, reply = std::move(reply), record = std::move(record)] {
        if (PodiumPredictionController* controller = self.Get())
            controller->HandleReply(reply, record);
    });
}

void PodiumPredictionController::HandleReply(const std::string& reply, const AnswersPtr& record) {
    // Cleared before the branches, so after a failure the player can submit again.
    guessInFlight_ = false;
    const std::string eventId = _eventEntry ? _eventEntry->_id.value_or("") : "";
    engine::Log::Info("The podium guess on " + eventId + " got the reply \"" + reply + "\"");
    // The match is on the exact text. This case has its own popup, whose button leaves the screen;
    // an empty reply is the success case further down.
    if (reply == kEventStarted) {
        HideLoading();
        ShowEventStartedPopup();
        return;
    }
    // Any other text, a refused connection's included, is a failure.
    if (!reply.empty()) {
        HideLoading();
        CommonPopups::Show({.isErrorPopup = true});
        if (auto* logger = ErrorLogger::Instance())
            logger->AddErrorToLog(reply, "Guess");
        else
            engine::Log::Warning("No error log: the Guess error was not kept.");
        return;
    }
    // The rebuilt feed reads the held dashboard: the guess must be there first.
    KeepSentGuess(record);
    // Own hold on the event, so the steps after GoBack do not depend on what leaving the screen
    // does to the member.
    EventPtr event = _eventEntry;
    GoBack();
    if (event) {
        // The flag goes on the screen's event and on the held dashboard's copy if that is another
        // object, and before the home rebuild, which reads the held one.
        event->AwaitingAnswerConfirmationFromServer = true;
        if (auto held = HeldEvent(event->_id); held && held != event)
            held->AwaitingAnswerConfirmationFromServer = true;
    }
    Faces::Game().ClearAndUpdateHome();
    if (event) Faces::Ticker().QueueEnergyAnimation(event->LightningEnergy);
    // Comes after the rebuild, so that it applies to the new feed's entry and not to one about to
    // be cleared.
    if (HomeScreenManager* home = HomeScreenManager::Instance()) home->SetEntryAsEdit(eventId);
    HideLoading();
}

void PodiumPredictionController::ShowEventStartedPopup() {
    PopupRequest request;
    request.header = LanguageManager::GetTranslation("expiredEventHeader");
    request.body = LanguageManager::GetTranslation("expiredEventBody");
    request.yesAction = [] { GoBack(); };
    // Leaves the popup's own button as the way on, and that button goes back.
    request.cantClickOutside = true;
    CommonPopups::Show(std::move(request));
}

void PodiumPredictionController::Exit(std::function<void()> onLeave) {
    // The caller's onLeave runs first, then the list and the places are emptied. The renderer
    // calls this at once, not after its fade, so the captured this is still valid.
    auto clear = [this, onLeave = std::move(onLeave)] {
        if (onLeave) onLeave();
        if (PodiumCompetitorController* list = _competitorController.Get())
            list->ClearCompetitors();
        if (PodiumPlayerSelector* places = _playerSelector.Get()) places->ClearAnswers();
    };
    if (PodiumPredictionRenderer* renderer = _renderer.Get())
        renderer->HidePreditionScreen(std::move(clear));
    else
        clear();
}

// ---- The route ----------------------------------------------------------------------

void PodiumPredictionRoute::Enter(RouteArgs obj) {
    auto parameters = RequireParameters<PodiumPredictionParameters>(obj, "not correct type");
    const auto& entry = parameters->eventEntry;
    if (!entry) {
        engine::Log::Error("The podium screen was given no event; going back.");
        GoBack();
        return;
    }
    // The clock is cut to whole milliseconds, the unit FromUnixMilliseconds takes: 1.2345 s after
    // the epoch becomes 1234.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        GetRuntime().UtcNow().time_since_epoch());
    const auto now = Json::DateTime::FromUnixMilliseconds(ms.count(), Json::DateTimeKind::Utc);
    if (NewEventEntry::HasStarted(entry->Date, now)) {
        engine::Log::Info("The podium event " + entry->_id.value_or("") +
                          " has started; going back.");
        GoBack();
        return;
    }
    if (!IsPodium(*entry)) {
        engine::Log::Warning("The event " + entry->_id.value_or("") +
                             " is not a podium; going back.");
        GoBack();
        return;
    }
    if (PodiumPredictionController* controller = _controller.Get())
        controller->Initialize(entry);
    else
        engine::Log::Error("The podium screen has no controller.");
}

void PodiumPredictionRoute::OnLeaving() {
    // Undoes the PredictionMenu event that Initialize set.
    SetPopupEvent(PopupEvents::NoEvent);
}

void PodiumPredictionRoute::Leave(std::function<void()> onLeave) {
    // A given onLeave runs on either path: through Exit when there is a controller, directly when
    // there is none.
    if (PodiumPredictionController* controller = _controller.Get())
        controller->Exit(std::move(onLeave));
    else if (onLeave)
        onLeave();
}

}  // namespace Vornak
