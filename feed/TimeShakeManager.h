#pragma once
// "/shake/time": the endurance contest. The first shake starts the stopwatch
// and a Start report, a Continuation report follows every 5 s, and the shake
// ends after 12 still fixed steps or at a focus change with an End report. An
// Expired reply to any report ends the visit through a popup. The card's
// finish handler runs only for a shake that really finished: the End report
// answered without an error or an expiry. Main thread only; the reports run on
// their own threads and come back through the dispatcher.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "backend/connect/ShakeConnect.h"
#include "backend/entities/Entry.h"
#include "backend/entities/ShakePackage.h"
#include "backend/support/Singleton.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Group.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "feed/ShakeParameters.h"
#include "shell/core/IRouteable.h"

namespace Vornak {

class ReplyBox;

// The stopwatch's three texts for a time counted in whole milliseconds:
// minutes (counting on past 59), seconds and milliseconds.
struct StopwatchTexts {
    std::string minutes, seconds, milliseconds;
    static StopwatchTexts Of(std::int64_t elapsedMs);
    bool operator==(const StopwatchTexts&) const = default;
};

class TimeShakeManager : public Singleton<TimeShakeManager, WhenMissing::SceneOnly>,
                         public IRouteable {
public:
    using Status = Entities::Enums::ShakeTimeStatus;
    using Package = Connect::ShakeConnect::Package;
    using Reply = Connect::ShakeConnect::Reply;

    static constexpr double kShowSeconds = 0.25;
    static constexpr double kHideSeconds = 0.1;
    // A sample above this in size counts as shaking.
    static constexpr double kStillThreshold = 0.15;
    static constexpr int kStillStepsToEnd = 12;
    static constexpr double kContinuationSeconds = 5;
    static constexpr double kSkipWaitSeconds = 4;
    // Where the stopwatch sits while the phone picture shows, and once finished.
    static constexpr float kCronometerPlayingY = -670, kCronometerFinishedY = 0;

    // ---- scene references
    engine::Ref<engine::ui::Group> Canvas;  // the panel
    engine::Ref<engine::ui::Group> cellphoneImageGroup;
    engine::Ref<engine::ui::Rect> cronometerTransform;  // "Cronometer"
    engine::Ref<engine::ui::Text> instructionText, yourTimeText, closeButtonText;
    engine::Ref<engine::ui::Text> minuteValueText, secondValueText, milisecondValueText;
    engine::Ref<engine::Node> skipButton;  // debug builds only

    // ---- the current visit
    ShakeCallback OnShakeFinished;
    std::shared_ptr<Entities::Entries::ShakeEntry> currentShake;
    bool appHasFocus = true;
    // The moment focus was last lost while shaking; unset until then.
    std::optional<Json::DateTime> dateIfOutOfFocus;
    engine::RoutineHandle listenForTimeShakeCoroutine;

    // IRouteable
    bool IsEntryValid() override { return true; }
    void OnEntering() override;
    // Throws ArgumentException("Not of correct type", "obj") unless obj is a
    // ShakeParameters.
    void Enter(RouteArgs obj) override;
    void OnEnter() override {}
    void OnLeaving() override {}
    void Leave(std::function<void()> onLeave) override;

    void SetupTimeShake(std::shared_ptr<Entities::Entries::ShakeEntry> shakeEntry);
    // Shows the final time and sends the End report.
    void TimeShakeFinished(Json::DateTime endDate);
    // The close control and the expiry popup: the finish handler (only after a
    // real finish), then home. While the End report is unanswered the close
    // waits for it, so the card reads the final time.
    void CloseTimeShake();
#ifndef NDEBUG
    // Reports a shake of about 8 s without any shaking; never in a release build.
    void SkipTimeShake();
#endif
    Package GetShakePackage(Status status, Json::DateTime date) const;

    // The time shown, in whole milliseconds.
    std::int64_t ElapsedMilliseconds() const {
        return elapsedMs_;
    }
    // The End report was answered without an error or an expiry.
    bool HasRealFinish() const {
        return endAnswered_ && !endFailed_ && !expired_;
    }

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnFocus(bool focused) override;
    void RequiredReferences(engine::ReferenceCheck& check) const override;

private:
    engine::Routine ListenForTimeShake();
    engine::Routine WaitToCheckShakeAgain();
#ifndef NDEBUG
    engine::Routine SkipRoutine();
#endif
    void EndShake();
    void SendReport(Status status, Json::DateTime date);
    void HandleReply(std::uint64_t visit, Status status, const std::string& error,
                     const Reply& reply);
    void Expire();
    void ShowClock();
    void ResetScreen();
    Json::DateTime UtcNow() const;

    std::shared_ptr<ReplyBox> replyBox_;
    // Bumped by every set-up and reset, so replies of a visit that is over
    // change nothing on the screen.
    std::uint64_t visit_ = 0;
    std::int64_t steps_ = 0, elapsedMs_ = 0;
    bool endSent_ = false, endAnswered_ = false, endFailed_ = false, expired_ = false;
    bool closeWhenAnswered_ = false;
    // An End reached before the Start's reply waits for it.
    bool startPending_ = false;
    std::optional<Json::DateTime> deferredEnd_;
};

}  // namespace Vornak
