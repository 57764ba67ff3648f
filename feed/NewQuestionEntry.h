#pragma once
// The question card: one multiple-choice question of the feed, answered once.
// Unanswered it shows the instruction and up to three option pictures and,
// open, the options with the answer button; the options play a short
// demonstration on opening, and the button comes alive only on a tap after
// it. The answer goes through the threaded client; once accepted (or when the
// record already holds the player's answer) the card shows the crowd's shares
// for good: a summary strip while closed and a bar per option while open.
// Main thread only; the reply is handled on the main thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/entities/Answer.h"
#include "backend/entities/Entry.h"
#include "backend/images/ImageLoader.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "feed/FeedEntry.h"
#include "prediction/MultipleChoiceAnswer.h"
#include "prediction/QuestionOddsModule.h"
#include "prediction/QuestionOddsSection.h"
#include "shell/ui/UIGradientController.h"

namespace Vornak {

class ReplyBox;

class NewQuestionEntry : public FeedEntry {
public:
    using QuestionPtr = std::shared_ptr<Entities::Entries::QuestionEntry>;
    using Callback = engine::Event<>;
    using CallbackStringBool = engine::Event<std::string, bool>;

    // Heights: the answered closed card, a share row of the open card as
    // built answered, the bars' rows, and the open card.
    static constexpr float kAnsweredClosedHeight = 280;
    static constexpr float kShareRowHeight = 187, kShareBaseHeight = 260;
    static constexpr float kBarRowHeight = 164, kBarBaseHeight = 157;
    static constexpr float kQuestionOpenHeight = 1000, kAnsweredOpenHeight = 1006;
    static constexpr float kOpenSectionPadding = 80;
    static constexpr double kOptionStepSeconds = 0.2;
    static constexpr double kTabFadeOutSeconds = 0.25, kTabFadeInSeconds = 0.5;
    static constexpr double kPageSeconds = 0.3;
    static constexpr float kPageWidth = 996;
    static constexpr int kMaxPictures = 3;

    // ---- callback fields
    Callback MainButtonAction;
    // Added by the constructor: the feed closes the open card or brings this
    // one into view.
    CallbackStringBool CheckOpenEntries;

    // ---- set in the template
    engine::Ref<engine::ui::Rect> thisEntryTransform;
    engine::ui::Vec2 initialEntrySize{996, 300}, finalEntrySize{996, kQuestionOpenHeight};
    engine::Ref<engine::ui::Group> _openCloseTab;
    engine::Ref<engine::ui::Rect> openSliceTransform, openButtonBackgroundTransform,
        openCloseButtonTransform, mainButtonTransform, mainButtonTextTransform,
        instructionTabTransform, questionNameTransform;
    // oddsGroup is optional: the shares bring their own fades.
    engine::Ref<engine::ui::Group> questionTextGroup, questionImagesGroup, mainModuleGroup,
        rewardsGroup, oddsGroup;
    // The home screen's group, given by the constructor.
    engine::Ref<engine::ui::Group> homeScreenGroup;
    engine::Ref<engine::Node> backButtonObj, nextArrow, shine3Obj, rewardsSectionObj;
    engine::Ref<engine::ui::VerticalLayout> _section;
    engine::Ref<engine::Node> _questionNameTextSection, _rewardsSection, _mainButtonSection;
    engine::Ref<engine::ui::Button> mainButton, backButton;
    engine::Ref<UIGradientController> mainButtonForegroundImageGradientController,
        mainButtonBackgroundImageGradientController, backButtonImageGradientController;
    std::vector<engine::Ref<engine::ui::Graphic>> imagesToFadeIn, imagesToFadeOut, textsToFadeIn,
        textsToFadeOut;
    engine::Ref<ImageLoader> externalIcon1Loader, externalIcon2Loader, externalIcon3Loader;
    engine::Ref<engine::ui::Text> mainButtonText, questionNameText, rewardsText;
    float tweenTime = 0.5f;
    engine::Ref<engine::Node> mainModuleContent;
    engine::Template multipleChoiceQuestionModulePrefab, oddsModule;
    engine::Ref<QuestionOddsSection> _questionOddsSection;
    int numberOfQuestions = 1;
    float finalScreenY = kQuestionOpenHeight;

    // ---- state
    QuestionPtr thisQuestionEntry;
    engine::Ref<MultipleChoiceAnswer> thisMultipleChoiceAnswer;
    engine::Ref<QuestionOddsModule> _questionOddsModule;
    int currentQuestion = 1;
    bool alreadyAnswered = false;
    std::shared_ptr<Entities::Answers::MultipleChoiceQuestionAnswer> thisOldAnswer;

    engine::ui::Vec2 iniAnswerSliceSize{280, 300}, finalAnswerSlicesSize{200, 310};
    engine::ui::Vec2 iniAnswerButtonBackgroundSize{300, 300},
        finalAnswerButtonBackgroundSize{50, 300};
    engine::ui::Vec2 iniOpenCloseButtonSize{996, 200}, finalOpenCloseButtonSize{996, 80};
    engine::ui::Vec2 iniQuestionNameTextPos{-181, 65}, finalQuestionNameTextPos{0, 0};
    engine::ui::Vec2 iniQuestionNameScale{0.75f, 0.75f}, finalQuestionNameScale{1, 1};
    float iniInstructionTabPosY = 75, finalInstructionTabPosY = 0;

    // ---- the feed's operations
    void OnInit(EntryPtr entry) override;
    void OnSubmit() override;
    void OnUpdate(EntryPtr entry) override;
    void StartAnimationSequence() override;
    float GetBottomPosition(bool isEnlargeFromShrink) override;

    // The record holds the player's answers.
    bool PlayerAnswered() const;
    // An option was chosen: the button comes alive once the demonstration ended.
    void MainButtonCheck();
    void DisableMainButton();
    // Sends the options module's answer for this entry.
    void MakeAnswer();
    void PreviousQuestion();
    void NextQuestion();
    void MakeMainButtonNext();

    bool MainButtonInteractable() const { return _mainButtonInteractable; }
    bool AnswerInFlight() const { return answerInFlight_; }
    float CardHeight() const;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void RequiredReferences(engine::ReferenceCheck& check) const override;

private:
    void CreateQuestionModule();
    void LoadOptionPictures();
    void InitQuestionOddsSection(const QuestionPtr& entry);
    void InitQuestionOddsModule(const QuestionPtr& entry);
    // The answered layout from the record's shares (the defaults when it has none).
    void SwitchToAnsweredLayout();
    // The card's parts of the strip's show and hide.
    void ShowOddsSection();
    void HideOddsSection();
    engine::Routine OptionsOpeningAnimation();
    void HandleAnswerReply(
        const std::string& error, Entities::Answers::QuestionAnswer reply,
        const std::shared_ptr<Entities::Answers::MultipleChoiceQuestionAnswer>& sent);
    void UpdateShares(const QuestionPtr& updated);
    int ShareCount() const;
    void SetModuleContentHeight(float height);
    void SetMainButtonLook(bool alive);
    void SetMainButtonAction(void (NewQuestionEntry::*action)());

    std::shared_ptr<ReplyBox> replyBox_;
    bool _mainButtonInteractable = false;
    bool answerInFlight_ = false;
};

}  // namespace Vornak
