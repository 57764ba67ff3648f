/*
 * Runs the card on which a player guesses the winner of an event or a draw, and later shows the
 * guess that was sent. SetupModuleNew fills the closed card, DoTweens toggles it, SetChoice
 * records a pick in thisAnswer and TweenCompetitors paints it. oldAnswer holds the earlier guess
 * and is what closing falls back to. SetInProgress switches the card to its result face by setting
 * resultMode, after which picks are ignored and DoTweens fades between the contenders and that
 * face. The earlier answer has to be set before SetupModuleNew for the closed card to show it.
 */
#include "prediction/SimpleWinner.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Screen.h"
#include "engine/Wait.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Tweens.h"
#include "prediction/ModuleConventions.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace ui = engine::ui;
namespace Conventions = ModuleConventions;
using Entities::Competitor;
using ui::Color;
using ui::Tweens;

namespace {

constexpr const char* kSaturation = "_SaturationLerp";
constexpr const char* kGradientMultiply = "_GradientMultiply";
constexpr float kGradientStrong = 5, kGradientSoft = 2;
constexpr double kVsFadeSeconds = 1, kOpenDelay = 0.25, kTabMoveSeconds = 0.5;
constexpr float kResultGroupAlpha = 0.7f, kBackSliceY = -40;

// Zero seconds means "now": the running colour tween is killed before the write, otherwise its
// next step would paint over the new colour. A positive time starts a tween that replaces the
// running one.
void Recolor(ui::Graphic& graphic, const Color& to, double seconds) {
    if (seconds <= 0) {
        ui::Tween::Kill(graphic, "color");
        graphic.color = to;
        return;
    }
    Tweens::Color(graphic, to, seconds).Replacing();
}

// Gives the rect a square size, so one number serves for both width and height.
void Place(ui::Rect& rect, ui::Vec2 at, float size) {
    rect.anchorOffset = at;
    rect.extraSize = {size, size};
}

// A contender without a picture keeps the stand-in the view shows until one loads.
void Show(ImageLoader& loader, const std::string& url) {
    if (!url.empty()) loader.LoadImage(url);
}

std::string Upper(std::string_view term) {
    return ui::TextFormat::ToUpperInvariant(LanguageManager::GetTranslation(term));
}

}  // namespace

// ---- setup

void SimpleWinner::SetupModuleNew(EventPtr eve) {
    // Without an event nothing is touched, so a card that was already set up keeps its content.
    if (!eve) {
        engine::Log::Warning("SimpleWinner.SetupModuleNew: no event");
        return;
    }
    _eventEntry = std::move(eve);
    // Reads through the member because eve has just been moved from and is empty by now.
    const auto& event = *_eventEntry;
    // Has to come before ShowOldPickClosed, because SetHot replaces the closed sizes that the
    // earlier pick is drawn with.
    if (event.IsHot) SetHot();

    // The ids are stored before any pick is read, since PickOf matches a winner id against them. A
    // missing id only logs: the card still shows, but SetChoice will refuse that side.
    leftCompetitorID = Conventions::LeftContenderId(event);
    rightCompetitorID = Conventions::RightContenderId(event);
    if (!leftCompetitorID || !rightCompetitorID)
        engine::Log::Warning("SimpleWinner: event {} lacks a contender", event._id.value_or("?"));
    _leftCompetitorColor = GetCompetitorColor(leftCompetitorID);
    _rightCompetitorColor = GetCompetitorColor(rightCompetitorID);

    drawButtonObject->SetActive(hasDraw);

    Pick old = OldPick();
    if (Conventions::HasOldAnswer(*oldAnswer) && old == Pick::None)
        engine::Log::Warning("SimpleWinner: the earlier guess names no contender of event {}",
                             event._id.value_or("?"));
    // An earlier winner that is no longer a contender is shown as nothing picked.
    thisAnswer->WinnerId = old == Pick::None ? Json::Text{} : oldAnswer->WinnerId;
    // The closed look follows the checked side and not the stored id, so an earlier winner who has
    // left the event marks neither picture.
    ShowOldPickClosed(old);
    thisAnswer->AnswerType = Entities::Enums::AnswerType::SimpleWinner;

    tournamentNameText->SetText(Conventions::TournamentLine(event));
    eventTimeText->SetText(Conventions::TimeLine(event));
    const auto* left = Conventions::LeftContender(event);
    const auto* right = Conventions::RightContender(event);
    leftContenderRibbonText->SetText(Conventions::RibbonName(left));
    rightContenderRibbonText->SetText(Conventions::RibbonName(right));
    leftContenderCaption->SetText(Conventions::CaptionName(left));
    rightContenderCaption->SetText(Conventions::CaptionName(right));

    // The addresses are kept as members because CheckImageLoaders retries with them and
    // ShowResultFace loads the same pictures into its own slots. An empty string stands for "no
    // picture" and makes Show skip the load.
    thisLeftImageURL = left && left->IconUrl ? *left->IconUrl : "";
    thisRightImageURL = right && right->IconUrl ? *right->IconUrl : "";
    Show(*leftContenderImageLoader, thisLeftImageURL);
    Show(*rightContenderImageLoader, thisRightImageURL);

    // Uses the two competitor colours looked up above, so it can't move ahead of them.
    SetDefaultCompetitorColors();
}

