/*
 * Decides who may verify a result, compares a verifier's two entries and builds the report, then
 * animates the popup and sends what was entered. An opening stores the event and settles the
 * verifier question; a confirm entry fades out, swaps the two sides and fades back in. A sent
 * report blocks input until its reply has travelled from the request's thread, through the
 * mutex-guarded box and the dispatcher, to HandleReply. The dispatcher must be attached before a
 * send, because a reply that finds none is dropped.
 */
#include "prediction/ResultReportPopup.h"

#include <algorithm>
#include <utility>

#include "backend/connect/EventConnect.h"
#include "engine/AsciiCase.h"
#include "engine/Log.h"
#include "engine/media/Sprite.h"
#include "engine/net/Reachability.h"
#include "engine/ui/Ease.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Tweens.h"
#include "shell/core/Faces.h"
#include "shell/services/CommonPopups.h"
#include "shell/services/ErrorLogger.h"
#include "shell/services/GeneralPopupSingleton.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace ui = engine::ui;
using Entities::Answers::PlayerAnswers;
using Entities::Enums::GoalType;

namespace ResultReport {

// Anything absent means no: a null dashboard, no list of allowed tournaments, or an event whose
// tournament or its id is missing.
bool IsVerifier(const Entities::Dashboard* dashboard, const EventEntry& eve) {
    if (!dashboard || !dashboard->TournamentsAllowedForCheckingIds || !eve.Tournament ||
        !eve.Tournament->_id)
        return false;
    const auto& allowed = *dashboard->TournamentsAllowedForCheckingIds;
    return std::any_of(allowed.begin(), allowed.end(),
                       [&](const Json::Text& id) { return id && *id == *eve.Tournament->_id; });
}

bool IsDecision(const std::string& value) {
    return engine::EqualsIgnoringAsciiCase(value, "decision");
}

// Indexes count null goals too, so they stay valid for eve.Goals. For option, main, main, option,
// option the result is main = 1 and options = {0, 3}: the second main goal is passed over and the
// fifth goal exceeds the limit of two.
GoalRoles FindGoalRoles(const EventEntry& eve) {
    GoalRoles roles;
    if (!eve.Goals) return roles;
    for (std::size_t i = 0; i < eve.Goals->size(); ++i) {
        const auto& goal = (*eve.Goals)[i];
        if (!goal) continue;
        if (goal->IsMain) {
            if (!roles.main) roles.main = i;
        } else if (goal->GoalType == GoalType::Option && roles.options.size() < 2) {
            roles.options.push_back(i);
        }
    }
    return roles;
}

// A side out of range, a null competitor and a competitor without an id all give "", the same
// value a WinnerEntry uses for the draw.
std::string CompetitorIdAt(const EventEntry& eve, std::size_t side) {
    if (!eve.Competitors || side >= eve.Competitors->size() || !(*eve.Competitors)[side]) return "";
    return (*eve.Competitors)[side]->_id.value_or("");
}

// The order of the tests matters. Different winners conflict whatever the options say, and a
// shared draw agrees before the options are looked at, so values left in the pickers cannot spoil
// it. Two entries for "A" with options {"2", ""} and {"3", ""} conflict when hasOptions is true
// and agree when it is false.
Verdict CompareWinnerEntries(const WinnerEntry& first, const WinnerEntry& confirm,
                             bool hasOptions) {
    if (first.winnerId != confirm.winnerId) return {false, "CONFLICT BY SIMPLE"};
    if (confirm.winnerId.empty()) return {true, "RESULTADO VERIFICADO, EM EMPATE!"};
    if (!hasOptions) return {true, "RESULTADO VERIFICADO, SEM OPÇÕES!"};
    if (first.options == confirm.options) return {true, "RESULTADO VERIFICADO, COM OPÇÕES!"};
    return {false, "CONFLICT BY OPTION"};
}

// Takes over the answers. Without a dashboard the report still carries the event's id and the
// answers, but no dashboard id, push id or player name is filled in.
std::shared_ptr<PlayerAnswers> NewReport(
    const Entities::Dashboard* dashboard, const EventEntry& eve,
    std::vector<std::shared_ptr<Entities::Abstraction::Answer>> answers) {
    auto report = std::make_shared<PlayerAnswers>();
    report->Answers = std::move(answers);
    report->EventId = eve._id;
    if (dashboard) {
        report->DashboardId = dashboard->_id;
        if (dashboard->Player) {
            const auto& push = dashboard->Player->OneSignalAppId;
            if (push && !push->empty()) report->OneSignalAppId = push;
            report->PlayerName = dashboard->Player->Name;
        }
    }
    return report;
}

}  // namespace ResultReport

