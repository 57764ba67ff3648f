/*
 * Runs a card on which a series is guessed game by game, a top mark giving the game to the left
 * side and a bottom mark to the right. SetupModuleNew fills the card and shows an earlier guess,
 * which must have been set before it. DoTweens opens and closes the card. A column only stores its
 * own mark; SetChoice must follow to count the marks, write the score into thisAnswer and switch
 * the main button. Closing goes through ResetChoice, which puts back the earlier guess or an empty
 * series.
 */
#include "prediction/BestOfX.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/Tweens.h"
#include "prediction/ModuleConventions.h"
#include "shell/services/DateManager.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace ui = engine::ui;
namespace Conventions = ModuleConventions;
using engine::Ref;
using ui::Tweens;

namespace {

constexpr float kTopMarkTime = 0.25f, kBottomMarkTime = 0.2f, kColumnFadeTime = 0.2f;
// A disabled column stays faintly visible, so the length of the series can still be seen.
constexpr float kDisabledColumnAlpha = 0.3f;
constexpr const char* kSaturation = "_SaturationLerp";

std::string Capitals(const std::string& text) {
    return ui::TextFormat::ToUpperInvariant(text);
}

// Turns a score into the look TweenCompetitors takes: 3 and 1 give kLeftAhead, equal scores
// kLevel.
int Comparison(int left, int right) {
    return left > right   ? BestOfX::kLeftAhead
           : right > left ? BestOfX::kRightAhead
                          : BestOfX::kLevel;
}

// Shows a mark and grows it, or shrinks it and hides it at the end.
void ScaleMark(ui::Rect& mark, bool on, float seconds) {
    // The tween can outlive the mark, so the callback holds a Ref and tests it before use.
    Ref<ui::Rect> ref(mark);
    if (on) {
        mark.GetNode().SetActive(true);
        Tweens::Scale(mark, 1, seconds).Replacing();
        return;
    }
    // Hidden only once the shrink is over; doing it at once would make the mark vanish without a
    // movement.
    Tweens::Scale(mark, 0, seconds).Replacing().OnComplete([ref] {
        if (ref) ref->GetNode().SetActive(false);
    });
}

}  // namespace

// ---- a column

void NumberTopBottomColumn::Mark(const char* state, float seconds) {
    // Marking the same side again changes nothing and starts no tween.
    if (checkState == state) return;
    checkState = state;
    bool top = checkState == kTop;
    ScaleMark(*topCheckOn, top, seconds);
    // The two marks exclude each other, so changing a pick grows one and shrinks the other.
    ScaleMark(*bottomCheckOn, !top, seconds);
}

void NumberTopBottomColumn::CheckTop() {
    Mark(kTop, kTopMarkTime);
}

void NumberTopBottomColumn::CheckBottom() {
    Mark(kBottom, kBottomMarkTime);
}

// Leaves checkState alone: a column enabled again keeps the mark it has.
void NumberTopBottomColumn::SetEnabled() {
    enabled_ = true;
    Tweens::Fade(*thisCanvasGroup, 1, kColumnFadeTime).Replacing();
    thisCanvasGroup->SetTakesInput(true);
}

// Also takes the mark away, so SetChoice counts a disabled column for neither side. The state is
// cleared last because the lines before it use it to find which mark is showing.
void NumberTopBottomColumn::SetDisabled() {
    enabled_ = false;
    Tweens::Fade(*thisCanvasGroup, kDisabledColumnAlpha, kColumnFadeTime).Replacing();
    thisCanvasGroup->SetTakesInput(false);
    if (checkState == kTop) ScaleMark(*topCheckOn, false, kColumnFadeTime);
    if (checkState == kBottom) ScaleMark(*bottomCheckOn, false, kColumnFadeTime);
    checkState.clear();
}

// The column's methods use these references without testing them, so a new one belongs in this
// list too.
void NumberTopBottomColumn::RequiredReferences(engine::ReferenceCheck& check) const {
    check.Require("goalNumber", goalNumber);
    check.Require("topCheckOn", topCheckOn);
    check.Require("bottomCheckOn", bottomCheckOn);
    check.Require("thisCanvasGroup", thisCanvasGroup);
}

// ---- the series

bool BestOfX::HasOldAnswer() const {
    return oldAnswer && Conventions::HasOldAnswer(*oldAnswer);
}

void BestOfX::SetOldAnswerRecord(const AnswerPtr& answer) {
    oldAnswer = Conventions::ScoreOrEmpty(answer, "BestOfX");
}