// Draws the closed card with the earlier guess on it. With a left pick, the left picture takes the
// bigger closed size, its shine is lit and it keeps full saturation, while the right one gets the
// smaller size and saturation 0. Without a pick both get the ordinary size.
void SimpleWinner::ShowOldPickClosed(Pick pick) {
    switch (pick) {
        case Pick::Left:
        case Pick::Right: {
            bool left = pick == Pick::Left;
            SetSideSizes(left ? iniContenderBiggerImageSize : iniContenderSmallerImageSize,
                         left ? iniContenderSmallerImageSize : iniContenderBiggerImageSize,
                         kSetupSeconds);
            ui::Image& shine = left ? *leftContenderShine : *rightContenderShine;
            shine.GetNode().SetActive(true);
            shine.color = Color::White().WithAlpha(kShineAlpha);
            Saturate(left ? 1 : 0, left ? 0 : 1, kSetupSeconds);
            break;
        }
        case Pick::Draw:
            break;  // the template's own look
        case Pick::None:
            SetSideSizes(iniContenderImageSize, iniContenderImageSize, kSetupSeconds);
            break;
    }
}

// Swaps the closed sizes for those of a hot event. These fields are read again when the card
// closes, so they have to be changed as well as the rects on screen.
void SimpleWinner::SetHot() {
    iniModuleSize = Conventions::kHotClosedHeight;
    // Only the height changes; the width the layout gave is read back and written unchanged.
    thisModuleTranform->extraSize = {thisModuleTranform->extraSize.Get().x, iniModuleSize};
    if (Conventions::UsesWideScreenHotSizes(engine::Screen::Width())) {
        // Closing moves the pictures back to this height, so it is set to 0 together with the
        // anchors below. If the two differed, the pictures would return to another place than the
        // one they started from.
        iniContenderImagePosY = 0;
        iniContenderImageSize = 300;
        iniContenderSmallerImageSize = 280;
        iniContenderBiggerImageSize = 320;
        leftContenderImageTransform->anchorOffset = {
            leftContenderImageTransform->anchorOffset.Get().x, 0};
        rightContenderImageTransform->anchorOffset = {
            rightContenderImageTransform->anchorOffset.Get().x, 0};
    } else {
        iniContenderImageSize = 360;
        iniContenderSmallerImageSize = 340;
        iniContenderBiggerImageSize = 380;
    }
}

// Accepts a general answer but keeps it only if it really is a winner pick. Anything else, a null
// pointer included, is replaced by an empty answer, so oldAnswer can still be dereferenced
// afterwards, as setup, SetChoice and ResetChoice do.
void SimpleWinner::SetOldAnswerRecord(const AnswerPtr& answer) {
    if (auto winner = std::dynamic_pointer_cast<Answer>(answer)) {
        oldAnswer = std::move(winner);
        return;
    }
    engine::Log::Warning("SimpleWinner: an earlier guess that is not a winner pick is ignored");
    oldAnswer = std::make_shared<Answer>();
}

