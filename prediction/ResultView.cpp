/*
 * Fills a result card with an event's two contenders and animates it between its closed and open
 * layouts. ShowEvent comes first, storing the event and picture addresses that later calls use.
 * Each DoTweens call then flips isOpen, moving, fading and resizing the shared parts and handing
 * the winner to TweenCompetitors, with hooks where a derived view adds its own steps. A toggle
 * count shared with the delayed hides keeps an old hide from undoing a newer toggle.
 */
#include "prediction/ResultView.h"

#include <utility>

#include "engine/Log.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Tweens.h"
#include "prediction/ModuleConventions.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace ui = engine::ui;
namespace Conventions = ModuleConventions;
using ui::Tweens;

namespace {

constexpr const char* kSaturation = "_SaturationLerp";
// When opening, the guess waits 0.35 s and is fully visible at 0.75 s; when closing it starts to
// fade at once.
constexpr double kGuessFadeOutSeconds = 0.3, kGuessFadeInSeconds = 0.4, kGuessDelay = 0.35;

void SetText(const engine::Ref<ui::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

// With a target of (0, 300) and a present width of 640, the tween goes to (640, 300). A height of
// 0 gets no such treatment and is used as given.
void Resize(ui::Rect* rect, ui::Vec2 to, double seconds) {
    if (!rect) return;
    // A width of 0 keeps the width the layout gave.
    if (to.x == 0) to.x = rect->extraSize.Get().x;
    Tweens::Size(*rect, to, seconds).Replacing();
}

void Move(ui::Rect* rect, ui::Vec2 to, double seconds) {
    if (rect) Tweens::Anchor(*rect, to, seconds).Replacing();
}

void Fade(ui::Graphic* graphic, float alpha, double seconds) {
    if (graphic) Tweens::Fade(*graphic, alpha, seconds).Replacing();
}

}  // namespace

// Returns false when either contender is missing. The texts and picture addresses then keep their
// earlier values, although thisEvent has already been replaced.
bool ResultView::ShowEvent(const EventPtr& eve, const char* view) {
    thisEvent = eve;
    const auto* left = eve ? Conventions::LeftContender(*eve) : nullptr;
    const auto* right = eve ? Conventions::RightContender(*eve) : nullptr;
    if (!left || !right) {
        engine::Log::Warning("{}: event {} lacks its two competitors; nothing is shown.", view,
                             eve ? eve->_id.value_or("?") : std::string("(none)"));
        return false;
    }
    SetText(leftContenderNameText, Conventions::RibbonName(left));
    SetText(rightContenderNameText, Conventions::RibbonName(right));
    SetText(leftContenderImageNameText, Conventions::CaptionName(left));
    SetText(rightContenderImageNameText, Conventions::CaptionName(right));
    // Kept so that CheckImageLoaders can ask again for a picture that did not arrive; an empty
    // address means there is nothing to load.
    thisLeftImageURL = left->IconUrl.value_or("");
    thisRightImageURL = right->IconUrl.value_or("");
    if (leftContenderImageLoader && !thisLeftImageURL.empty())
        leftContenderImageLoader->LoadImage(thisLeftImageURL);
    if (rightContenderImageLoader && !thisRightImageURL.empty())
        rightContenderImageLoader->LoadImage(thisRightImageURL);
    const auto& tournament = eve->Tournament;
    SetText(tournamentNameTabText,
            tournament ? LanguageManager::GetTranslation(tournament->NameKey()) : "");
    return true;
}

// A draw or an unknown code marks nobody. The name takes the header material's colour, and keeps
// its own when there is no such material.
void ResultView::MarkWinner(int c) {
    if (c != kLeftWins && c != kRightWins) return;
    const bool left = c == kLeftWins;
    if (ui::Image* slice =
            (left ? leftContenderNameSliceImage : rightContenderNameSliceImage).Get())
        slice->color = ui::Color::White();
    if (ui::Text* name = (left ? leftContenderImageNameText : rightContenderImageNameText).Get())
        if (headerMaterial) name->color = headerMaterial->GetColor();
}

void ResultView::ShowPoints(ui::Text* termText, ui::Text* numberText, int precision) {
    if (termText) termText->SetText(LanguageManager::GetTranslation("Points"));
    if (numberText) numberText->SetText("+" + std::to_string(precision));
}

// Can be called repeatedly: a side that is already loaded or has no address is left alone.
void ResultView::CheckImageLoaders() {
    if (ImageLoader* left = leftContenderImageLoader.Get();
        left && !left->IsLoaded() && !thisLeftImageURL.empty())
        left->LoadImage(thisLeftImageURL);
    if (ImageLoader* right = rightContenderImageLoader.Get();
        right && !right->IsLoaded() && !thisRightImageURL.empty())
        right->LoadImage(thisRightImageURL);
}

// `isIni` picks the closed layout's sizes, otherwise the open one's. For kRightWins with isIni
// false, the right picture grows to finalContenderBiggerImageSize, glows and gets full alpha and
// colour, while the left shrinks and drops to kLoserAlpha and kLoserSaturation. A draw gives both
// the same size and full alpha.
void ResultView::TweenCompetitors(int c, bool isIni) {
    const double t = kCompetitorSeconds;
    BeforeTweenCompetitors();
    if (c == kDraw) {
        const ui::Vec2 size = isIni ? iniContenderImageSize : finalContenderImageSize;
        Resize(leftContenderImageTransform.Get(), size, t);
        Resize(rightContenderImageTransform.Get(), size, t);
        Fade(leftContenderImage.Get(), 1, t);
        Fade(rightContenderImage.Get(), 1, t);
        if (DrawsGetFullColour()) {
            Saturate(leftImageGradientController.Get(), 1, t);
            Saturate(rightImageGradientController.Get(), 1, t);
        }
        return;
    }
    // Any other code changes nothing here, though the BeforeTweenCompetitors hook has already run.
    if (c != kLeftWins && c != kRightWins) return;
    const bool left = c == kLeftWins;
    const ui::Vec2 bigger = isIni ? iniContenderBiggerImageSize : finalContenderBiggerImageSize;
    const ui::Vec2 smaller = isIni ? iniContenderSmallerImageSize : finalContenderSmallerImageSize;
    Resize((left ? leftContenderImageTransform : rightContenderImageTransform).Get(), bigger, t);
    Resize((left ? rightContenderImageTransform : leftContenderImageTransform).Get(), smaller, t);
    Glow((left ? leftContenderShineImage : rightContenderShineImage).Get(), !isIni, t);
    Fade((left ? leftContenderImage : rightContenderImage).Get(), 1, t);
    Fade((left ? rightContenderImage : leftContenderImage).Get(), kLoserAlpha, t);
    Saturate((left ? leftImageGradientController : rightImageGradientController).Get(), 1, t);
    Saturate((left ? rightImageGradientController : leftImageGradientController).Get(),
             kLoserSaturation, t);
}

// `opening` is read before isOpen flips at the very end, so the hooks still see the old state. The
// body's size and fades run on kBodySeconds, while tweenTime governs the pictures' moves and the
// delayed hides; a tweenTime shorter than a fade would cut it off.
void ResultView::DoTweens(float tweenTime) {
    const bool opening = !isOpen;
    // Raised before any new hide is scheduled, so hides from this toggle carry the new count and
    // waits from earlier ones no longer match.
    ++toggles_;
    BeforeDoTweens();
    Resize(thisModuleTranform.Get(), opening ? finalModuleSize : iniModuleSize, kBodySeconds);

    FadeGroup(vsSectionGroup.Get(), opening ? 0 : 1, kBodySeconds);
    FadeGroup(backgroundNameLeftGroup.Get(), opening ? 1 : 0, kBodySeconds);
    FadeGroup(backgroundNameRightGroup.Get(), opening ? 1 : 0, kBodySeconds);
    if (opening)
        FadeGroup(playerGuessGroup.Get(), 1, kGuessFadeInSeconds, kGuessDelay);
    else
        FadeGroup(playerGuessGroup.Get(), 0, kGuessFadeOutSeconds);

    if (opening) {
        // Parts fading in are activated at once, since an inactive node would not show its fade;
        // parts fading out stay active until the delay is over.
        Show(instructionTabTransform, true);
        Show(playerGuessGroup, true);
        Show(backgroundNameLeftGroup, true);
        Show(backgroundNameRightGroup, true);
        HideLater(vsSectionGroup, tweenTime);
    } else {
        HideLater(instructionTabTransform, tweenTime);
        HideLater(playerGuessGroup, tweenTime);
        HideLater(backgroundNameLeftGroup, tweenTime);
        HideLater(backgroundNameRightGroup, tweenTime);
        Show(vsSectionGroup, true);
    }
    TweenOwnParts(opening, tweenTime);

    if (ui::Rect* tab = instructionTabTransform.Get())
        Tweens::AnchorY(*tab, opening ? finalInstructionPosY : iniInstructionPosY, kBodySeconds)
            .Replacing();
    Move(leftContenderImageTransform.Get(), opening ? finalContenderLeftPos : iniContenderLeftPos,
         tweenTime);
    Move(rightContenderImageTransform.Get(),
         opening ? finalContenderRightPos : iniContenderRightPos, tweenTime);

    // The flag is inverted because isIni means the closed sizes. A draw is animated only in views
    // whose TweensDraws says so.
    if (realWinner_ != kDraw || TweensDraws()) TweenCompetitors(realWinner_, !opening);
    isOpen = !isOpen;
}

// An empty tween serves as the timer. If a wait starts at count 1 and the card is toggled again
// before it ends, the count is 2 and the node stays active.
void ResultView::WaitToDisableObject(engine::Ref<engine::Node> obj, double time) {
    if (!obj) return;
    const unsigned toggles = toggles_;
    auto self = engine::Ref(this);
    ui::Tween::Float(0, 1, time, [](float) {}).Target(*this).OnComplete([self, obj, toggles] {
        if (self && obj && toggles == self->toggles_) obj->SetActive(false);
    });
}

void ResultView::Show(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

void ResultView::FadeGroup(ui::Group* group, float alpha, double seconds, double delay) {
    if (!group) return;
    auto tween = Tweens::Fade(*group, alpha, seconds).Replacing();
    if (delay > 0) tween.Delay(delay);
}

// Without an image to animate, the saturation jumps straight to its target.
void ResultView::Saturate(UIGradientController* picture, float to, double seconds) {
    if (!picture) return;
    if (ui::Image* image = picture->Picture())
        Tweens::MaterialFloat(*image, kSaturation, to, seconds).Replacing();
    else
        picture->SetSaturation(to);
}

// The node must be active before the glow fades in, and is switched off only after the fade-out,
// so the glow does not vanish abruptly.
void ResultView::Glow(ui::Image* shine, bool on, double seconds) {
    if (!shine) return;
    if (on) {
        shine->GetNode().SetActive(true);
        Tweens::Fade(*shine, kGlowAlpha, seconds).Replacing();
        return;
    }
    Tweens::Fade(*shine, 0, seconds).Replacing().OnComplete([node = engine::Ref(shine->GetNode())] {
        if (node) node->SetActive(false);
    });
}

}  // namespace Vornak
