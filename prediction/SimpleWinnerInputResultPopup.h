#pragma once
// The real-result popup of a winner event: the left or right contender or,
// when the goal allows it, the draw, plus one picker per option goal (two at
// most) with the decision rule; a verifier enters it twice, the sides and the
// option pickers swapped the second time. Goals are found by their role, and
// each answer goes into the slot of its goal's index. Main thread only.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "backend/entities/Answer.h"
#include "backend/entities/Goal.h"
#include "backend/support/Singleton.h"
#include "engine/Template.h"
#include "engine/ui/Group.h"
#include "engine/ui/PagedSnapView.h"
#include "engine/ui/Rect.h"
#include "prediction/ResultReportPopup.h"
#include "shell/ui/ScrollSizeableElements.h"

namespace Vornak {

class SimpleWinnerInputResultPopup
    : public Singleton<SimpleWinnerInputResultPopup, WhenMissing::SceneOnly>,
      public ResultReportPopup {
public:
    using OptionGoal = Entities::Goals::OptionGoal;
    using OptionAnswer = Entities::Answers::OptionAnswer;
    using WinnerAnswer = Entities::Answers::SimpleWinnerAnswer;

    // ---- set in the scene
    engine::Ref<engine::ui::Group> leftContenderImageGroup, rightContenderImageGroup,
        drawButtonGroup;
    engine::Ref<engine::ui::Rect> buttonsSectionRectTransform;
    engine::Ref<engine::Node> optionsSection;
    engine::Ref<engine::ui::Group> optionSectionGroup, leftOptionGroup, rightOptionGroup;
    engine::Ref<engine::ui::Text> leftOptionNameText, rightOptionNameText, drawButtonText;
    engine::Ref<engine::ui::PagedSnapView> leftOptionScrollSnap, rightOptionScrollSnap;
    engine::Ref<ScrollSizeableElements> leftSizeableScript, rightSizeableScript;
    // One picker element: a node with a text.
    engine::Template elementScrollPrefab;
    std::vector<engine::Ref<engine::Node>> leftScrollChildren, rightScrollChildren;
    float contenderImageSize = 300, contenderSmallerImageSize = 275, contenderBiggerImageSize = 325;
    // The buttons section's y with and without the options shown.
    float buttonsWithOptionsY = 250, buttonsAloneY = 50;

    // ---- the entry
    std::shared_ptr<WinnerAnswer> thisSimpleWinnerAnswer = std::make_shared<WinnerAnswer>();
    std::shared_ptr<OptionAnswer> thisOptionAnswer1 = std::make_shared<OptionAnswer>(),
                                  thisOptionAnswer2 = std::make_shared<OptionAnswer>();
    // The event's first and second option goals (absent when it has none).
    std::shared_ptr<OptionGoal> thisOptionGoal1, thisOptionGoal2;
    bool localHasDraw = false;
    // A verifier's first entry: the winner and each option goal's value.
    std::string currentSimpleWinnerAnswerValue, currentOptionsAnswerValue1,
        currentOptionsAnswerValue2;

    // `opt1` and `opt2` are what the card's option pickers show; the popup
    // takes the option goals from the event itself, by role.
    void SetupSimpleWinnerInputResultPopup(EventPtr eve, TexturePtr leftImage,
                                           TexturePtr rightImage, std::shared_ptr<OptionGoal> opt1,
                                           std::shared_ptr<OptionGoal> opt2, bool hasDraw);
    // 0 left, 1 right, 2 draw.
    void SetChoice(int choice);
    // Both option pickers' page change.
    void SetOptionValues();
    void SendSimpleWinnerResult();
    void CloseSimpleWinnerInputResultPopup();
    // The index of `finalRound` among the second (1) or first (0) option
    // goal's values; -1 when absent.
    int SearchForFinalRoundPage(int goal, const std::string& finalRound) const;

    // Whether a winner or the draw has been picked in this entry.
    bool HasPicked() const { return choice_ >= 0; }
    int OptionGoalCount() const;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    engine::Node& PopupNode() override { return GetNode(); }

private:
    void SetupOptionSection(const std::shared_ptr<OptionGoal>& left,
                            const std::shared_ptr<OptionGoal>& right);
    void Populate(engine::ui::PagedSnapView* picker, ScrollSizeableElements* styler,
                  const OptionGoal* goal, std::vector<engine::Ref<engine::Node>>& children);
    void EmptyPickers();
    void ClearEntry();
    // The goal a picker shows (0 left, 1 right) in this entry.
    const OptionGoal* GoalShownBy(int side) const;
    std::string ValueAt(int side) const;
    void TweenCompetitors(int look);
    void ShowOptions(bool shown);
    void LockPicker(int side, bool locked);
    void MovePicker(int side, int page);
    // This entry's values in goal order.
    ResultReport::WinnerEntry Entry() const;
    void Close() { CloseSimpleWinnerInputResultPopup(); }

    int choice_ = -1;
    bool placingPickers_ = false;
};

}  // namespace Vornak