// ---- picking

SimpleWinner::Pick SimpleWinner::PickOf(const Json::Text& winnerId) const {
    // No winner id means no pick. The draw id is tested before the contenders, and an id that
    // matches neither of them also counts as no pick, so a stale guess can't light up the wrong
    // side.
    if (!winnerId) return Pick::None;
    if (*winnerId == Entities::Answers::DrawWinnerId) return Pick::Draw;
    if (leftCompetitorID && winnerId == leftCompetitorID) return Pick::Left;
    if (rightCompetitorID && winnerId == rightCompetitorID) return Pick::Right;
    return Pick::None;
}

// Takes 0 for left, 1 for right and 2 for draw. It records the winner, repaints the card and tells
// the owner through callbacks, each of which may be unset. On the result face, or for a number
// outside 0 to 2, it leaves the answer as it was.
void SimpleWinner::SetChoice(int choice) {
    if (resultMode) return;
    if (choice < 0 || choice > 2) {
        engine::Log::Warning("SimpleWinner.SetChoice: no choice {}", choice);
        return;
    }
    bool isDraw = choice == 2;
    Json::Text winner = isDraw        ? Json::Text(Entities::Answers::DrawWinnerId)
                        : choice == 1 ? rightCompetitorID
                                      : leftCompetitorID;
    if (!winner) {
        // A side without a contender would send a guess that names no winner.
        engine::Log::Warning("SimpleWinner.SetChoice: side {} has no contender", choice);
        return;
    }
    thisAnswer->WinnerId = std::move(winner);
    // Runs after the winner is stored and after all the early returns, so a refused choice changes
    // neither the answer nor the look.
    TweenCompetitors(choice);

    if (SetIsDrawValue) SetIsDrawValue(isDraw);
    // Picking the earlier guess again leaves nothing new to send, so the main button is disabled
    // and checked with false. If the earlier guess was left, tapping right reports true and
    // tapping left again reports false.
    if (OldPick() != Pick::None && thisAnswer->WinnerId == oldAnswer->WinnerId) {
        if (DisableMainButton) DisableMainButton();
        if (CheckMainButton) CheckMainButton(false);
    } else if (CheckMainButton) {
        CheckMainButton(true);
    }
}

// Paints a choice without recording it, which lets SimulateGuess use it for show. Besides 0, 1 and
// 2 it takes -1 for "nothing picked": that puts out both shines, restores saturation and turns the
// draw text white, but leaves sizes, ribbons and captions as they are.
void SimpleWinner::TweenCompetitors(int c) {
    if (c < -1 || c > 2) return;
    const Color white = Color::White();
    const double t = kTweenSeconds;
    if (c == 0 || c == 1 || c == 2) {
        // For a draw both values are the ordinary open size, so neither side stands out. For
        // choice 0, left gets the bigger size and right the smaller one; choice 1 swaps them.
        float picked = c == 2 ? finalContenderImageSize : finalContenderBiggerImageSize;
        float other = c == 2 ? finalContenderImageSize : finalContenderSmallerImageSize;
        SetSideSizes(c == 1 ? other : picked, c == 0 ? other : picked, t);
    }
    SetShine(*leftContenderShine, c == 0, t);
    SetShine(*rightContenderShine, c == 1, t);
    // The picked ribbon turns white while the others keep their own colour. The picked side's
    // caption takes the competitor's colour, and for a draw both captions stay white.
    switch (c) {
        case 0:
            Recolor(*leftContenderRibbon, white, t);
            Recolor(*rightContenderRibbon, _rightCompetitorColor, 0);
            Recolor(*drawButtonRibbon, _drawColor, t);
            Recolor(*leftContenderCaption, _leftCompetitorColor, 0);
            Recolor(*rightContenderCaption, white, t);
            break;
        case 1:
            Recolor(*leftContenderRibbon, _leftCompetitorColor, t);
            Recolor(*rightContenderRibbon, white, t);
            Recolor(*drawButtonRibbon, _drawColor, t);
            Recolor(*leftContenderCaption, white, t);
            Recolor(*rightContenderCaption, _rightCompetitorColor, t);
            break;
        case 2:
            Recolor(*leftContenderRibbon, _leftCompetitorColor, t);
            Recolor(*rightContenderRibbon, _rightCompetitorColor, t);
            Recolor(*drawButtonRibbon, white, t);
            Recolor(*leftContenderCaption, white, t);
            Recolor(*rightContenderCaption, white, t);
            break;
        default:
            break;
    }
    Recolor(*drawText, c == 2 ? _drawColor : white, t);
    // Only the side that lost the choice goes to saturation 0. With a draw or -1 both comparisons
    // fail and both pictures get 1.
    Saturate(c == 1 ? 0 : 1, c == 0 ? 0 : 1, t);
}

