// The game manager's guide-message queue, new-events loading bar and
// update-home prompt.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Wait.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Tweens.h"
#include "shell/core/Faces.h"
#include "shell/core/RouterManager.h"
#include "shell/core/Routes.h"
#include "shell/game/GameManager.h"
#include "shell/services/AppStatusManager.h"
#include "shell/services/AudioSingleton.h"
#include "shell/services/PopupEventManager.h"

namespace Vornak {

namespace {

// StartRoutine and StopRoutine meet only through these names, so a routine started under one
// constant must be stopped under the same one.
constexpr const char* kListenRoutine = "ListenConciergeMessages";
constexpr const char* kFillRoutine = "FillNewEventsLoading";
constexpr const char* kBlinkRoutine = "BlinkLoadingColor";
constexpr const char* kCountRoutine = "CountToShowNoEvents";
constexpr const char* kCompleteRoutine = "FillRestOfEventsLoading";
// One blink lasts 0.7 + 0.35 + 0.35 = 1.4 seconds: the pause, the way up and the way back.
constexpr double kBlinkDelaySeconds = 0.7;
constexpr double kBlinkSeconds = 0.35;
constexpr double kFlashSeconds = 0.15;
constexpr double kFadeOutSeconds = 0.2;
constexpr float kBlinkLift = 0.25f;
constexpr float kFlashLift = 0.4f;

// The colour lifted by `lift` on each of red, green and blue, its alpha
// opaque; every component kept within 0..1.
engine::ui::Color Lifted(engine::ui::Color base, float lift) {
    // A blue of 0.9 lifted by 0.25 gives 1, not 1.15. Adding 1 to the alpha before clamping makes
    // it 1 whatever non-negative value it had.
    auto clamp = [](float v) { return std::clamp(v, 0.f, 1.f); };
    return {clamp(base.r + lift), clamp(base.g + lift), clamp(base.b + lift), clamp(base.a + 1)};
}

// An unset callback is logged and skipped, so the steps after it in ClearAndUpdateHome still run.
void Call(const std::function<void()>& call, const char* name) {
    if (call)
        call();
    else
        engine::Log::Warning(std::string("No home screen to ") + name + ".");
}

// An unset question counts as "no": without a home screen the guide stays quiet about missing
// events, and no energy balloon holds back the prompt.
bool Ask(const std::function<bool()>& question) {
    return question && question();
}

// The image's red, green and blue towards `to`, leaving its alpha to a fade.
void TintTo(engine::ui::Image& image, engine::ui::Color to, double duration) {
    // The setter writes three channels one by one because a fade may be moving the alpha in the
    // same frames; assigning the whole colour would overwrite the fade's value.
    engine::ui::Tween::To<engine::ui::Color>([&image] { return image.color; },
                                             [&image](engine::ui::Color c) {
                                                 image.color.r = c.r;
                                                 image.color.g = c.g;
                                                 image.color.b = c.b;
                                             },
                                             to, duration)
        .Target(image)
        .Property("color")
        .Replacing();
}

// Every frame, adds the frame's duration × rate to the fill until it reaches `limit`.
engine::Routine FillUpTo(engine::Ref<engine::ui::Image> image, float limit, float rate) {
    // The image is tested again after each wait, since it can go away between frames. A fill
    // already at the limit ends the routine at once. The rate must be positive or the loop would
    // not end: at a rate of 0.5, a frame of 0.02 s adds 0.01.
    while (image && image->Fill() < limit) {
        image->SetFill(image->Fill() +
                       static_cast<float>(engine::Runtime::Current()->Time().delta) * rate);
        co_await engine::Wait::NextFrame();
    }
}

// Tweens the colour and waits for the tween.
engine::Routine ColorTo(engine::Ref<engine::ui::Image> image, engine::ui::Color to,
                        double seconds) {
    if (!image) co_return;
    engine::ui::Tweens::Color(*image, to, seconds).Replacing();
    // The end of the tween is judged by an equal wait, not reported by the tween itself, so both
    // must use the same duration.
    co_await engine::Wait::Seconds(seconds);
}

}  // namespace

// ---- The guide's queue ------------------------------------------------------

void GameManager::CreateConciergeMessage(std::shared_ptr<ConciergeContent> content,
                                         std::string shakeId) {
    // Tested before the id is recorded, so a refused call does not use up its shake: a later call
    // with the same id and real content is still queued.
    if (!content) {
        engine::Log::Warning("An empty guide message was not queued.");
        return;
    }
    // An id is remembered when its message is queued, not when it is spoken, so a second call is
    // dropped even while the first still waits. Messages with an empty id skip this test and may
    // repeat.
    if (!shakeId.empty()) {
        if (std::find(AnnouncedShakes.begin(), AnnouncedShakes.end(), shakeId) !=
            AnnouncedShakes.end())
            return;
        AnnouncedShakes.push_back(shakeId);
    }
    // The push must come before the start, because the listener ends at once when it finds the
    // queue empty. A running listener picks the message up on its next pass.
    ConciergeNextMessages.push(std::move(content));
    if (!IsRunning(ConciergeMessageUpdater))
        ConciergeMessageUpdater = StartRoutine(kListenRoutine, ListenConciergeMessages());
}

engine::Routine GameManager::ListenConciergeMessages() {
    while (!ConciergeNextMessages.empty()) {
        GuideFace& guide = Faces::Guide();
        // CanConciergeShow() true means an activity keeps the guide hidden.
        if (!guide.IsConciergeOpen() && !PopupEventManager::Instance()->CanConciergeShow()) {
            // The container's top() decides which message goes next, so do not count on arrival
            // order. The pointer is copied out before pop() removes the queue's own.
            std::shared_ptr<ConciergeContent> content = ConciergeNextMessages.top();
            ConciergeNextMessages.pop();
            guide.ClearOptionsObjects();
            guide.CreateSpeechFromContent(std::move(content));
        }
        // This wait also follows the last message, so one queued meanwhile is handled by the same
        // routine. While the guide is open or held back, it sets the pace of the retries.
        co_await engine::Wait::Seconds(kConciergeCheckSeconds);
    }
    ConciergeMessageUpdater = {};
}

// ---- The new-events loading bar --------------------------------------------

void GameManager::ShowAndStartNewEventsLoading(bool cameFromDelete) {
    // Without the bar the no-events count does not start either, so the guide says nothing.
    if (!newEventsLoadingImage) {
        engine::Log::Warning("No new-events bar in the scene.");
        return;
    }
    newEventsLoadingImage->GetNode().SetActive(true);
    // A completion still under way would hide the bar it restarts.
    StopLoadingBar();
    StopRoutine(kCompleteRoutine);
    // Comes after the stops and before the starts: a routine of the previous run can no longer
    // write to the bar, and the new fill begins at 0.
    ResetLoadingBar();
    StartRoutine(kFillRoutine, FillNewEventsLoading());
    StartRoutine(kBlinkRoutine, BlinkLoadingColor());
    // The three run side by side. The fill halts at kLoadingWaitFill, and the bar is completed
    // either by this count running out or by HomeTicker.
    StartRoutine(kCountRoutine, CountToShowNoEvents(cameFromDelete));
}

// The fill routine is not stopped here; it goes on adding its own steps until the fill reaches
// kLoadingWaitFill. Calling this again during a completion restarts the completion from the fill
// reached so far.
void GameManager::FillRestAndStopEventsLoading() {
    StopRoutine(kBlinkRoutine);
    StopRoutine(kCountRoutine);
    StopRoutine(kCompleteRoutine);
    if (!newEventsLoadingImage) return;
    StartRoutine(kCompleteRoutine, FillRestOfEventsLoading());
}

void GameManager::StopLoadingBar() {
    StopRoutine(kFillRoutine);
    StopRoutine(kBlinkRoutine);
    StopRoutine(kCountRoutine);
}

void GameManager::ResetLoadingBar() {
    // Callers must have checked the image, as it is dereferenced without a test.
    engine::ui::Image& image = *newEventsLoadingImage;
    // Tweens are killed first, or one still running would change the colour again after it is set
    // below. Setting the whole colour also undoes the alpha that a fade has lowered.
    engine::ui::Tween::Kill(image);
    image.SetFill(0);
    image.color = blueLoadingColor;
}

engine::Routine GameManager::FillNewEventsLoading() {
    co_await FillUpTo(newEventsLoadingImage, kLoadingWaitFill, kLoadingFillRate);
}

engine::Routine GameManager::BlinkLoadingColor() {
    // Repeats until stopped; the tweens are waited for here, so stopping the
    // routine ends the blink.
    while (newEventsLoadingImage) {
        co_await engine::Wait::Seconds(kBlinkDelaySeconds);
        co_await ColorTo(newEventsLoadingImage, Lifted(blueLoadingColor, kBlinkLift),
                         kBlinkSeconds);
        // Returns to the fixed base colour, not to one read from the image, so repeated blinks
        // cannot drift.
        co_await ColorTo(newEventsLoadingImage, blueLoadingColor, kBlinkSeconds);
    }
}

engine::Routine GameManager::CountToShowNoEvents(bool cameFromDelete) {
    co_await engine::Wait::Seconds(kNoEventsSeconds);
    // Asked after the wait, because the player may have left the home screen meanwhile. The bar is
    // completed either way.
    if (Ask(homeCalls.isHomeVisible)) {
        if (cameFromDelete)
            Faces::Guide().NoEventsToRemove();
        else
            Faces::Guide().NoEventFound();
    }
    // Must stay last: it stops kCountRoutine, which is the routine running this line.
    FillRestAndStopEventsLoading();
}

engine::Routine GameManager::FillRestOfEventsLoading() {
    co_await FillUpTo(newEventsLoadingImage, 1, kLoadingCompleteRate);
    co_await ColorTo(newEventsLoadingImage, Lifted(blueLoadingColor, kFlashLift), kFlashSeconds);
    if (!newEventsLoadingImage) co_return;
    // The fade runs beside the colour's return and ends the bar.
    TintTo(*newEventsLoadingImage, blueLoadingColor, kFlashSeconds);
    engine::ui::Tweens::Fade(*newEventsLoadingImage, 0, kFadeOutSeconds).Replacing();
    // The tint takes 0.15 s and the fade 0.2 s, both from the same moment, so waiting for the
    // longer one covers both.
    co_await engine::Wait::Seconds(kFadeOutSeconds);
    if (!newEventsLoadingImage) co_return;
    // Leaves the bar empty and in its base colour before it is switched off.
    ResetLoadingBar();
    newEventsLoadingImage->GetNode().SetActive(false);
}

// ---- The update-home prompt -------------------------------------------------

void GameManager::LowerUpdateHomeTicker() {
    auto* router = RouterManager::Instance();
    // A missing router counts as not being on the login screen, so it does not block the prompt.
    if (Ask(homeCalls.isEnergyBalloonShown) || !AllowUpdateTicker ||
        (router && router->IsCurrentRoute(Routes::Login)))
        return;
    // Each call that passes runs its own prompt.
    StartRoutine("HomeTicker", HomeTicker());
}

engine::Routine GameManager::HomeTicker() {
    while (Faces::Guide().IsConciergeOpen()) co_await engine::Wait::NextFrame();
    if (auto* audio = AudioSingleton::Instance()) audio->PlayClip("beep");
    if (updateHomeButton) updateHomeButton->SetActive(true);
    if (updateHomeButtonRect)
        if (auto* rect = engine::ui::FindRect(*updateHomeButtonRect)) {
            // The resting height depends on an exact width: 1125 takes kBalloonShownYAt1125, while
            // 1124 or 1126 takes kBalloonShownY.
            float y = engine::Screen::Width() == 1125 ? kBalloonShownYAt1125 : kBalloonShownY;
            engine::ui::Tweens::AnchorY(*rect, y, kBalloonMoveSeconds)
                .Replacing()
                .Ease(engine::ui::Ease::OutBack);
        }
    // Completing a visible bar also stops its count, so the guide does not report missing events
    // once the prompt is up.
    if (newEventsLoadingImage && newEventsLoadingImage->GetNode().ActiveSelf())
        FillRestAndStopEventsLoading();
}

void GameManager::HideUpdateHomeButton() {
    if (updateHomeButton) updateHomeButton->SetActive(false);
    if (updateHomeButtonRect)
        if (auto* rect = engine::ui::FindRect(*updateHomeButtonRect)) {
            // A slide still under way would pull the button back towards its shown height after
            // the hidden offset is set.
            engine::ui::Tween::Kill(*rect, "anchorY");
            rect->anchorOffset = {kUpdateHomeHiddenX, kUpdateHomeHiddenY};
        }
}

bool GameManager::IsUpdateHomeButtonShown() const {
    // True from the moment HomeTicker activates the button, so also while it is still sliding in.
    return updateHomeButton && updateHomeButton->ActiveSelf();
}

void GameManager::ClearAndUpdateHome() {
    // Old entries are cleared before the download is asked for. The overlay goes down as soon as
    // the calls return, without waiting for work they may have started.
    AppStatusManager::SetLoadingShown(true);
    Call(homeCalls.clearHome, "clear");
    Call(homeCalls.downloadEvents, "rebuild");
    HideUpdateHomeButton();
    Call(homeCalls.getNotifications, "fetch the notifications for");
    Call(homeCalls.getPastEntriesAndSetup, "reload the past events of");
    AppStatusManager::SetLoadingShown(false);
}

}  // namespace Vornak
