#pragma once
// The result body of a winner-or-draw event in a result card: the real
// winner against the player's pick, the points, and up to two option results
// beside the player's own option picks. A player without a pick sees no pick
// at all, never a draw. Main thread only.
#include <memory>
#include <string>

#include "backend/entities/Answer.h"
#include "prediction/ResultView.h"

namespace Vornak {

class SimpleResult : public ResultView {
public:
    using WinnerAnswer = std::shared_ptr<Entities::Answers::SimpleWinnerAnswer>;
    using OptionAnswer = std::shared_ptr<Entities::Answers::OptionAnswer>;

    // ---- set in the template
    engine::Ref<engine::ui::Rect> vsBigTransform, drawTextBig;
    // The "draw" label shown instead of the player's pick.
    engine::Ref<engine::Node> drawTextObject;
    engine::Ref<ImageLoader> playerContenderImageLoader;
    engine::Ref<engine::ui::Group> optionsResultGroup, playerOptionGuessGroup;
    engine::Ref<engine::ui::Text> leftRealOptionsAnswerNameText, rightRealOptionsAnswerNameText,
        leftPlayerOptionsAnswerNameText, rightPlayerOptionsAnswerNameText,
        leftRealOptionsAnswerValueText, rightRealOptionsAnswerValueText,
        leftPlayerOptionsAnswerValueText, rightPlayerOptionsAnswerValueText;

    // ---- state
    WinnerAnswer thisSimpleAnswer;
    bool leftOptionsHasBeenFilled = false;
    bool hasOptions = true;
    bool realIsDraw = false;

    // A null player answer, or one naming neither competitor, shows no pick.
    void SetupSimpleResult(const EventPtr& eve, const WinnerAnswer& realAnswer,
                           const WinnerAnswer& playerAnswer, int precision);
    // The first call fills the left pair, every later one the right pair.
    void SetupOptionsResults(const std::string& optionsNameKey,
                             const OptionAnswer& realOptionsAnswer,
                             const OptionAnswer& playerOptionsAnswer);

    // What the player's pick shows: a competitor, the draw label, or nothing.
    enum class Pick { None, Left, Right, Draw };
    Pick PlayerPick() const { return playerPick_; }

protected:
    bool DrawsGetFullColour() const override { return false; }
    bool TweensDraws() const override { return false; }
    void TweenOwnParts(bool opening, float tweenTime) override;

private:
    Pick playerPick_ = Pick::None;
};

}  // namespace Vornak