// The number of games that can really be played on the card: a series of 5 with 3 columns gives 3,
// and a negative length gives 0. Loops bounded by it may use Column without a null test.
int BestOfX::GameCount() const {
    return std::clamp(xOfBestOf, 0, static_cast<int>(numberTopBottomColumns.size()));
}

NumberTopBottomColumn* BestOfX::Column(int index) const {
    if (index < 0 || index >= static_cast<int>(numberTopBottomColumns.size())) return nullptr;
    return numberTopBottomColumns[static_cast<std::size_t>(index)].Get();
}

// The event's date is turned into local time before it is formatted, on the 24-hour clock.
std::string BestOfX::TimeLine(const Entities::Entries::EventEntry& event) {
    return std::string(kTimePrefix) +
           DateManager::Format(DateManager::GetLocalDateTime(event.Date), "HH:mm");
}

void BestOfX::SetupModuleNew(EventPtr eve) {
    // Without an event the card is left as it was.
    if (!eve) {
        engine::Log::Error("BestOfX.SetupModuleNew: no event");
        return;
    }
    _eventEntry = eve;
    const auto& event = *eve;
    // Must come before the pictures are sized below, since it replaces the closed sizes that
    // TweenCompetitors reads.
    if (event.IsHot) SetHot();

    // Set before the columns, because GameCount depends on it.
    xOfBestOf = 5;
    SetupNumberTopBottomColumn();

    int look = kLevel;
    // Runs after the columns are set up; the other way round, their reset would wipe the marks of
    // the earlier guess.
    if (HasOldAnswer()) look = ShowOldAnswer();
    TweenCompetitors(look, true);

    const auto* left = Conventions::LeftContender(event);
    const auto* right = Conventions::RightContender(event);
    Conventions::StartScoreAnswer(*thisAnswer, event, "BestOfX");

    // An event without a tournament shows empty text in both places.
    std::string tournament =
        event.Tournament ? Capitals(LanguageManager::GetTranslation(event.Tournament->NameKey()))
                         : std::string();
    tournamentNameText->SetText(tournament);
    tournamentTabText->SetText(tournament);
    eventTimeText->SetText(TimeLine(event));
    leftContenderNameText->SetText(Conventions::RibbonName(left));
    rightContenderNameText->SetText(Conventions::RibbonName(right));
    leftContenderCaptionText->SetText(Conventions::CaptionName(left));
    rightContenderCaptionText->SetText(Conventions::CaptionName(right));
    // A side without an icon address starts no load.
    if (left && left->IconUrl && !left->IconUrl->empty())
        leftImageLoader->LoadImage(*left->IconUrl);
    if (right && right->IconUrl && !right->IconUrl->empty())
        rightImageLoader->LoadImage(*right->IconUrl);
}

void BestOfX::SetHot() {
    // Has to be first: the rect takes this height and PictureY subtracts it.
    iniModuleSize = Conventions::kHotClosedHeight;
    ui::Rect& rect = ui::RectOf(GetNode());
    rect.extraSize = {rect.extraSize.Get().x, iniModuleSize};
    iniContenderImageSize = 450;
    iniContenderSmallerImageSize = 440;
    iniContenderBiggerImageSize = 460;
    for (auto [picture, left] :
         {std::pair{leftContenderImageRect.Get(), true}, {rightContenderImageRect.Get(), false}})
        picture->anchorOffset = {picture->anchorOffset.Get().x, PictureY(true, left)};
}

// On a closed card the height is subtracted, so a card 100 taller puts the picture 100 lower, and
// both sides share one position. On an open card the height plays no part and each side has its
// own offset.
float BestOfX::PictureY(bool isIni, bool left) const {
    if (isIni) return closedPictureBaseline - iniModuleSize + iniContenderImagePosY;
    return openPictureBaseline +
           (left ? finalContenderLeftImagePosY : finalContenderRightImagePosY);
}

// Hides the columns beyond the series, numbers the others from 1 and leaves only the first open,
// so the guess starts with game one.
void BestOfX::SetupNumberTopBottomColumn() {
    int games = GameCount();
    if (games < xOfBestOf)
        engine::Log::Error("BestOfX: {} columns for a series of {}; the series has {} games",
                           numberTopBottomColumns.size(), xOfBestOf, games);
    for (int i = 0; i < static_cast<int>(numberTopBottomColumns.size()); ++i) {
        NumberTopBottomColumn* column = Column(i);
        column->GetNode().SetActive(i < games);
        if (i >= games) continue;
        column->goalNumber->SetText(std::to_string(i + 1));
        column->SetDisabled();
    }
    if (games > 0) Column(0)->SetEnabled();
}

