#pragma once
// The result body of an exact-score event in a result card: the real score
// (the higher side marked as the winner, both in full colour on a draw)
// against the player's score, with the higher of the player's two numbers in
// bold, and the points. A player without a score sees no score, never 0-0.
// Main thread only.
#include <memory>

#include "backend/entities/Answer.h"
#include "prediction/ResultView.h"

namespace Vornak {

class IntegerResult : public ResultView {
public:
    using ScoreAnswer = std::shared_ptr<Entities::Answers::IntegerWinnerAnswer>;

    IntegerResult();

    // This view's name for the left glow.
    engine::Ref<engine::ui::Image>& leftcontenderShineImage = leftContenderShineImage;

    // ---- set in the template
    engine::Ref<engine::ui::Group> realScoreOpenedGroup, realScoreClosedGroup;
    engine::Ref<engine::ui::Text> leftRealScoreText, rightRealScoreText, leftRealScoreOpenedText,
        rightRealScoreOpenedText, playerLeftScoreText, playerRightScoreText;

    // ---- state
    ScoreAnswer thisIntegerAnswer;

    // A null player answer shows no score.
    void SetupIntegerResult(const EventPtr& eve, const ScoreAnswer& realAnswer,
                            const ScoreAnswer& playerAnswer, int precision);

protected:
    bool DrawsGetFullColour() const override { return true; }
    bool TweensDraws() const override { return true; }
    void BeforeTweenCompetitors() override;
    void BeforeDoTweens() override;
    void TweenOwnParts(bool opening, float tweenTime) override;
};

}  // namespace Vornak
