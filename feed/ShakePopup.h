#pragma once
// "/shake/normal": the full-screen panel that asks the user to shake the phone,
// detects the shake with the accelerometer and reports it to the back end, or,
// for the authentication shake, reports nothing and hands over at once. A
// device without an accelerometer gets a button that does what a shake does.
// A visit reports at most one shake. Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "backend/entities/Answer.h"
#include "backend/entities/Entry.h"
#include "backend/entities/ShakePackage.h"
#include "backend/support/Singleton.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"
#include "feed/ShakeParameters.h"
#include "shell/core/IRouteable.h"

namespace Vornak {

// A view of its scene: Instance() is null when the scene has none.
class ShakePopup : public Singleton<ShakePopup, WhenMissing::SceneOnly>, public IRouteable {
public:
    using ShakeParameters = Vornak::ShakeParameters;
    using ShakeCallback = Vornak::ShakeCallback;

    // The record of "/shake/vote": the shake plus what to do with the vote.
    struct VoteShakeParameters : ShakeParameters {
        std::function<void(
            std::vector<std::shared_ptr<Entities::Answers::MultipleChoiceQuestionAnswer>>)>
            onVoteShakeFinish;
    };

    static constexpr double kFadeSeconds = 0.25;

    // ---- scene references
    engine::Ref<engine::ui::Group> Shake;  // the whole panel
    engine::Ref<engine::ui::Text> Instruction;
    engine::Ref<engine::Node> shakeBtn;  // the fallback button's object
    engine::Ref<engine::Node> BackButton;
    engine::Ref<engine::Node> _sponsorLogo;
    engine::Ref<engine::Node> _shakeTitle;
    std::shared_ptr<engine::ui::Material> _standardColor, _sponsoredColor, _lightningColor;
    // The images that take the shake kind's material.
    std::vector<engine::Ref<engine::ui::Image>> _customizableUIPieces;

    // ---- the current visit
    ShakeCallback OnShakeFinished;
    bool _isAuthShake = false;
    std::shared_ptr<Entities::Entries::ShakeEntry> thisShakeEntry;
    engine::RoutineHandle listenForShakeCorroutine;

    // IRouteable
    bool IsEntryValid() override { return true; }
    void OnEntering() override;
    // Throws ArgumentException("Not of correct type", "obj") unless obj is a
    // ShakeParameters.
    void Enter(RouteArgs obj) override;
    void OnEnter() override {}
    void OnLeaving() override;
    void Leave(std::function<void()> onLeave) override;

    // Prepares the panel for this shake and starts listening (or shows the
    // fallback button when the device has no accelerometer).
    void SetupWindowNew(std::shared_ptr<Entities::Entries::ShakeEntry> shakeEntry,
                        bool isStoreCodeShake);
    void ShakeDetected();
    // The fallback button.
    void BTN_ShakeBtn();
    // The back control.
    void LeaveShake();
    // Posts the shake; success goes home and finishes, failure shows the error popup.
    engine::Routine SendShakeSuccess(Json::Ptr<Entities::Packages::ShakePackage> package);
    // Resumes once per fixed step; each step tests the value sampled one step
    // before, so a shake is found one step after its sample at the earliest.
    engine::Routine ListenForShake();

protected:
    void RequiredReferences(engine::ReferenceCheck& check) const override;

private:
    const std::shared_ptr<engine::ui::Material>& MaterialFor(
        const Entities::Entries::ShakeEntry* entry) const;
    void StopListening();
    void Finish();
};

}  // namespace Vornak