// Rebuilds marks from a bare score. The order of the games is not in the score, so the loser's
// wins are put first and the winner's last, as a series ends with a win of its winner.
void BestOfX::ApplySeriesMarks(int left, int right) {
    int games = GameCount();
    // Clears the old marks first, so none is left beyond the games marked below.
    for (int i = 0; i < games; ++i) Column(i)->SetDisabled();
    // Covers 0-0 and any other level score: there is no winner to place last, so the card starts
    // afresh at game one.
    if (left == right) {
        if (games > 0) Column(0)->SetEnabled();
        return;
    }
    // Keeps the loop below inside the columns: with 5 games, 4-2 would need a sixth.
    if (left < 0 || right < 0 || left + right > games) {
        engine::Log::Warning("BestOfX: the earlier guess {}-{} is no series of {}; not marked",
                             left, right, games);
        if (games > 0) Column(0)->SetEnabled();
        return;
    }
    // The side that won the series takes the last marked games.
    bool leftWon = left > right;
    int first = leftWon ? right : left;
    // For 3-1, first is 1: game one gets the bottom mark and games two to four the top. For 1-3,
    // first is again 1, but leftWon is false, which swaps the branches: one top, then three
    // bottoms.
    for (int i = 0; i < left + right; ++i) {
        NumberTopBottomColumn* column = Column(i);
        column->SetEnabled();
        if ((i < first) == leftWon)
            column->CheckBottom();
        else
            column->CheckTop();
    }
}

// Needs an oldAnswer, so callers ask HasOldAnswer first. It copies the earlier score into
// thisAnswer, shows it at once without a fade, marks the columns and returns the look for the
// pictures.
int BestOfX::ShowOldAnswer() {
    int left = oldAnswer->LeftContenderScore, right = oldAnswer->RightContenderScore;
    thisAnswer->LeftContenderScore = left;
    thisAnswer->RightContenderScore = right;
    leftOldScoreText->SetText(std::to_string(left));
    rightOldScoreText->SetText(std::to_string(right));
    oldScoreGroup->alpha = 1;
    oldScoreGroup->GetNode().SetActive(true);
    ApplySeriesMarks(left, right);
    return Comparison(left, right);
}

// Gives each side a look and moves size, shine and saturation towards it. isIni chooses the sizes
// of the closed card, otherwise those of the open one; a value that is none of the three looks is
// ignored.
void BestOfX::TweenCompetitors(int c, bool isIni) {
    if (c != kLeftAhead && c != kRightAhead && c != kLevel) return;
    float level = isIni ? iniContenderImageSize : finalContenderImageSize;
    float behind = isIni ? iniContenderSmallerImageSize : finalContenderSmallerImageSize;
    float ahead = isIni ? iniContenderBiggerImageSize : finalContenderBiggerImageSize;
    struct Look {
        float size, shine, saturation;
    };
    const Look aheadLook{ahead, kShineAlpha, 1}, behindLook{behind, 0, kBehindSaturation},
        levelLook{level, 0, 1};
    Look leftLook = c == kLeftAhead ? aheadLook : c == kRightAhead ? behindLook : levelLook;
    Look rightLook = c == kRightAhead ? aheadLook : c == kLeftAhead ? behindLook : levelLook;
    auto apply = [](ui::Rect& rect, UIGradientController& gradient, ui::Image& image,
                    ui::Image& shine, const Look& look) {
        gradient.SetGradientMultiply(0);
        // Replacing matters because picks can follow each other faster than a look is reached; the
        // newest one should win.
        Tweens::Size(rect, {look.size, look.size}, kLookTime).Replacing();
        Tweens::Fade(shine, look.shine, kLookTime).Replacing();
        Tweens::MaterialFloat(image, kSaturation, look.saturation, kLookTime).Replacing();
    };
    apply(*leftContenderImageRect, *leftContenderGradient, *leftContenderImage, *leftShineImage,
          leftLook);
    apply(*rightContenderImageRect, *rightContenderGradient, *rightContenderImage, *rightShineImage,
          rightLook);
}

