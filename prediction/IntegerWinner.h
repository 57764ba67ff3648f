#pragma once
// The exact-score pick of an event card: two number pickers whose page is
// each side's score, the earlier guess's badge, the ahead, behind and level
// looks, a short demonstration on the first opening without an earlier
// guess, and once the event has started the player's own score.
// Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "backend/entities/Answer.h"
#include "backend/images/ImageLoader.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PagedSnapView.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "prediction/MainPickModule.h"
#include "shell/ui/ScrollSizeableElements.h"
#include "shell/ui/TranslationLoader.h"
#include "shell/ui/UIGradientController.h"

namespace Vornak {

class IntegerWinner : public MainPickModule {
public:
    using Answer = Entities::Answers::IntegerWinnerAnswer;

    static constexpr const char* AlreadyOpenedEventKey = "AlreadyOpenedEvent";

    // The looks of two scores.
    static constexpr int kLeftAhead = 0, kRightAhead = 1, kLevel = 2;
    static int Comparison(int left, int right) {
        return left > right ? kLeftAhead : right > left ? kRightAhead : kLevel;
    }

    static constexpr float kOpenCloseTime = 0.5f;
    static constexpr float kLookTime = 0.3f;
    static constexpr float kBehindAlpha = 0.4f, kBehindSaturation = 0.3f;

    // Both made empty (scores 0) with the module; the card replaces oldAnswer
    // before setup.
    std::shared_ptr<Answer> thisAnswer = std::make_shared<Answer>();
    std::shared_ptr<Answer> oldAnswer = std::make_shared<Answer>();
    const std::shared_ptr<Answer>& GrabAnswer() const { return thisAnswer; }

    void SetupModuleNew(EventPtr eve) override;
    AnswerPtr GrabAnswerRecord() const override { return thisAnswer; }
    AnswerPtr OldAnswerRecord() const override { return oldAnswer; }
    void SetOldAnswerRecord(const AnswerPtr& answer) override;
    void DoTweens(float tweenTime) override;
    // The four texts are not read.
    void SetInProgress(std::optional<std::string>, std::optional<std::string>,
                       std::optional<std::string>, std::optional<std::string>) override;
    void CheckImageLoaders() override;
    void ChangeMainEntryTime(EventPtr eve) override;

    // Bound to both pickers' page changes. Ignored in result mode.
    void SetChoice();

    bool HasOldAnswer() const;
    // Whether the demonstration is playing (the card's input is held meanwhile).
    bool Simulating() const { return simulating_; }

    // ---- sizes (canvas units; pictures are square)
    float iniModuleSize = 225, finalModuleSize = 430;
    float iniInstructionPosY = 230, finalInstructionPosY = 220;
    float iniContenderImagePosY = 35, finalContenderImagePosY = 0;
    float iniContenderImageSize = 300, finalContenderImageSize = 360;
    float iniContenderSmallerImageSize = 280, finalContenderSmallerImageSize = 330;
    float iniContenderBiggerImageSize = 320, finalContenderBiggerImageSize = 380;
    // Where the pictures' y is measured from, below the module's top edge:
    // the closed module's bottom while closed, this line while open (the
    // pickers lie below it).
    float openPictureBaseline = 225;
    float theXValue = 0;

    EventPtr _eventEntry;
    std::string thisLeftImageURL, thisRightImageURL;

    // ---- set in the template
    engine::Ref<engine::ui::Rect> instructionTab;
    engine::Ref<TranslationLoader> instructionText;
    engine::Ref<engine::ui::Rect> leftContenderImageRect, rightContenderImageRect;
    // Each picture's whole view (picture, initials, disc), for its alpha.
    engine::Ref<engine::ui::Group> leftContenderGroup, rightContenderGroup;
    engine::Ref<engine::ui::Image> leftContenderImage, rightContenderImage;
    engine::Ref<UIGradientController> leftContenderGradient, rightContenderGradient;
    engine::Ref<ImageLoader> leftImageLoader, rightImageLoader;
    engine::Ref<engine::ui::Image> leftContenderNameBack, rightContenderNameBack;
    engine::Ref<engine::ui::Group> backgroundNameLeftGroup, backgroundNameRightGroup;
    engine::Ref<engine::ui::Text> leftContenderNameText, rightContenderNameText;
    engine::Ref<engine::ui::Text> leftContenderCaptionText, rightContenderCaptionText;
    engine::Ref<engine::ui::PagedSnapView> leftScrollSnap, rightScrollSnap;
    engine::Ref<engine::ui::Rect> leftScrollSnapContentRect, rightScrollSnapContentRect;
    engine::Ref<ScrollSizeableMainGoalElements> _leftContenderScroll, _rightContenderScroll;
    engine::Ref<engine::ui::Group> scoresScrollsGroup;
    engine::Ref<engine::ui::Group> oldScoreGroup;
    engine::Ref<engine::ui::Text> leftOldScoreText, rightOldScoreText;
    engine::Ref<engine::ui::Group> vsSectionGroup;
    engine::Ref<engine::ui::Text> tournamentNameText, tournamentTabText, eventTimeText;
    engine::Ref<engine::ui::Mask> rectMask2D;
    engine::Ref<engine::ui::Group> resultModeGroup;
    engine::Ref<engine::ui::Image> leftResultImage, rightResultImage;
    engine::Ref<engine::ui::Image> leftResultBackImage, rightResultBackImage;
    engine::Ref<engine::ui::Text> leftResultNameText, rightResultNameText;
    engine::Ref<engine::ui::Text> leftPlayerScoreResultModeText, rightPlayerScoreResultModeText;
    engine::Ref<engine::Node> traçoObject;

protected:
    void RequiredReferences(engine::ReferenceCheck& check) const override;
    void OnDisabled() override;

private:
    void SetHot();
    void TweenCompetitors(int c, bool isIni);
    void ResetChoice();
    void SimulateGuess();
    engine::Routine WaitToSetScore(int leftScore, int rightScore);
    engine::ui::Color GetCompetitorColor(const Json::Text& id) const;

    void ShowOldScores();
    // Puts both pickers on these pages at once, as a reset rather than a pick.
    void PlacePickers(int left, int right);
    float PictureY(bool isIni) const;
    void FadeHeader(bool opening);
    void FadeOldScore(bool opening);
    void FadeNameBackgrounds(bool opening);
    // The demonstration's moves, once both pickers rest on their pages.
    void PlaySimulation();
    void ReleaseInput();
    void StopSimulation();
    void ShowResultPictures();

    bool placingPickers_ = false;
    bool simulating_ = false;
    engine::Ref<engine::ui::Group> heldInput_;
    bool heldInputWasInteractable_ = true;
    engine::ui::SequenceHandle leftSimulation_, rightSimulation_;
};

}  // namespace Vornak