// Drops an unsent pick and returns to the earlier guess, or to no guess. Sizes aren't set here
// when there is an earlier guess, because DoTweens has already sent them to the closed values
// before calling this.
void SimpleWinner::ResetChoice() {
    Pick old = OldPick();
    if (old == Pick::None) {
        thisAnswer->WinnerId.reset();
        TweenCompetitors(-1);
        return;
    }
    thisAnswer->WinnerId = oldAnswer->WinnerId;
    SetShine(*leftContenderShine, old == Pick::Left, kTweenSeconds);
    SetShine(*rightContenderShine, old == Pick::Right, kTweenSeconds);
    Saturate(old == Pick::Right ? 0 : 1, old == Pick::Left ? 0 : 1, kTweenSeconds);
}

// ---- opening and closing

void SimpleWinner::DoTweens(float tweenTime) {
    const bool opening = !isOpen;
    // The title, the time and the small "vs" section belong to the closed card, so they fade to 0
    // on opening and back to 1 on closing.
    const float shown = opening ? 0.f : 1.f;

    ui::Rect& module = *thisModuleTranform;
    // Kept in a member because the completion callback needs it after this method has returned.
    // The tween changes the height and holds the width, and the callback writes the same width
    // once more at the end.
    theXValue = module.extraSize.Get().x;
    Tweens::Size(module, {theXValue, opening ? finalModuleSize : iniModuleSize}, tweenTime)
        .Replacing()
        .OnComplete([this] {
            thisModuleTranform->extraSize = {theXValue, thisModuleTranform->extraSize.Get().y};
        });

    Tweens::Fade(*tournamentNameText, shown, tweenTime).Replacing();
    Tweens::Fade(*eventTimeText, shown, tweenTime).Replacing();
    Tweens::Fade(*vsSectionGroup, shown, tweenTime).Replacing();

    if (!resultMode) {
        leftContenderGradient->SetGradientLerp(1);
        rightContenderGradient->SetGradientLerp(1);
        const float on = opening ? 1.f : 0.f;
        // The big "vs" and the buttons wait 0.25 s on opening and start at once on closing.
        const double delay = opening ? kOpenDelay : 0;
        Tweens::Fade(*vsBigGroup, on, kVsFadeSeconds).Replacing().Delay(delay);
        Tweens::Scale(*vsBigTransform, on, tweenTime).Replacing().Delay(delay);
        Tweens::Fade(*buttonsGroup, on, tweenTime).Replacing().Delay(delay).OnComplete([this] {
            // Reads isOpen when the fade ends and not the local opening, so the buttons take input
            // according to the state the card is in by then.
            buttonsGroup->SetTakesInput(isOpen);
        });
    }

    // The tab has to be active before it moves into view. It is switched off only after its move,
    // and only if the card is still closed, so a quick reopening doesn't lose it.
    if (opening) instructionTabTransform->GetNode().SetActive(true);
    Tweens::AnchorY(*instructionTabTransform, opening ? finalInstructionPosY : iniInstructionPosY,
                    kTabMoveSeconds)
        .Replacing()
        .OnComplete([this] {
            if (!isOpen) instructionTabTransform->GetNode().SetActive(false);
        });

    // Four cases follow: closing the result face, closing the guessing card, opening the result
    // face and opening the guessing card. Only the two guessing cases move the pictures and switch
    // the mask.
    if (resultMode && !opening) {
        Tweens::Fade(*resultModeGroup, 0, tweenTime).Replacing().OnComplete([this] {
            resultModeGroup->GetNode().SetActive(false);
        });
        for (ui::Group* side : {leftContenderGroup.Get(), rightContenderGroup.Get()}) {
            side->GetNode().SetActive(true);
            Tweens::Fade(*side, 1, tweenTime).Replacing();
        }
        // Relights the side that was sent, since opening the result face had put out the shines. A
        // draw or no guess lights neither.
        Pick old = OldPick();
        if (old == Pick::Left) SetShine(*leftContenderShine, true, tweenTime);
        if (old == Pick::Right) SetShine(*rightContenderShine, true, tweenTime);
    } else if (!opening) {
        // The card cannot be tapped during the demonstration; code may still close it.
        StopRoutine("SimulateGuess");
        // A stopped demonstration doesn't reach its own release at the end, so the input group it
        // blocked is given back here.
        ReleaseInput();
        SetSideSizes(iniContenderImageSize, iniContenderImageSize, tweenTime);
        Tweens::AnchorY(*rightContenderImageTransform, iniContenderImagePosY, tweenTime)
            .Replacing();
        // The mask stays on while the pictures travel and is turned off only once the left one is
        // back in its closed place.
        Tweens::AnchorY(*leftContenderImageTransform, iniContenderImagePosY, tweenTime)
            .Replacing()
            .OnComplete([this] { rectMask2D->SetEnabled(false); });
    } else if (resultMode) {
        resultModeGroup->GetNode().SetActive(true);
        Tweens::Fade(*resultModeGroup, 1, tweenTime).Replacing();
        for (ui::Image* shine : {leftContenderShine.Get(), rightContenderShine.Get()})
            if (shine->GetNode().ActiveSelf()) SetShine(*shine, false, tweenTime);
        for (ui::Group* side : {leftContenderGroup.Get(), rightContenderGroup.Get()}) {
            Tweens::Fade(*side, 0, tweenTime)
                .Replacing()
                .OnComplete([node = engine::Ref(side->GetNode())] {
                    if (node) node->SetActive(false);
                });
        }
    } else {
        // The pictures take their open place whether or not there is a pick to show.
        MoveSides(finalContenderImagePosY, tweenTime);
        // An earlier guess is replayed through SetChoice and not just painted, so the owner's draw
        // flag and main button match it too. As it equals the earlier guess, the button ends up
        // disabled. Without one, the card takes even sizes and default colours and the
        // demonstration starts.
        switch (OldPick()) {
            case Pick::Left:
                SetChoice(0);
                break;
            case Pick::Right:
                SetChoice(1);
                break;
            case Pick::Draw:
                SetChoice(2);
                break;
            case Pick::None:
                SetSideSizes(finalContenderImageSize, finalContenderImageSize, tweenTime);
                SetDefaultCompetitorColors();
                StartRoutine("SimulateGuess", SimulateGuess());
                break;
        }
        rectMask2D->SetEnabled(true);
    }

    // Both pictures jump to the starting strength and then tween to the other one: from 5 to 2 on
    // opening, from 2 to 5 on closing. The jump makes each run start from a known value even if
    // the last one was cut short.
    const float from = opening ? kGradientStrong : kGradientSoft;
    const float to = opening ? kGradientSoft : kGradientStrong;
    for (UIGradientController* picture :
         {leftContenderGradient.Get(), rightContenderGradient.Get()})
        picture->SetGradientMultiply(from);
    Tweens::MaterialFloat(*leftContenderImage, kGradientMultiply, to, tweenTime).Replacing();
    Tweens::MaterialFloat(*rightContenderImage, kGradientMultiply, to, tweenTime).Replacing();

    if (opening) {
        isOpen = true;
    } else if (resultMode) {
        isOpen = false;
    } else {
        // Closing the guessing card throws away a pick that wasn't sent. On the result face the
        // answer is left alone.
        ResetChoice();
        isOpen = false;
    }
}