// Expects the column to carry its mark already; the number only tells where to look for the next
// game to open.
void BestOfX::SetChoice(int columnNumber) {
    int games = GameCount();
    if (columnNumber < 0 || columnNumber >= games) {
        engine::Log::Error("BestOfX.SetChoice: no column {} of {}", columnNumber, games);
        return;
    }
    // Every call counts the whole series again, so an early change recounts.
    numberOfTops = 0;
    numberOfBottoms = 0;
    // Integer division: for 5 this is 2, and since the test below asks for more, three wins
    // decide.
    int majority = xOfBestOf / 2;
    int decidedAt = -1;
    for (int i = 0; i < games; ++i) {
        const std::string& state = Column(i)->checkState;
        if (state == NumberTopBottomColumn::kTop) ++numberOfTops;
        if (state == NumberTopBottomColumn::kBottom) ++numberOfBottoms;
        if (numberOfTops > majority || numberOfBottoms > majority) {
            // Counting stops at the deciding game. Top, bottom, top, top reaches three at index 3,
            // so the score is 3-1 and the fifth column is closed.
            decidedAt = i;
            break;
        }
    }
    if (decidedAt >= 0) {
        // Also drops marks that an earlier change made pointless: if game two of that series
        // becomes a top, it is decided at index 2 with 3-0 and game four loses its mark.
        for (int i = decidedAt + 1; i < games; ++i) Column(i)->SetDisabled();
        TweenCompetitors(numberOfTops > numberOfBottoms ? kLeftAhead : kRightAhead, false);
        thisAnswer->LeftContenderScore = numberOfTops;
        thisAnswer->RightContenderScore = numberOfBottoms;
        // Both button callbacks are optional.
        if (CheckMainButton) CheckMainButton(true);
        return;
    }
    // An unfinished series is no score, whatever majority it had before.
    thisAnswer->LeftContenderScore = 0;
    thisAnswer->RightContenderScore = 0;
    // Opens just one game, the next without a mark. If game four of a 3-1 series is changed to the
    // bottom, the count is 2-2 and game five opens.
    for (int i = columnNumber + 1; i < games; ++i) {
        NumberTopBottomColumn* column = Column(i);
        if (!column->checkState.empty()) continue;
        column->SetEnabled();
        break;
    }
    TweenCompetitors(kLevel, false);
    if (DisableMainButton) DisableMainButton();
}

// Throws away a pick in progress. With an earlier guess its score and marks come back; without one
// the score is 0-0 and only the first game is open.
void BestOfX::ResetChoice() {
    numberOfTops = 0;
    numberOfBottoms = 0;
    if (!HasOldAnswer()) {
        thisAnswer->LeftContenderScore = 0;
        thisAnswer->RightContenderScore = 0;
        int games = GameCount();
        for (int i = 0; i < games; ++i) Column(i)->SetDisabled();
        if (games > 0) Column(0)->SetEnabled();
        TweenCompetitors(kLevel, true);
        return;
    }
    int look = ShowOldAnswer();
    if (look != kLevel) TweenCompetitors(look, false);
}

