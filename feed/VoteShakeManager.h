#pragma once
// "/shake/vote": a pager of a vote shake's options; the vote control asks for
// a shake to confirm, and the shake posts the option on the current page.
// Accepted, the card takes the vote and the app goes home; refused, the error
// popup leads home and the card is not told. A device without an
// accelerometer gets a button that does what a shake does. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/entities/Answer.h"
#include "backend/entities/Entry.h"
#include "backend/entities/ShakePackage.h"
#include "backend/images/ImageLoader.h"
#include "backend/support/Singleton.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/ui/Group.h"
#include "engine/ui/PagedSnapView.h"
#include "engine/ui/Text.h"
#include "shell/core/IRouteable.h"

namespace Vornak {

// One option page.
class VoteShakeOptionManager : public engine::Component {
public:
    engine::Ref<ImageLoader> mainImage, secondaryImage, iconNextToText;
    engine::Ref<engine::ui::Text> optionNameText;
    // What a vote for this option sends.
    std::string targetIdentifier;
};

// A view of its scene: Instance() is null when the scene has none.
class VoteShakeManager : public Singleton<VoteShakeManager, WhenMissing::SceneOnly>,
                         public IRouteable {
public:
    using Answers = std::vector<std::shared_ptr<Entities::Answers::MultipleChoiceQuestionAnswer>>;

    static constexpr double kFadeSeconds = 0.5, kCloseFadeSeconds = 0.2, kScaleSeconds = 0.3;
    static constexpr float kOtherPageScale = 0.9f, kCurrentPageGrowth = 1.5f;

    // ---- scene references
    engine::Ref<engine::ui::Group> Canvas;
    engine::Ref<engine::ui::Text> voteQuestionTitle;
    engine::Ref<engine::ui::Group> voteSectionGroup, confirmVoteSectionGroup;
    engine::Ref<engine::ui::PagedSnapView> voteOptionsScrollSnap;
    engine::Ref<engine::Node> voteShakeContentRect, paginationGroupRect;
    engine::Template VoteShakeOptionPrefab, PageTogglePrefab;
    engine::Ref<engine::Node> shakeBtn;

    // ---- the current visit
    std::function<void(Answers)> OnShakeFinished;
    std::shared_ptr<Entities::Entries::ShakeEntry> currentShake;
    std::vector<engine::Ref<VoteShakeOptionManager>> VoteShakeOptionScripts;
    std::vector<engine::Ref<engine::Node>> pageMarkerObjects;
    Answers voteShakeAnswers;

    // IRouteable
    bool IsEntryValid() override { return true; }
    void OnEntering() override {}
    // Throws ArgumentException("not correct type", "obj") unless obj is a
    // ShakePopup::VoteShakeParameters.
    void Enter(RouteArgs obj) override;
    void OnEnter() override {}
    void OnLeaving() override;
    void Leave(std::function<void()> onLeave) override;

    void SetupVoteShake(std::shared_ptr<Entities::Entries::ShakeEntry> shakeEntry);
    void OnVoteClick();
    void VoteShakeDetected();
    void BTN_VoteShakeBtn() { VoteShakeDetected(); }
    void ChangeVoteOptionSize();
    void CloseVoteShake(bool wasCloseButtonClicked);
    void LeaveVoteShake();
    void HideVoteShakeBalloon();

    bool IsListening() const { return static_cast<bool>(listener_); }

protected:
    void RequiredReferences(engine::ReferenceCheck& check) const override;

private:
    void BuildPages();
    void AddPage(const std::string& name, const std::string& picture, const std::string& flag,
                 const std::string& identifier);
    void ClearPages();
    void StopListening();
    engine::Routine LayOutPager();
    engine::Routine ListenForShake();
    engine::Routine SendVote(Json::Ptr<Entities::Packages::ShakePackage> package);

    engine::RoutineHandle listener_;
};

}  // namespace Vornak