engine::Routine SimpleWinner::SimulateGuess() {
    // Frees a group still held from an earlier run; the search below would otherwise overwrite the
    // only reference to it.
    ReleaseInput();
    // The card's input group: the nearest one above the module.
    for (engine::Node* node = GetNode().Parent(); node; node = node->Parent())
        if (auto* group = node->GetComponent<ui::Group>()) {
            blockedGroup_ = engine::Ref(*group);
            group->interactable = false;
            break;
        }
    co_await engine::Wait::Realtime(0.5);
    TweenCompetitors(0);
    co_await engine::Wait::Realtime(0.2);
    TweenCompetitors(2);
    co_await engine::Wait::Realtime(0.2);
    TweenCompetitors(1);
    co_await engine::Wait::Realtime(0.2);
    TweenCompetitors(-1);
    co_await engine::Wait::Realtime(0.33);
    // The -1 step before this doesn't reset ribbons, captions or sizes, so the traces of the last
    // demonstrated pick are removed here.
    SetDefaultCompetitorColors();
    SetSideSizes(finalContenderImageSize, finalContenderImageSize, kTweenSeconds);
    ReleaseInput();
}

// Can be called at any time and more than once: with no group held it does nothing, and clearing
// the reference keeps a second call from touching a group that was already given back.
void SimpleWinner::ReleaseInput() {
    if (blockedGroup_) blockedGroup_->interactable = true;
    blockedGroup_ = {};
}