// Toggles the card. tweenTime drives only the vertical move of the pictures; the other movements
// started here use kOpenCloseTime.
void BestOfX::DoTweens(float tweenTime) {
    bool opening = !isOpen;
    // For the callbacks, which may run after the card is gone.
    Ref<BestOfX> self(*this);
    for (UIGradientController* g : {leftContenderGradient.Get(), rightContenderGradient.Get()})
        g->SetGradientLerp(0);

    ui::Rect& rect = ui::RectOf(GetNode());
    // Only the height changes; the width is read and passed back as it is.
    theXValue = rect.extraSize.Get().x;
    Tweens::Size(rect, {theXValue, opening ? finalModuleSize : iniModuleSize}, kOpenCloseTime)
        .Replacing();

    // The closed card's heading fades out as the card opens, while the background lines take the
    // opposite value and fade in.
    float header = opening ? 0 : 1;
    Tweens::Fade(*tournamentNameText, header, kOpenCloseTime).Replacing();
    Tweens::Fade(*eventTimeText, header, kOpenCloseTime).Replacing();
    Tweens::Fade(*vsSectionGroup, header, kOpenCloseTime).Replacing();
    Tweens::Fade(*backgroundLinesGroup, 1 - header, kOpenCloseTime).Replacing();

    // Switched on before the fade, since an inactive node would show nothing of it.
    if (opening) {
        instructionTab->GetNode().SetActive(true);
        checksGroup->GetNode().SetActive(true);
        for (UIGradientController* g :
             {leftGoalNameGradientController.Get(), rightGoalNameGradientController.Get()}) {
            g->SetGradientLerp(1);
            g->SetTint(ui::Color::White().WithAlpha(0.4f));
        }
    }
    // The callback reads isOpen when it runs, not the direction it was started with, so a card
    // toggled again meanwhile is treated by its current state.
    Tweens::Fade(*checksGroup, opening ? 1 : 0, kOpenCloseTime).Replacing().OnComplete([self] {
        if (!self) return;
        self->checksGroup->SetTakesInput(self->isOpen);
        if (!self->isOpen) self->checksGroup->GetNode().SetActive(false);
    });
    // On closing, input stops at once and not after the fade, so a late tap cannot change the
    // pick.
    if (!opening) checksGroup->SetTakesInput(false);
    Tweens::AnchorY(*instructionTab, -(opening ? finalInstructionPosY : iniInstructionPosY),
                    kOpenCloseTime)
        .Replacing()
        .OnComplete([self] {
            if (self && !self->isOpen) self->instructionTab->GetNode().SetActive(false);
        });

    for (auto [picture, left] :
         {std::pair{leftContenderImageRect.Get(), true}, {rightContenderImageRect.Get(), false}})
        Tweens::AnchorY(*picture, PictureY(!opening, left), tweenTime).Replacing();
    // On closing, the look is left to ResetChoice below.
    if (opening) {
        if (HasOldAnswer())
            TweenCompetitors(
                Comparison(oldAnswer->LeftContenderScore, oldAnswer->RightContenderScore), false);
        else
            TweenCompetitors(kLevel, false);
    }

    // The earlier score is shown on the closed card only: it fades out on opening, and is switched
    // on again before it fades in.
    if (HasOldAnswer()) {
        if (!opening) oldScoreGroup->GetNode().SetActive(true);
        Tweens::Fade(*oldScoreGroup, opening ? 0 : 1, kOpenCloseTime).Replacing();
    }
    for (ui::Group* group : {backgroundNameLeftGroup.Get(), backgroundNameRightGroup.Get()})
        Tweens::Fade(*group, opening ? 1 : 0, kOpenCloseTime).Replacing();

    if (!opening) ResetChoice();
    // Changed after the work above; the callbacks see the new value when the tweens end.
    isOpen = opening;
}

void BestOfX::RequiredReferences(engine::ReferenceCheck& check) const {
    check.Require("instructionTab", instructionTab);
    check.Require("leftContenderImageRect", leftContenderImageRect);
    check.Require("rightContenderImageRect", rightContenderImageRect);
    check.Require("leftContenderGradient", leftContenderGradient);
    check.Require("rightContenderGradient", rightContenderGradient);
    check.Require("leftContenderImage", leftContenderImage);
    check.Require("rightContenderImage", rightContenderImage);
    check.Require("leftShineImage", leftShineImage);
    check.Require("rightShineImage", rightShineImage);
    check.Require("backgroundNameLeftGroup", backgroundNameLeftGroup);
    check.Require("backgroundNameRightGroup", backgroundNameRightGroup);
    check.Require("leftContenderNameText", leftContenderNameText);
    check.Require("rightContenderNameText", rightContenderNameText);
    check.Require("leftContenderCaptionText", leftContenderCaptionText);
    check.Require("rightContenderCaptionText", rightContenderCaptionText);
    check.Require("leftImageLoader", leftImageLoader);
    check.Require("rightImageLoader", rightImageLoader);
    check.Require("leftGoalNameGradientController", leftGoalNameGradientController);
    check.Require("rightGoalNameGradientController", rightGoalNameGradientController);
    check.Require("vsSectionGroup", vsSectionGroup);
    check.Require("checksGroup", checksGroup);
    check.Require("backgroundLinesGroup", backgroundLinesGroup);
    check.Require("oldScoreGroup", oldScoreGroup);
    check.Require("leftOldScoreText", leftOldScoreText);
    check.Require("rightOldScoreText", rightOldScoreText);
    check.Require("tournamentNameText", tournamentNameText);
    check.Require("tournamentTabText", tournamentTabText);
    check.Require("eventTimeText", eventTimeText);
    // An empty entry counts as missing too: Column would return null for it, and the loops over
    // the games do not test for that.
    for (const auto& column : numberTopBottomColumns)
        check.Require("numberTopBottomColumns", column);
}

}  // namespace Vornak
