/*
 * Fills the result body for a winner-or-draw event and animates the parts that the shared result
 * view doesn't know about. SetupSimpleResult turns both answers into sides by comparing winner ids
 * with the two contender ids, then passes the real side to the base class for sizes, colours and
 * marking. The real side, the draw flag and the option flag stay as state, and TweenOwnParts reads
 * them at every toggle, so setup has to run before the first opening. SetupOptionsResults is
 * called separately, once per option.
 */
#include "prediction/SimpleResult.h"

#include "engine/Log.h"
#include "engine/ui/Tweens.h"
#include "prediction/ModuleConventions.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace ui = engine::ui;
namespace Conventions = ModuleConventions;
using Entities::Answers::DrawWinnerId;

namespace {

constexpr float kGradientMultiply = 3;
constexpr double kBigMarkDelay = 0.25;

void SetText(const engine::Ref<ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// The option value's term; nothing for an option left empty, never the bare prefix.
std::string ValueText(const SimpleResult::OptionAnswer& answer) {
    if (!answer || !answer->ValueKey || answer->ValueKey->empty()) return "";
    return LanguageManager::GetTranslation("[Option_Value]" + *answer->ValueKey);
}

}  // namespace

// Stores the real answer first, then stops if ShowEvent refuses the event, in which case the
// winner, the pick and the option flags keep their previous values.
void SimpleResult::SetupSimpleResult(const EventPtr& eve, const WinnerAnswer& realAnswer,
                                     const WinnerAnswer& playerAnswer, int precision) {
    thisSimpleAnswer = realAnswer;
    if (!ShowEvent(eve, "SimpleResult")) return;
    const Json::Text left = Conventions::LeftContenderId(*eve);
    const Json::Text right = Conventions::RightContenderId(*eve);
    const Json::Text real = realAnswer ? realAnswer->WinnerId : Json::Text{};
    if (!realAnswer)
        engine::Log::Warning("SimpleResult: event {} has no real winner; it shows as a draw.",
                             eve->_id.value_or("?"));
    // Testing real first keeps a missing winner from equalling a missing contender id. An id that
    // matches neither side falls through to kDraw, just like no answer. For example, contenders
    // "a" and "b" with winner "b" give kRightWins.
    realWinner_ = real && real == left ? kLeftWins : real && real == right ? kRightWins : kDraw;
    realIsDraw = realWinner_ == kDraw;
    TweenCompetitors(realWinner_, true);
    MarkWinner(realWinner_);

    for (UIGradientController* picture :
         {leftImageGradientController.Get(), rightImageGradientController.Get()}) {
        if (!picture) continue;
        picture->SetGradientMultiply(kGradientMultiply);
        picture->SetGradientLerp(1);
        // A draw leaves both pictures grey.
        if (realIsDraw) picture->SetSaturation(0);
    }

    const Json::Text pick = playerAnswer ? playerAnswer->WinnerId : Json::Text{};
    playerPick_ = !pick                   ? Pick::None
                  : pick == left          ? Pick::Left
                  : pick == right         ? Pick::Right
                  : *pick == DrawWinnerId ? Pick::Draw
                                          : Pick::None;
    if (playerPick_ == Pick::None && pick)
        engine::Log::Warning("SimpleResult: the player's pick on {} names no competitor of it.",
                             eve->_id.value_or("?"));
    // Only a pick of a competitor has a picture. A draw pick switches the loader's node off and
    // shows the label instead, and no pick hides both.
    const bool picture = playerPick_ == Pick::Left || playerPick_ == Pick::Right;
    if (ImageLoader* loader = playerContenderImageLoader.Get()) {
        loader->GetNode().SetActive(picture);
        const std::string& url = playerPick_ == Pick::Left ? thisLeftImageURL : thisRightImageURL;
        if (picture && !url.empty()) loader->LoadImage(url);
    }
    Show(drawTextObject, playerPick_ == Pick::Draw);

    ShowPoints(precisionPointsText.Get(), playerPrecisionPointsText.Get(), precision);

    const std::size_t goals = eve->Goals ? eve->Goals->size() : 0;
    // The option blocks need at least two goals on the event. The real results also need a real
    // winner, while the player's block depends on the player having picked a side, whatever the
    // real result was.
    hasOptions = goals >= 2;
    Show(optionsResultGroup, hasOptions && !realIsDraw);
    Show(playerOptionGuessGroup, hasOptions && picture);
}

void SimpleResult::SetupOptionsResults(const std::string& optionsNameKey,
                                       const OptionAnswer& realOptionsAnswer,
                                       const OptionAnswer& playerOptionsAnswer) {
    const bool left = !leftOptionsHasBeenFilled;
    const std::string name = LanguageManager::GetTranslation(optionsNameKey);
    SetText(left ? leftRealOptionsAnswerNameText : rightRealOptionsAnswerNameText, name);
    SetText(left ? leftPlayerOptionsAnswerNameText : rightPlayerOptionsAnswerNameText, name);
    SetText(left ? leftRealOptionsAnswerValueText : rightRealOptionsAnswerValueText,
            ValueText(realOptionsAnswer));
    SetText(left ? leftPlayerOptionsAnswerValueText : rightPlayerOptionsAnswerValueText,
            ValueText(playerOptionsAnswer));
    leftOptionsHasBeenFilled = true;
}

void SimpleResult::TweenOwnParts(bool opening, float tweenTime) {
    const bool options = hasOptions && !realIsDraw;
    if (options) FadeGroup(optionsResultGroup.Get(), opening ? 1 : 0, kBodySeconds);
    // A real draw grows the big draw text and a win grows the big "vs" mark, so one toggle
    // animates just one of them.
    const engine::Ref<ui::Rect>& mark = realIsDraw ? drawTextBig : vsBigTransform;
    if (ui::Rect* big = mark.Get()) {
        auto tween = ui::Tweens::Scale(*big, opening ? 1.f : 0.f, tweenTime).Replacing();
        // Only the opening waits 0.25 s before the mark grows; on closing it starts shrinking at
        // once, in step with the hiding below.
        if (opening) tween.Delay(kBigMarkDelay);
    }
    if (opening) {
        Show(mark, true);
        if (options) Show(optionsResultGroup, true);
    } else {
        HideLater(mark, tweenTime);
        if (options) HideLater(optionsResultGroup, tweenTime);
    }
}

}  // namespace Vornak