void SimpleWinner::OnDisabled() {
    // A demonstration stopped halfway must not leave the card untouchable.
    ReleaseInput();
}

// ---- the result face

void SimpleWinner::SetInProgress(std::optional<std::string> leftOptionName,
                                 std::optional<std::string> leftOptionValue,
                                 std::optional<std::string> rightOptionName,
                                 std::optional<std::string> rightOptionValue) {
    // The face shows what was sent, never a pick still being edited.
    Pick old = OldPick();
    tournamentNameText->SetText(Upper(old != Pick::None ? "YourGuess" : "YouHaventGuessed"));
    eventTimeText->GetNode().SetActive(false);
    instructionTextLoader->translationKey = "YourGuess";

    // Uses the same earlier pick as the title above, so the heading and the pictures agree.
    ShowResultFace(old);
    if (old == Pick::None) instructionTextLoader->translationKey = "YouHaventGuessed";
    instructionTextLoader->UpdateText();

    // Options are shown only beside a picked contender and when the left value is filled in. A
    // draw, no guess or an empty left value hides the whole section, and its texts are then left
    // unchanged.
    bool options =
        (old == Pick::Left || old == Pick::Right) && leftOptionValue && !leftOptionValue->empty();
    optionsSectionResultMode->SetActive(options);
    if (options) {
        leftOptionNameText->SetText(LanguageManager::GetTranslation(leftOptionName.value_or("")));
        leftOptionValueText->SetText(
            LanguageManager::GetTranslation("[Option_Value]" + *leftOptionValue));
        rightOptionNameText->SetText(LanguageManager::GetTranslation(rightOptionName.value_or("")));
        rightOptionValueText->SetText(
            LanguageManager::GetTranslation("[Option_Value]" + rightOptionValue.value_or("")));
    }
    // From here on SetChoice ignores taps and DoTweens takes its result branches.
    resultMode = true;
}