namespace {

// With no texture the sprite is cleared and the image switched off, so a picture from an earlier
// opening does not stay on screen.
void SetPicture(ui::Image* image, const std::shared_ptr<engine::Texture>& texture) {
    if (!image) return;
    image->sprite = texture ? engine::Sprite::Create(texture) : nullptr;
    image->SetEnabled(texture != nullptr);
}

// Name stands in only when Alias is missing; an Alias that is present but empty is shown as empty.
std::string AliasOf(const Entities::Entries::EventEntry& eve, std::size_t side) {
    if (!eve.Competitors || side >= eve.Competitors->size() || !(*eve.Competitors)[side]) return "";
    const auto& c = *(*eve.Competitors)[side];
    return ui::TextFormat::ToUpperInvariant(c.Alias.value_or(c.Name.value_or("")));
}

void SetText(ui::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

// A request still under way may hold the box a little longer than the popup, so the dispatcher is
// taken out of it here and the reply finds nowhere to go.
ResultReportPopup::~ResultReportPopup() {
    DetachDispatcher();
}

void ResultReportPopup::AttachDispatcher(engine::Dispatcher& dispatcher) {
    std::lock_guard lock(box_->mutex);
    box_->dispatcher = &dispatcher;
}

// Replies post while holding the same mutex, so once this returns no request thread is still using
// the dispatcher through this box.
void ResultReportPopup::DetachDispatcher() {
    std::lock_guard lock(box_->mutex);
    box_->dispatcher = nullptr;
}

void ResultReportPopup::BeginOpening(EventPtr eve, TexturePtr leftImage, TexturePtr rightImage) {
    PopupNode().SetActive(true);
    if (ui::Rect* rect = popupTransform.Get()) {
        // The scale is set outright first, so each opening grows from kClosedScale even if the
        // last one left the popup at another size.
        rect->localScale = {kClosedScale, kClosedScale, 1};
        ui::Tweens::Scale(*rect, 1.f, kOpenSeconds).Ease(ui::Ease::OutBack).Replacing();
    }
    if (ui::Group* group = popupGroup.Get()) {
        // Taps are ignored until the fade has finished. The completion holds a Ref and tests it,
        // since the group may be gone by then.
        group->SetTakesInput(false);
        ui::Tweens::Fade(*group, 1, kOpenSeconds).Replacing().OnComplete([g = engine::Ref(group)] {
            if (g) g->SetTakesInput(true);
        });
    }
    currentEvent = std::move(eve);
    currentLeftImage = std::move(leftImage);
    currentRightImage = std::move(rightImage);
    ShowSides(false);
    SetText(instructionText.Get(), LanguageManager::GetTranslation("FinalResult"));
    // Needs currentEvent, so it comes after the event is stored; a null event makes the player no
    // verifier. The send label below depends on the answer.
    isVerifier = currentEvent &&
                 ResultReport::IsVerifier(Faces::Game().HeldDashboard().get(), *currentEvent);
    SetText(sendButtonText.Get(), LanguageManager::GetTranslation(isVerifier ? "Verify" : "Send"));
    SetSendInteractable(false);
    if (loadingRing) loadingRing->SetActive(false);
}

// Names and pictures cross together: when swapped, the left side shows competitor 1 with
// currentRightImage. The stored event and textures keep their order, so a pick made on a swapped
// screen has to be mapped back.
void ResultReportPopup::ShowSides(bool swapped) {
    if (!currentEvent) return;
    SetText(leftNameText.Get(), AliasOf(*currentEvent, swapped ? 1 : 0));
    SetText(rightNameText.Get(), AliasOf(*currentEvent, swapped ? 0 : 1));
    SetPicture(leftPicture.Get(), swapped ? currentRightImage : currentLeftImage);
    SetPicture(rightPicture.Get(), swapped ? currentLeftImage : currentRightImage);
}

// The exchange happens in the fade-out's completion, while the popup is invisible. `rebuild` runs
// after the send button has been switched off, so it may switch it on again.
void ResultReportPopup::CloseSwapAndOpen(std::function<void()> rebuild) {
    ui::Group* group = popupGroup.Get();
    ui::Rect* rect = popupTransform.Get();
    if (rect) ui::Tweens::Scale(*rect, kClosedScale, kCloseSeconds).Replacing();
    auto reopen = [this, rebuild = std::move(rebuild), g = engine::Ref(group),
                   r = engine::Ref(rect)] {
        SetText(instructionText.Get(), LanguageManager::GetTranslation("ConfirmResult"));
        ShowSides(true);
        SetText(sendButtonText.Get(), LanguageManager::GetTranslation("Send"));
        SetSendInteractable(false);
        if (rebuild) rebuild();
        if (r) ui::Tweens::Scale(*r, 1.f, kOpenSeconds).Ease(ui::Ease::OutBack).Replacing();
        if (g)
            ui::Tweens::Fade(*g, 1, kOpenSeconds).Replacing().OnComplete([g] {
                if (g) g->SetTakesInput(true);
            });
    };
    // Without a group there is no fade to wait for, so the swap happens at once.
    if (!group) {
        reopen();
        return;
    }
    group->SetTakesInput(false);
    ui::Tweens::Fade(*group, 0, kCloseSeconds).Replacing().OnComplete(std::move(reopen));
}

// The event and both flags are cleared at the start of the fade, not its end, so `hidden` must not
// count on them. It runs while the node is still active, just before the node is switched off.
void ResultReportPopup::BeginClosing(std::function<void()> hidden) {
    currentEvent.reset();
    isVerifier = isConfirmingResult = false;
    SetText(instructionText.Get(), LanguageManager::GetTranslation("FinalResult"));
    if (ui::Rect* rect = popupTransform.Get())
        ui::Tweens::Scale(*rect, kClosedScale, kCloseSeconds).Replacing();
    auto end = [this, hidden = std::move(hidden)] {
        SetSendInteractable(false);
        if (hidden) hidden();
        PopupNode().SetActive(false);
    };
    ui::Group* group = popupGroup.Get();
    if (!group) {
        end();
        return;
    }
    group->SetTakesInput(false);
    ui::Tweens::Fade(*group, 0, kCloseSeconds).Replacing().OnComplete(std::move(end));
}

// A wish to enable the button is overruled while a report is in flight.
void ResultReportPopup::SetSendInteractable(bool interactable) {
    if (sendButton) sendButton->interactable = interactable && !inFlight_;
    if (ui::Text* text = sendButtonText.Get())
        ui::Tweens::Fade(*text, interactable ? 1.f : 0.4f, 0.2).Replacing();
}

// With no general popup to press OK on, `close` runs straight away, so the flow still ends.
void ResultReportPopup::ShowConflict(std::function<void()> close) {
    auto* popup = GeneralPopupSingleton::Instance();
    if (!popup) {
        engine::Log::Warning("No general popup: the result conflict is not shown.");
        if (close) close();
        return;
    }
    popup->Show({.body = LanguageManager::GetTranslation("FinalResultConflictBody"),
                 .yesAction = std::move(close),
                 .header = LanguageManager::GetTranslation("FinalResultConflictHeader"),
                 .cantClickOutside = true});
}

// Blocking remembers the send button's state and unblocking puts it back, so a button that was off
// does not come on with the reply. Calls must come in pairs: blocking twice would remember the
// blocked state.
void ResultReportPopup::SetInputBlocked(bool blocked) {
    if (blocked) {
        sendWasInteractable_ = sendButton && sendButton->interactable;
        if (sendButton) sendButton->interactable = false;
    } else if (sendButton) {
        sendButton->interactable = sendWasInteractable_;
    }
    // Still in front of everything: no tap reaches the screen behind meanwhile.
    if (ui::Group* group = popupGroup.Get()) {
        group->interactable = !blocked;
        group->blocksInput = true;
    }
    if (loadingRing) loadingRing->SetActive(blocked);
}

// A refused send, whether another is in flight or the device is offline, leaves `close` uncalled
// and the entry on screen.
void ResultReportPopup::SendReport(std::shared_ptr<PlayerAnswers> report,
                                   std::function<void()> close) {
    if (inFlight_) {
        engine::Log::Warning("A result report is already on its way; this one is not sent.");
        return;
    }
    if (!Faces::Game().isOnline() || !engine::Reachability::IsReachable()) {
        CommonPopups::ShowOffline();
        return;
    }
    auto dashboard = Faces::Game().HeldDashboard();
    std::string token =
        dashboard && dashboard->Player ? dashboard->Player->TokenSession.value_or("") : "";
    inFlight_ = true;
    SetInputBlocked(true);
    // Held weakly, so a pending request does not keep the box alive after the popup.
    std::weak_ptr<ReplyBox> weak = box_;
    // The record is written on this thread as the call is made.
    Connect::EventConnect::ReportResult(
        std::move(report), std::move(token),
        [weak, this, close = std::move(close)](std::string error, std::string reply) {
            // The box is tested twice: here on the reply's thread, and again when the posted work
            // runs, because the popup can go in between. `this` is not touched until the second
            // test has passed.
            auto box = weak.lock();
            if (!box) return;
            std::lock_guard lock(box->mutex);
            if (!box->dispatcher) return;
            box->dispatcher->Post(
                [weak, this, close, error = std::move(error), reply = std::move(reply)] {
                    // On the main thread: the popup lives while its box is attached.
                    auto held = weak.lock();
                    // Read without the mutex because the dispatcher is changed on the main thread,
                    // where this runs.
                    if (!held || !held->dispatcher) return;
                    HandleReply(error, reply, close);
                });
        });
}

// Input is given back first, whatever the outcome. A reply text without an error still counts as
// failure: "ok" is logged as "unexpected reply: ok". On failure `close` does not run, so the popup
// stays open and the player can send again.
void ResultReportPopup::HandleReply(const std::string& error, const std::string& reply,
                                    const std::function<void()>& close) {
    inFlight_ = false;
    SetInputBlocked(false);
    // Success is an empty reply and nothing else.
    if (error.empty() && reply.empty()) {
        Faces::Game().SetSecondsToUpdateDashboard(5);
        Faces::Game().RestartCountdown();
        DisableMainButton.Invoke();
        SetEventAsAnswered.Invoke();
        if (auto* popup = GeneralPopupSingleton::Instance())
            popup->Show({.body = LanguageManager::GetTranslation("SendRealResultSuccessBody"),
                         .header = LanguageManager::GetTranslation("SendRealResultSuccessHeader")});
        if (close) close();
        return;
    }
    const std::string text = error.empty() ? "unexpected reply: " + reply : error;
    // The player gets the general error popup; the actual text goes to the error log and the
    // engine's log.
    CommonPopups::Show({.isErrorPopup = true});
    if (auto* logger = ErrorLogger::Instance())
        logger->AddErrorToLog(text, "ReportResult");
    else
        engine::Log::Warning("No error log: the ReportResult error was not kept.");
    engine::Log::Error("The result report failed: " + text);
}

}  // namespace Vornak
