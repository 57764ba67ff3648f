/*
 * Runs a timed shaking contest as a routed screen and reports its course to the back end. Enter
 * stores the finish handler and SetupTimeShake resets the visit's state, then ListenForTimeShake
 * waits for a shake, counts fixed steps and ends in TimeShakeFinished. Reports leave through
 * SendReport, and their replies return through the reply box to HandleReply, which may send a
 * held-back End, expire the visit or complete a waiting close. The visit number ties each reply to
 * the visit that sent it. CloseTimeShake has to run the finish handler before it navigates,
 * because ResetScreen wipes the time and the flags.
 */
#include "feed/TimeShakeManager.h"

#include <chrono>
#include <cmath>
#include <utility>

#include <spdlog/fmt/fmt.h>

#include "engine/Log.h"
#include "engine/Wait.h"
#include "engine/devices/Services.h"
#include "engine/ui/Tweens.h"
#include "feed/ShakeDetection.h"
#include "prediction/ReplyBox.h"
#include "shell/core/ArgumentException.h"
#include "shell/core/Faces.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/services/CommonPopups.h"
#include "shell/services/FailedRequest.h"
#include "shell/services/LanguageManager.h"
#include "shell/services/PopupEventManager.h"

namespace Vornak {

namespace {

namespace ui = engine::ui;
using Entities::Enums::ShakeTimeResponseStatus;
using Entities::Enums::ShakeTimeStatus;

// These names are also the keys by which EndShake and Expire stop the routines, so start and stop
// must use the same constant.
constexpr const char* kContinuationRoutine = "WaitToCheckShakeAgain";
constexpr const char* kSkipRoutine = "SkipTimeShake";
constexpr double kFinishFadeSeconds = 0.3, kFinishMoveSeconds = 0.4, kFinishDelaySeconds = 0.2;
// The delay is longer than kHideSeconds (0.3 s against 0.1 s), so the layout springs back only
// after the panel has faded out.
constexpr double kResetDelaySeconds = 0.3, kResetFadeSeconds = 0.1;

void SetCurrentEvent(PopupEvents event) {
    if (PopupEventManager* events = PopupEventManager::Instance()) events->SetCurrentEvent(event);
}

void SetShown(const engine::Ref<engine::Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

// For components, where the node that carries the component is switched. An empty reference is
// ignored, as in the overload for nodes.
template <class T>
void SetShown(const engine::Ref<T>& component, bool shown) {
    if (component) component->GetNode().SetActive(shown);
}

const char* NameOf(ShakeTimeStatus status) {
    switch (status) {
        case ShakeTimeStatus::Start:
            return "Start";
        case ShakeTimeStatus::Continuation:
            return "Continuation";
        case ShakeTimeStatus::End:
            return "End";
    }
    // Reached only by a value outside the three enumerators. With no default label, a compiler can
    // still warn when a new enumerator is not handled.
    return "unknown";
}

}  // namespace

// Splits the total without rounding: 75042 ms gives 01, 15 and 042. Minutes are not wrapped, so
// 3600000 ms gives 60, 00 and 000, and a negative time counts as zero.
StopwatchTexts StopwatchTexts::Of(std::int64_t elapsedMs) {
    if (elapsedMs < 0) elapsedMs = 0;
    return {fmt::format("{:02}", elapsedMs / 60'000), fmt::format("{:02}", elapsedMs / 1000 % 60),
            fmt::format("{:03}", elapsedMs % 1000)};
}

// ---- life

void TimeShakeManager::OnCreated() {
    // This is the owning pointer. SendReport gives its requests a weak one, so an outstanding
    // request does not by itself keep the box alive.
    replyBox_ = std::make_shared<ReplyBox>(GetRuntime().Dispatch());
}

void TimeShakeManager::OnDestroyed() {
    if (replyBox_) replyBox_->Close();
}

// skipButton is not listed because SetShown accepts an empty reference.
void TimeShakeManager::RequiredReferences(engine::ReferenceCheck& check) const {
    check.Require("Canvas", Canvas);
    check.Require("cellphoneImageGroup", cellphoneImageGroup);
    check.Require("cronometerTransform", cronometerTransform);
    check.Require("instructionText", instructionText);
    check.Require("yourTimeText", yourTimeText);
    check.Require("closeButtonText", closeButtonText);
    check.Require("minuteValueText", minuteValueText);
    check.Require("secondValueText", secondValueText);
    check.Require("milisecondValueText", milisecondValueText);
}

Json::DateTime TimeShakeManager::UtcNow() const {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        GetRuntime().UtcNow().time_since_epoch());
    return Json::DateTime::FromUnixMilliseconds(ms.count(), Json::DateTimeKind::Utc);
}

// ---- route

void TimeShakeManager::OnEntering() {
    if (!Canvas) return;
    // The callback holds its own reference and tests it again, since the panel may be gone by the
    // time the fade completes. Input is taken only from then on.
    engine::Ref<ui::Group> group = Canvas;
    ui::Tweens::Fade(*Canvas, 1, kShowSeconds).Replacing().OnComplete([group] {
        if (group) group->SetTakesInput(true);
    });
}

void TimeShakeManager::Enter(RouteArgs obj) {
    // Checked first, so a wrong argument throws before the stored handler or the visit is touched.
    auto parameters = RequireParameters<ShakeParameters>(obj, "Not of correct type");
    OnShakeFinished = parameters->onFinish;
    SetupTimeShake(parameters->entry);
}

void TimeShakeManager::Leave(std::function<void()> onLeave) {
    if (Canvas) {
        engine::Ref<ui::Group> group = Canvas;
        ui::Tweens::Fade(*Canvas, 0, kHideSeconds).Replacing().OnComplete([group] {
            if (group) group->SetTakesInput(false);
        });
    }
    onLeave();
    // Starts while the panel is still fading; only the delayed tweens wait for the fade to be
    // over.
    ResetScreen();
}

void TimeShakeManager::SetupTimeShake(std::shared_ptr<Entities::Entries::ShakeEntry> shakeEntry) {
    // A listener or Continuation loop left from an earlier visit would otherwise go on reporting
    // under the new shake.
    StopAllRoutines();
    ++visit_;
    currentShake = std::move(shakeEntry);
    steps_ = 0;
    elapsedMs_ = 0;
    endSent_ = endAnswered_ = endFailed_ = expired_ = closeWhenAnswered_ = startPending_ = false;
    deferredEnd_.reset();
    ShowClock();
    SetCurrentEvent(PopupEvents::TimeShakeEvent);
    Faces::Game().HideTimeShakeTicker(false);
    appHasFocus = true;
    dateIfOutOfFocus.reset();
#ifndef NDEBUG
    SetShown(skipButton, true);
#endif
    // Every report names the shake; without one there is nothing to time.
    if (!currentShake || !currentShake->_id || currentShake->_id->empty()) {
        engine::Log::Error("The time shake was opened without a shake: nothing is timed.");
        return;
    }
    // The handle is kept so that Expire can stop the contest midway.
    listenForTimeShakeCoroutine = StartRoutine("ListenForTimeShake", ListenForTimeShake());
}

// ---- the contest

engine::Routine TimeShakeManager::ListenForTimeShake() {
    co_await ShakeDetection::UntilShaken(*this);
    // The value that passed: the still count starts from the shake itself.
    double v = ShakeDetection::kThreshold;

    SendReport(ShakeTimeStatus::Start, UtcNow());
    StartRoutine(kContinuationRoutine, WaitToCheckShakeAgain());
    // OnFocus may have cleared the flag while the screen was still waiting for the first shake.
    // Without this reset the loop below would end before its first step.
    appHasFocus = true;
    dateIfOutOfFocus.reset();

    int framesStopped = 0;
    // Only an unbroken run of still samples ends the shake: after 11 still ones, a sample of 0.2
    // sets the count back to 0. Each pass judges the sample taken in the pass before it.
    while (framesStopped < kStillStepsToEnd && appHasFocus) {
        framesStopped = std::abs(v) > kStillThreshold ? 0 : framesStopped + 1;
        v = ShakeDetection::Sample(*this);
        // Whole steps, so the time never drifts however long the shake lasts.
        ++steps_;
        // Computed from the step total instead of adding up rounded steps. With a fixed step of
        // 0.02 s, 250 steps give 5000 ms. The still steps at the end are part of the time.
        elapsedMs_ = std::llround(static_cast<double>(steps_) * Time().fixedStep * 1000.0);
        ShowClock();
        co_await engine::Wait::FixedStep();
    }
    // Cleared before the end is handled, so a later Expire does not try to stop a routine that has
    // already left its loop.
    listenForTimeShakeCoroutine = {};
    EndShake();
}

// Has no exit of its own: it runs until it is stopped by name or with all routines. The wait comes
// first, so a shake shorter than 5 s sends no Continuation.
engine::Routine TimeShakeManager::WaitToCheckShakeAgain() {
    for (;;) {
        co_await engine::Wait::Seconds(kContinuationSeconds);
        SendReport(ShakeTimeStatus::Continuation, UtcNow());
    }
}

void TimeShakeManager::OnFocus(bool focused) {
    // Cleared on a gain as well as on a loss, and the contest loop sees it at its next step. Only
    // a loss writes the date: focus lost at second 5 and regained at second 30 still dates the end
    // at second 5.
    appHasFocus = false;
    if (!focused) dateIfOutOfFocus = UtcNow();
}

void TimeShakeManager::EndShake() {
    // Stopped before the End report goes out, so that no further Continuation follows it.
    StopRoutine(kContinuationRoutine);
    engine::Services::Vibration().Vibrate();
    // A gain of focus with no loss seen is dated now.
    TimeShakeFinished(appHasFocus ? UtcNow() : dateIfOutOfFocus.value_or(UtcNow()));
}

void TimeShakeManager::TimeShakeFinished(Json::DateTime endDate) {
    // In debug builds the skip routine and a real shake can both arrive here, because skipping
    // does not stop the listener.
    if (endSent_) {
        engine::Log::Warning("The time shake has already ended: no second End report.");
        return;
    }
    if (instructionText) ui::Tweens::Fade(*instructionText, 0, kFinishFadeSeconds);
    // The animation needs all four references, but the End report below is sent with or without
    // it.
    if (cellphoneImageGroup && cronometerTransform && yourTimeText && closeButtonText) {
        engine::Ref<ui::Text> close = closeButtonText;
        auto sequence = ui::MakeSequence();
        sequence.Target(*cronometerTransform);
        sequence.Append(ui::Tweens::Fade(*cellphoneImageGroup, 0, kFinishFadeSeconds));
        sequence.Append(
            ui::Tweens::AnchorY(*cronometerTransform, kCronometerFinishedY, kFinishMoveSeconds));
        sequence.Append(
            ui::Tweens::Fade(*yourTimeText, 1, kFinishFadeSeconds).Delay(kFinishDelaySeconds));
        // The node has to be active before its text fades in, because ResetScreen switches it off.
        sequence.AppendCallback([close] { SetShown(close, true); });
        sequence.Append(
            ui::Tweens::Fade(*closeButtonText, 1, kFinishFadeSeconds).Delay(kFinishDelaySeconds));
    }
    SendReport(ShakeTimeStatus::End, endDate);
}

#ifndef NDEBUG
void TimeShakeManager::SkipTimeShake() {
    StartRoutine(kSkipRoutine, SkipRoutine());
}

// Goes through the same SendReport and TimeShakeFinished as a real shake, so replies, expiry and
// closing behave alike. Expire can cut it short at either wait.
engine::Routine TimeShakeManager::SkipRoutine() {
    SendReport(ShakeTimeStatus::Start, UtcNow());
    co_await engine::Wait::Seconds(kSkipWaitSeconds);
    SendReport(ShakeTimeStatus::Continuation, UtcNow());
    co_await engine::Wait::Seconds(kSkipWaitSeconds);
    TimeShakeFinished(UtcNow());
}
#endif

// ---- reports

TimeShakeManager::Package TimeShakeManager::GetShakePackage(Status status,
                                                            Json::DateTime date) const {
    auto package = std::make_shared<Entities::Packages::ShakePackage>();
    package->ShakeId = currentShake ? currentShake->_id : Json::Text();
    auto player = std::make_shared<Entities::ShakeTimePlayer>();
    // Without a dashboard the player fields stay unset and the package is still built.
    if (auto dashboard = Faces::Game().HeldDashboard()) {
        player->DashboardId = dashboard->_id;
        if (dashboard->Player) {
            player->PlayerName = dashboard->Player->Name;
            player->OneSignalAppId = dashboard->Player->OneSignalAppId;
        }
    }
    player->ShakeTimeStatus = status;
    // The date goes into the one field that matches the status; the other two stay unset.
    switch (status) {
        case ShakeTimeStatus::Start:
            player->StartDate = date;
            break;
        case ShakeTimeStatus::Continuation:
            player->CurrentDate = date;
            break;
        case ShakeTimeStatus::End:
            player->EndDate = date;
            break;
    }
    package->ShakeTimePlayer = std::move(player);
    return package;
}

// Sends one report, or holds an End back while the Start is unanswered. If the shake stops after 1
// s and the Start's reply takes 3 s, the End leaves at 3 s but still carries the date of 1 s.
void TimeShakeManager::SendReport(Status status, Json::DateTime date) {
    if (status == ShakeTimeStatus::Start) startPending_ = true;
    if (status == ShakeTimeStatus::End) {
        // Set even when the End is only held back, so a second finish is refused and a close waits
        // for the answer.
        endSent_ = true;
        // The back end times the contest by receipt, so the End must not overtake the Start.
        if (startPending_) {
            deferredEnd_ = date;
            return;
        }
    }
    Package package = GetShakePackage(status, date);
    auto dashboard = Faces::Game().HeldDashboard();
    std::string token = dashboard && dashboard->Player
                            ? dashboard->Player->TokenSession.value_or("")
                            : std::string();
    std::weak_ptr<ReplyBox> box = replyBox_;
    engine::Ref<TimeShakeManager> self(this);
    const std::uint64_t visit = visit_;
    // Copied before the package is moved away. The reply cannot read it from currentShake, which
    // may belong to another visit by then.
    const std::string shakeId = package->ShakeId.value_or("");
    Connect::ShakeConnect::CheckShake(
        std::move(package), std::move(token),
        [box, self, visit, status, shakeId](std::string error, Reply reply, Package) {
            // Hands the reply over to the dispatcher; nothing of the manager is touched before
            // that.
            ReplyBox::Post(box, [self, visit, status, shakeId, error = std::move(error),
                                 reply = std::move(reply)] {
                // Done for this session whatever the answer, so the card and the
                // balloon leave it be.
                if (status == ShakeTimeStatus::End) Faces::Game().AddNewCompletedShake(shakeId);
                if (TimeShakeManager* manager = self.Get())
                    manager->HandleReply(visit, status, error, reply);
            });
        });
}

void TimeShakeManager::HandleReply(std::uint64_t visit, Status status, const std::string& error,
                                   const Reply& reply) {
    if (visit != visit_) {
        engine::Log::Info("The reply to a {} report came after its time shake was left: dropped.",
                          NameOf(status));
        return;
    }
    if (status == ShakeTimeStatus::Start) {
        startPending_ = false;
        const bool expires = error.empty() && reply &&
                             reply->ShakeTimeResponseStatus == ShakeTimeResponseStatus::Expired;
        // The exchange empties the held End whether or not it is sent. A Start that failed with an
        // error still lets it go, but an expired shake gets no End.
        if (auto end = std::exchange(deferredEnd_, std::nullopt); end && !expired_ && !expires)
            SendReport(ShakeTimeStatus::End, *end);
    }
    const bool isEnd = status == ShakeTimeStatus::End;
    // Set for a failed End too, because a waiting close needs an answer of some kind, not a
    // success. endFailed_ then keeps the finish handler from running.
    if (isEnd) endAnswered_ = true;
    if (!error.empty()) {
        if (isEnd) endFailed_ = true;
        FailedRequest::Report("CheckShake", error, [] { SetCurrentEvent(PopupEvents::NoEvent); });
    } else if (reply && reply->ShakeTimeResponseStatus == ShakeTimeResponseStatus::Expired) {
        Expire();
    }
    // Comes last, so that the flags set above decide whether the finish handler runs.
    if (isEnd && closeWhenAnswered_) CloseTimeShake();
}

void TimeShakeManager::Expire() {
    // Several reports may come back expired; the player is told once.
    if (expired_) return;
    expired_ = true;
    // Both the contest and the skip are stopped, so neither can send an End for an expired shake.
    if (listenForTimeShakeCoroutine) StopRoutine(listenForTimeShakeCoroutine);
    listenForTimeShakeCoroutine = {};
    StopRoutine(kContinuationRoutine);
    StopRoutine(kSkipRoutine);
    engine::Services::Vibration().Vibrate();
    engine::Ref<TimeShakeManager> self(this);
    const std::uint64_t visit = visit_;
    CommonPopups::Show({.body = LanguageManager::GetTranslation("shakeExpiredBodyKey"),
                        .yesAction =
                            [self, visit] {
                                TimeShakeManager* manager = self.Get();
                                // The popup can outlive the visit. Its button then must not close
                                // a newer visit, though the popup event is cleared either way.
                                if (manager && manager->visit_ == visit) manager->CloseTimeShake();
                                SetCurrentEvent(PopupEvents::NoEvent);
                            },
                        .header = LanguageManager::GetTranslation("shakeExpiredHeaderKey"),
                        .cantClickOutside = true});
}

void TimeShakeManager::CloseTimeShake() {
    // An expired visit does not wait, since its held End may never have been sent and no answer
    // would come. A close before any End also passes, and goes home without running the handler.
    if (endSent_ && !endAnswered_ && !expired_) {
        closeWhenAnswered_ = true;
        return;
    }
    closeWhenAnswered_ = false;
    // Taken out first: the handler runs at most once, and only for a real finish.
    ShakeCallback finish = std::exchange(OnShakeFinished, nullptr);
    if (finish && HasRealFinish()) finish();
    RouterManager::GoToRoute(Routes::Home);
}

// ---- view

void TimeShakeManager::ShowClock() {
    StopwatchTexts texts = StopwatchTexts::Of(elapsedMs_);
    if (minuteValueText) minuteValueText->SetText(texts.minutes);
    if (secondValueText) secondValueText->SetText(texts.seconds);
    if (milisecondValueText) milisecondValueText->SetText(texts.milliseconds);
}

void TimeShakeManager::ResetScreen() {
    Faces::Game().HideTimeShakeTicker(false);
    if (cronometerTransform)
        ui::Tweens::AnchorY(*cronometerTransform, kCronometerPlayingY, kResetFadeSeconds)
            .Delay(kResetDelaySeconds);
    if (instructionText)
        ui::Tweens::Fade(*instructionText, 1, kResetFadeSeconds).Delay(kResetDelaySeconds);
    if (cellphoneImageGroup)
        ui::Tweens::Fade(*cellphoneImageGroup, 1, kResetFadeSeconds).Delay(kResetDelaySeconds);
    if (yourTimeText)
        ui::Tweens::Fade(*yourTimeText, 0, kResetFadeSeconds).Delay(kResetDelaySeconds);
    if (closeButtonText) {
        engine::Ref<ui::Text> close = closeButtonText;
        ui::Tweens::Fade(*closeButtonText, 0, kResetFadeSeconds)
            .Delay(kResetDelaySeconds)
            .OnComplete([close] { SetShown(close, false); });
    }
    StopAllRoutines();
    listenForTimeShakeCoroutine = {};
    steps_ = 0;
    elapsedMs_ = 0;
    ShowClock();
    SetShown(skipButton, false);
    appHasFocus = true;
    dateIfOutOfFocus.reset();
    // Must run before currentShake is cleared. Leaving marks the shake as completed even if no End
    // was sent, and the End's reply may add the same id again.
    if (currentShake && currentShake->_id && !currentShake->_id->empty())
        Faces::Game().AddNewCompletedShake(*currentShake->_id);
    SetCurrentEvent(PopupEvents::NoEvent);
    // Later replies of this visit change nothing, and the card is told at most once.
    ++visit_;
    OnShakeFinished = nullptr;
    currentShake = nullptr;
    endSent_ = endAnswered_ = endFailed_ = expired_ = closeWhenAnswered_ = startPending_ = false;
    deferredEnd_.reset();
}

}  // namespace Vornak