// Fills the two slots of the result face. A left pick swaps pictures and names, so left "A"
// against right "B" shows A in the right-hand slot; every other pick keeps the sides as they are.
void SimpleWinner::ShowResultFace(Pick pick) {
    // The winner slot is the right-hand one; only a left pick puts the left
    // contender there.
    bool leftWins = pick == Pick::Left;
    const Competitor* left = _eventEntry ? Conventions::LeftContender(*_eventEntry) : nullptr;
    const Competitor* right = _eventEntry ? Conventions::RightContender(*_eventEntry) : nullptr;
    Show(*rightResultModeImageLoader, leftWins ? thisLeftImageURL : thisRightImageURL);
    Show(*leftResultModeImageLoader, leftWins ? thisRightImageURL : thisLeftImageURL);
    rightResultModeContenderName->SetText(Conventions::CaptionName(leftWins ? left : right));
    leftResultModeContenderName->SetText(Conventions::CaptionName(leftWins ? right : left));

    drawBackground->SetActive(pick == Pick::Draw);
    // With a picked contender the winner and loser layout stays as it is. Only a draw or a missing
    // guess goes on to the even layout below.
    if (pick != Pick::Draw && pick != Pick::None) return;
    winnerContenderShineImage->GetNode().SetActive(false);
    winnerContenderCanvasGroup->alpha = kResultGroupAlpha;
    // Both pictures get one size and mirrored x values, so neither looks like the winner. A draw
    // puts them at (250, -20) and (-250, -20) with size 200; no guess puts them at (180, -50) and
    // (-180, -50) with size 250.
    float x = pick == Pick::Draw ? 250 : 180, y = pick == Pick::Draw ? -20 : -50;
    float size = pick == Pick::Draw ? 200 : 250;
    Place(*winnerContenderShineRectTransform, {x, y}, size);
    Place(*winnerContenderImageRectTransform, {x, y}, size);
    Place(*loserContenderImageRectTransform, {-x, y}, size);
    loserContenderBackSliceRectTransform->anchorOffset = {
        loserContenderBackSliceRectTransform->anchorOffset.Get().x, kBackSliceY};
}

// ---- texts, pictures and colours

void SimpleWinner::ChangeMainEntryTime(EventPtr eve) {
    if (!eve) {
        engine::Log::Warning("SimpleWinner.ChangeMainEntryTime: no event");
        return;
    }
    eventTimeText->SetText(Conventions::ChangedTimeLine(*eve));
}

// Retries only pictures that haven't loaded, from the addresses kept at setup; a contender with an
// empty address is skipped.
void SimpleWinner::CheckImageLoaders() {
    if (!leftContenderImageLoader->IsLoaded()) Show(*leftContenderImageLoader, thisLeftImageURL);
    if (!rightContenderImageLoader->IsLoaded()) Show(*rightContenderImageLoader, thisRightImageURL);
}

// Zero seconds makes these writes immediate and ends running colour tweens, so a fade left over
// from a pick can't carry on afterwards.
void SimpleWinner::SetDefaultCompetitorColors() {
    Recolor(*leftContenderRibbon, _leftCompetitorColor, 0);
    Recolor(*rightContenderRibbon, _rightCompetitorColor, 0);
    Recolor(*drawButtonRibbon, _drawColor, 0);
    Recolor(*leftContenderCaption, Color::White(), 0);
    Recolor(*rightContenderCaption, Color::White(), 0);
}

Color SimpleWinner::GetCompetitorColor(const Json::Text& id) const {
    // Red stands in for the colour as long as no event has been set.
    return _eventEntry ? Conventions::ContenderColor(*_eventEntry, id) : Color::Red();
}

// ---- view helpers

void SimpleWinner::SetSideSizes(float left, float right, double seconds) {
    Tweens::Size(*leftContenderImageTransform, {left, left}, seconds).Replacing();
    Tweens::Size(*rightContenderImageTransform, {right, right}, seconds).Replacing();
}

void SimpleWinner::MoveSides(float y, double seconds) {
    Tweens::AnchorY(*leftContenderImageTransform, y, seconds).Replacing();
    Tweens::AnchorY(*rightContenderImageTransform, y, seconds).Replacing();
}

// Lighting activates the node before the fade, and putting out deactivates it after the fade, so
// the glow is visible for the whole change in both directions.
void SimpleWinner::SetShine(ui::Image& shine, bool on, double seconds) {
    if (on) {
        shine.GetNode().SetActive(true);
        Tweens::Fade(shine, kShineAlpha, seconds).Replacing();
        return;
    }
    Tweens::Fade(shine, 0, seconds).Replacing().OnComplete([node = engine::Ref(shine.GetNode())] {
        if (node) node->SetActive(false);
    });
}

