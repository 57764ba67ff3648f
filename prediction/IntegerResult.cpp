/*
 * Shows an exact-score result, with the real score, the player's score and the points, on top of
 * the shared result view. SetupIntegerResult writes the texts and derives realWinner_, which then
 * picks the looks of the two sides. The overridden hooks reset the picture gradients and
 * cross-fade the closed and opened score groups when the card toggles.
 */
#include "prediction/IntegerResult.h"

#include <string>

#include "engine/Log.h"

namespace Vornak {

namespace ui = engine::ui;

namespace {

void SetScore(const engine::Ref<ui::Text>& text, const std::string& value, bool bold) {
    if (!text) return;
    text->SetText(value);
    text->fontStyle = bold ? ui::FontStyle::Bold : ui::FontStyle::Normal;
}

}  // namespace

// Assigned in the constructor body, so these values replace whatever the base view was constructed
// with.
IntegerResult::IntegerResult() {
    finalModuleSize = {0, 470};
    finalContenderImageSize = {390, 390};
    finalContenderSmallerImageSize = {380, 380};
    finalContenderBiggerImageSize = {400, 400};
    iniContenderLeftPos = {-100, 70};
    finalContenderLeftPos = {-40, 30};
    iniContenderRightPos = {100, 70};
    finalContenderRightPos = {40, 30};
}

void IntegerResult::SetupIntegerResult(const EventPtr& eve, const ScoreAnswer& realAnswer,
                                       const ScoreAnswer& playerAnswer, int precision) {
    // Stored before the event check, so it holds the given answer even when ShowEvent returns
    // false and the rest is skipped.
    thisIntegerAnswer = realAnswer;
    if (!ShowEvent(eve, "IntegerResult")) return;
    if (!realAnswer) {
        engine::Log::Warning("IntegerResult: event {} has no real score.", eve->_id.value_or("?"));
    } else {
        const int l = realAnswer->LeftContenderScore, r = realAnswer->RightContenderScore;
        // A 2 to 1 score gives kLeftWins and a bold left number; 1 to 1 gives kDraw and neither
        // number bold.
        realWinner_ = l > r ? kLeftWins : l < r ? kRightWins : kDraw;
        const std::string left = std::to_string(l), right = std::to_string(r);
        const bool leftBold = realWinner_ == kLeftWins, rightBold = realWinner_ == kRightWins;
        SetScore(leftRealScoreText, left, leftBold);
        SetScore(leftRealScoreOpenedText, left, leftBold);
        SetScore(rightRealScoreText, right, rightBold);
        SetScore(rightRealScoreOpenedText, right, rightBold);
    }
    TweenCompetitors(realWinner_, true);
    MarkWinner(realWinner_);

    if (playerAnswer) {
        const int l = playerAnswer->LeftContenderScore, r = playerAnswer->RightContenderScore;
        // The strict comparisons leave both numbers plain when the player guessed a draw.
        SetScore(playerLeftScoreText, std::to_string(l), l > r);
        SetScore(playerRightScoreText, std::to_string(r), r > l);
    } else {
        // Writing empty text also clears a score left by an earlier setup of the same view.
        SetScore(playerLeftScoreText, "", false);
        SetScore(playerRightScoreText, "", false);
    }
    // This view's points texts swap roles with the winner view's.
    ShowPoints(playerPrecisionPointsText.Get(), precisionPointsText.Get(), precision);
}

void IntegerResult::BeforeTweenCompetitors() {
    for (UIGradientController* picture :
         {leftImageGradientController.Get(), rightImageGradientController.Get()})
        if (picture) picture->SetGradientMultiply(0);
}

void IntegerResult::BeforeDoTweens() {
    for (UIGradientController* picture :
         {leftImageGradientController.Get(), rightImageGradientController.Get()}) {
        if (!picture) continue;
        picture->SetGradientMultiply(0);
        picture->SetGradientLerp(0);
    }
}

void IntegerResult::TweenOwnParts(bool opening, float tweenTime) {
    // Bound by reference to the members, so one body serves both directions: opening shows the
    // opened score and hides the closed one, and closing swaps them.
    engine::Ref<ui::Group>& shown = opening ? realScoreOpenedGroup : realScoreClosedGroup;
    engine::Ref<ui::Group>& hidden = opening ? realScoreClosedGroup : realScoreOpenedGroup;
    Show(shown, true);
    FadeGroup(shown.Get(), 1, kBodySeconds);
    FadeGroup(hidden.Get(), 0, kBodySeconds);
    HideLater(hidden, tweenTime);
}

}  // namespace Vornak
