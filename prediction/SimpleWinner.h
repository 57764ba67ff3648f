#pragma once
// The winner pick of an event card: the left contender, the right one or,
// when the goal allows it, a draw. It keeps the pick in its answer record
// (a contender's _id or the draw value), shows the earlier guess, plays a
// short demonstration on the first opening without one, and once the event
// has started shows the player's own guess with their option values.
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/entities/Answer.h"
#include "backend/images/ImageLoader.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Color.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "prediction/MainPickModule.h"
#include "shell/ui/TranslationLoader.h"
#include "shell/ui/UIGradientController.h"

namespace Vornak {

class SimpleWinner : public MainPickModule {
public:
    using Answer = Entities::Answers::SimpleWinnerAnswer;

    // Raised on every pick, before the button callbacks: whether it is the draw.
    std::function<void(bool isDraw)> SetIsDrawValue;

    // Both made empty with the module; the card replaces oldAnswer before setup.
    std::shared_ptr<Answer> thisAnswer = std::make_shared<Answer>();
    std::shared_ptr<Answer> oldAnswer = std::make_shared<Answer>();
    const std::shared_ptr<Answer>& GrabAnswer() const { return thisAnswer; }

    // Whether the draw button is shown; the card sets it before setup.
    bool hasDraw = true;
    Json::Text leftCompetitorID, rightCompetitorID;

    void SetupModuleNew(EventPtr eve) override;
    AnswerPtr GrabAnswerRecord() const override { return thisAnswer; }
    AnswerPtr OldAnswerRecord() const override { return oldAnswer; }
    void SetOldAnswerRecord(const AnswerPtr& answer) override;
    void DoTweens(float tweenTime) override;
    void SetInProgress(std::optional<std::string> leftOptionName,
                       std::optional<std::string> leftOptionValue,
                       std::optional<std::string> rightOptionName,
                       std::optional<std::string> rightOptionValue) override;
    void CheckImageLoaders() override;
    void ChangeMainEntryTime(EventPtr eve) override;

    // The view's three choice buttons: 0 left, 1 right, 2 draw. Ignored in
    // result mode; any other value is logged and changes nothing.
    void SetChoice(int choice);

    // ---- sizes (pictures are square); hot mode rewrites the closed ones
    float iniModuleSize = 225, finalModuleSize = 430;
    float iniInstructionPosY = 100, finalInstructionPosY = 0;
    float iniContenderImagePosY = 35, finalContenderImagePosY = 0;
    float iniContenderImageSize = 300, finalContenderImageSize = 390;
    float iniContenderSmallerImageSize = 280, finalContenderSmallerImageSize = 360;
    float iniContenderBiggerImageSize = 320, finalContenderBiggerImageSize = 420;
    // The module's width, kept through each open or close.
    float theXValue = 0;

    // ---- set in the template
    engine::Ref<engine::ui::Rect> thisModuleTranform, instructionTabTransform;
    engine::Ref<TranslationLoader> instructionTextLoader;
    engine::Ref<engine::ui::Text> tournamentNameText, eventTimeText;
    // Per side: the picture's square (what the sizes apply to), the group over
    // the side's views, the picture and its loader and grading, the shine,
    // the name ribbon with its text, and the caption.
    engine::Ref<engine::ui::Rect> leftContenderImageTransform, rightContenderImageTransform;
    engine::Ref<engine::ui::Group> leftContenderGroup, rightContenderGroup;
    engine::Ref<engine::ui::Image> leftContenderImage, rightContenderImage;
    engine::Ref<ImageLoader> leftContenderImageLoader, rightContenderImageLoader;
    engine::Ref<UIGradientController> leftContenderGradient, rightContenderGradient;
    engine::Ref<engine::ui::Image> leftContenderShine, rightContenderShine;
    engine::Ref<engine::ui::Image> leftContenderRibbon, rightContenderRibbon;
    engine::Ref<engine::ui::Text> leftContenderRibbonText, rightContenderRibbonText;
    engine::Ref<engine::ui::Text> leftContenderCaption, rightContenderCaption;
    engine::Ref<engine::Node> drawButtonObject;
    engine::Ref<engine::ui::Image> drawButtonRibbon;
    engine::Ref<engine::ui::Text> drawText;
    engine::Ref<engine::ui::Rect> vsBigTransform;
    engine::Ref<engine::ui::Group> vsBigGroup, buttonsGroup, vsSectionGroup, resultModeGroup;
    engine::Ref<engine::ui::Mask> rectMask2D;
    // The result face: the winner slot on the right, the loser slot on the left.
    engine::Ref<engine::ui::Image> leftResultModeContenderImage, rightResultModeContenderImage;
    engine::Ref<ImageLoader> leftResultModeImageLoader, rightResultModeImageLoader;
    engine::Ref<engine::ui::Text> leftResultModeContenderName, rightResultModeContenderName;
    engine::Ref<engine::ui::Rect> winnerContenderShineRectTransform,
        winnerContenderImageRectTransform, loserContenderImageRectTransform,
        loserContenderBackSliceRectTransform;
    engine::Ref<engine::ui::Group> winnerContenderCanvasGroup;
    engine::Ref<engine::ui::Image> winnerContenderShineImage;
    engine::Ref<engine::Node> drawBackground, optionsSectionResultMode;
    engine::Ref<engine::ui::Text> leftOptionNameText, leftOptionValueText, rightOptionNameText,
        rightOptionValueText;
    engine::ui::Color _drawColor = engine::ui::Color::White();

    // ---- state
    EventPtr _eventEntry;
    engine::ui::Color _leftCompetitorColor = engine::ui::Color::Red(),
                      _rightCompetitorColor = engine::ui::Color::Red();
    std::string thisLeftImageURL, thisRightImageURL;
    // Whether the demonstration holds the card's input group.
    bool IsDemonstrating() const { return blockedGroup_ != nullptr; }

    // The looks of a pick: 0 left, 1 right, 2 draw, -1 neutral (0.3 s).
    void TweenCompetitors(int c);
    // Back to the earlier guess (or to nothing picked) as the card closes.
    void ResetChoice();
    void SetHot();
    void SetDefaultCompetitorColors();
    engine::ui::Color GetCompetitorColor(const Json::Text& id) const;
    // Left, right and draw look in turn while the card takes no touches.
    engine::Routine SimulateGuess();

    static constexpr float kTweenSeconds = 0.3f, kSetupSeconds = 0.1f;
    static constexpr float kShineAlpha = 0.6f;

protected:
    void OnDisabled() override;
    void RequiredReferences(engine::ReferenceCheck& check) const override;

private:
    enum class Pick { None, Left, Right, Draw };
    // The pick an answer names; an id of neither contender is no pick.
    Pick PickOf(const Json::Text& winnerId) const;
    Pick OldPick() const { return PickOf(oldAnswer ? oldAnswer->WinnerId : Json::Text{}); }
    void ShowOldPickClosed(Pick pick);
    void SetSideSizes(float left, float right, double seconds);
    void MoveSides(float y, double seconds);
    void SetShine(engine::ui::Image& shine, bool on, double seconds);
    void Saturate(float left, float right, double seconds);
    void ShowResultFace(Pick pick);
    void ReleaseInput();

    engine::Ref<engine::ui::Group> blockedGroup_;
};

}  // namespace Vornak