// 1 keeps a picture's full colour and 0 turns it grey. Both sides are always set together, so an
// earlier loser gets its colour back when the pick changes.
void SimpleWinner::Saturate(float left, float right, double seconds) {
    Tweens::MaterialFloat(*leftContenderImage, kSaturation, left, seconds).Replacing();
    Tweens::MaterialFloat(*rightContenderImage, kSaturation, right, seconds).Replacing();
}

// The code above uses these references without testing them for null, so a new template reference
// used that way belongs in this list too. The owner's callbacks aren't listed because SetChoice
// checks each one before calling it.
void SimpleWinner::RequiredReferences(engine::ReferenceCheck& check) const {
    check.Require("thisModuleTranform", thisModuleTranform);
    check.Require("instructionTabTransform", instructionTabTransform);
    check.Require("instructionTextLoader", instructionTextLoader);
    check.Require("tournamentNameText", tournamentNameText);
    check.Require("eventTimeText", eventTimeText);
    check.Require("leftContenderImageTransform", leftContenderImageTransform);
    check.Require("rightContenderImageTransform", rightContenderImageTransform);
    check.Require("leftContenderGroup", leftContenderGroup);
    check.Require("rightContenderGroup", rightContenderGroup);
    check.Require("leftContenderImage", leftContenderImage);
    check.Require("rightContenderImage", rightContenderImage);
    check.Require("leftContenderImageLoader", leftContenderImageLoader);
    check.Require("rightContenderImageLoader", rightContenderImageLoader);
    check.Require("leftContenderGradient", leftContenderGradient);
    check.Require("rightContenderGradient", rightContenderGradient);
    check.Require("leftContenderShine", leftContenderShine);
    check.Require("rightContenderShine", rightContenderShine);
    check.Require("leftContenderRibbon", leftContenderRibbon);
    check.Require("rightContenderRibbon", rightContenderRibbon);
    check.Require("leftContenderRibbonText", leftContenderRibbonText);
    check.Require("rightContenderRibbonText", rightContenderRibbonText);
    check.Require("leftContenderCaption", leftContenderCaption);
    check.Require("rightContenderCaption", rightContenderCaption);
    check.Require("drawButtonObject", drawButtonObject);
    check.Require("drawButtonRibbon", drawButtonRibbon);
    check.Require("drawText", drawText);
    check.Require("vsBigTransform", vsBigTransform);
    check.Require("vsBigGroup", vsBigGroup);
    check.Require("buttonsGroup", buttonsGroup);
    check.Require("vsSectionGroup", vsSectionGroup);
    check.Require("resultModeGroup", resultModeGroup);
    check.Require("rectMask2D", rectMask2D);
    check.Require("leftResultModeContenderImage", leftResultModeContenderImage);
    check.Require("rightResultModeContenderImage", rightResultModeContenderImage);
    check.Require("leftResultModeImageLoader", leftResultModeImageLoader);
    check.Require("rightResultModeImageLoader", rightResultModeImageLoader);
    check.Require("leftResultModeContenderName", leftResultModeContenderName);
    check.Require("rightResultModeContenderName", rightResultModeContenderName);
    check.Require("winnerContenderShineRectTransform", winnerContenderShineRectTransform);
    check.Require("winnerContenderImageRectTransform", winnerContenderImageRectTransform);
    check.Require("loserContenderImageRectTransform", loserContenderImageRectTransform);
    check.Require("loserContenderBackSliceRectTransform", loserContenderBackSliceRectTransform);
    check.Require("winnerContenderCanvasGroup", winnerContenderCanvasGroup);
    check.Require("winnerContenderShineImage", winnerContenderShineImage);
    check.Require("drawBackground", drawBackground);
    check.Require("optionsSectionResultMode", optionsSectionResultMode);
    check.Require("leftOptionNameText", leftOptionNameText);
    check.Require("leftOptionValueText", leftOptionValueText);
    check.Require("rightOptionNameText", rightOptionNameText);
    check.Require("rightOptionValueText", rightOptionValueText);
}

}  // namespace Vornak
