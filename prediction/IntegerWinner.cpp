/*
 * Lets the player guess an exact score with two page pickers, one per contender, and turns into a
 * read-only face once the event is in progress. Setup fills the card from the event and any
 * earlier guess; DoTweens toggles it open and closed; SetChoice turns picker pages into thisAnswer
 * and updates the main button. The first guess is preceded by a short demonstration that holds the
 * card's input until it ends or is stopped. The flags isOpen, resultMode, placingPickers_ and
 * simulating_ decide which of these paths may act, and tween endings check them again because the
 * card may have changed meanwhile.
 */
#include "prediction/IntegerWinner.h"

#include <memory>
#include <utility>

#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Wait.h"
#include "engine/ui/Ease.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/Tweens.h"
#include "prediction/ModuleConventions.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace ui = engine::ui;
namespace Conventions = ModuleConventions;
using engine::Ref;
using ui::Tweens;

namespace {

constexpr const char* kSaturation = "_SaturationLerp";

// The demonstration: how far each step moves a picker's content from where it
// rests, and over how long.
struct SimulationStep {
    float offset;
    float seconds;
    ui::Ease ease;
};
// Offsets count from the resting position, not from the step before: content resting at 100 passes
// 300, 550, 450 and 550. The four steps take 1.1 seconds together.
constexpr SimulationStep kSimulationSteps[] = {
    {200, 0.25f, ui::Ease::InOutSine},
    {450, 0.25f, ui::Ease::InOutSine},
    {350, 0.25f, ui::Ease::InOutSine},
    {450, 0.35f, ui::Ease::OutCubic},
};
// With 1.1 seconds of steps, the right picker ends at 1.37 and the left at 1.47. The left one's
// ending gives the input back, so it has to stay the later of the two.
constexpr float kRightSimulationDelay = 0.27f, kLeftSimulationDelay = 0.37f;

std::string Capitals(const std::string& text) {
    return ui::TextFormat::ToUpperInvariant(text);
}

// An event without a tournament gives an empty name.
std::string TournamentName(const Entities::Entries::EventEntry& event) {
    if (!event.Tournament) return {};
    return Capitals(LanguageManager::GetTranslation(event.Tournament->NameKey()));
}

// A competitor's colour replaces the template's material, which would tint it.
void Paint(ui::Graphic& graphic, const ui::Color& color) {
    graphic.SetSharedMaterial(nullptr);
    graphic.color = color;
}

// An image without a sprite is disabled, so no blank square is drawn in its place.
void Show(ui::Image& image, const std::shared_ptr<engine::Sprite>& sprite) {
    image.sprite = sprite;
    image.SetEnabled(sprite != nullptr);
}

}  // namespace

bool IntegerWinner::HasOldAnswer() const {
    return oldAnswer && Conventions::HasOldAnswer(*oldAnswer);
}

void IntegerWinner::SetOldAnswerRecord(const AnswerPtr& answer) {
    oldAnswer = Conventions::ScoreOrEmpty(answer, "IntegerWinner");
}

void IntegerWinner::SetupModuleNew(EventPtr eve) {
    if (!eve) {
        engine::Log::Error("IntegerWinner.SetupModuleNew: no event");
        return;
    }
    _eventEntry = eve;
    const auto& event = *eve;
    // This changes the closed sizes and offsets, so it has to run before TweenCompetitors below
    // reads them.
    if (event.IsHot) SetHot();

    // Without an earlier guess both sides start level; with one, the closed card already shows
    // which side the player put ahead.
    int look = kLevel;
    if (HasOldAnswer()) {
        // The answer starts from the earlier guess, so it agrees with the scores on display before
        // any picker moves.
        thisAnswer->LeftContenderScore = oldAnswer->LeftContenderScore;
        thisAnswer->RightContenderScore = oldAnswer->RightContenderScore;
        ShowOldScores();
        oldScoreGroup->alpha = 1;
        oldScoreGroup->GetNode().SetActive(true);
        look = Comparison(oldAnswer->LeftContenderScore, oldAnswer->RightContenderScore);
    }
    TweenCompetitors(look, true);

    const auto* left = Conventions::LeftContender(event);
    const auto* right = Conventions::RightContender(event);
    Conventions::StartScoreAnswer(*thisAnswer, event, "IntegerWinner");

    tournamentNameText->SetText(Conventions::TournamentLine(event));
    eventTimeText->SetText(Conventions::TimeLine(event));
    tournamentTabText->SetText(TournamentName(event));
    leftContenderNameText->SetText(Conventions::RibbonName(left));
    rightContenderNameText->SetText(Conventions::RibbonName(right));
    leftContenderCaptionText->SetText(Conventions::CaptionName(left));
    rightContenderCaptionText->SetText(Conventions::CaptionName(right));

    // Both addresses are kept because CheckImageLoaders uses them to try again. An empty one means
    // there is nothing to load, here and there.
    thisLeftImageURL = left && left->IconUrl ? *left->IconUrl : "";
    thisRightImageURL = right && right->IconUrl ? *right->IconUrl : "";
    if (!thisLeftImageURL.empty()) leftImageLoader->LoadImage(thisLeftImageURL);
    if (!thisRightImageURL.empty()) rightImageLoader->LoadImage(thisRightImageURL);

    // The colours are looked up by the ids in thisAnswer, so this stays after StartScoreAnswer has
    // been given that answer.
    Paint(*leftContenderNameBack, GetCompetitorColor(thisAnswer->LeftContenderId));
    Paint(*rightContenderNameBack, GetCompetitorColor(thisAnswer->RightContenderId));
}

// Switches the module to its taller closed form. It only replaces layout numbers and places the
// parts that depend on them; the picture sizes take effect with the next TweenCompetitors.
void IntegerWinner::SetHot() {
    iniModuleSize = Conventions::kHotClosedHeight;
    ui::Rect& rect = ui::RectOf(GetNode());
    // Only the height changes; the width is read back and written unchanged.
    rect.extraSize = {rect.extraSize.Get().x, iniModuleSize};
    iniInstructionPosY = 280;
    finalInstructionPosY = 210;
    if (Conventions::UsesWideScreenHotSizes(engine::Screen::Width())) {
        iniContenderImagePosY = 0;
        iniContenderImageSize = 280, finalContenderImageSize = 340;
        iniContenderSmallerImageSize = 260, finalContenderSmallerImageSize = 310;
        iniContenderBiggerImageSize = 300, finalContenderBiggerImageSize = 360;
    } else {
        iniContenderImageSize = 360, finalContenderImageSize = 360;
        iniContenderSmallerImageSize = 340, finalContenderSmallerImageSize = 330;
        iniContenderBiggerImageSize = 380, finalContenderBiggerImageSize = 380;
    }
    // The closed pictures sit on the taller module's bottom at once.
    leftContenderImageRect->anchorOffset = {leftContenderImageRect->anchorOffset.Get().x,
                                            PictureY(true)};
    rightContenderImageRect->anchorOffset = {rightContenderImageRect->anchorOffset.Get().x,
                                             PictureY(true)};
    // The stored instruction positions are positive distances and are negated when used, so 280
    // becomes an offset of -280. DoTweens follows the same convention.
    instructionTab->anchorOffset = {instructionTab->anchorOffset.Get().x, -iniInstructionPosY};
}

// Gives the y offset of both pictures. The closed value depends on the module's closed height:
// with an image position of 90 and a height of 200 it is -110. A change to iniModuleSize therefore
// moves the closed pictures as well, which is why SetHot places them again.
float IntegerWinner::PictureY(bool isIni) const {
    return isIni ? iniContenderImagePosY - iniModuleSize
                 : finalContenderImagePosY - openPictureBaseline;
}

// Gives each picture the size, opacity and saturation of its side's standing. The value c must be
// one of the three comparison codes, and another value changes nothing; isIni selects the closed
// sizes rather than the open ones.
void IntegerWinner::TweenCompetitors(int c, bool isIni) {
    if (c != kLeftAhead && c != kRightAhead && c != kLevel) return;
    float level = isIni ? iniContenderImageSize : finalContenderImageSize;
    float behind = isIni ? iniContenderSmallerImageSize : finalContenderSmallerImageSize;
    float ahead = isIni ? iniContenderBiggerImageSize : finalContenderBiggerImageSize;
    struct Look {
        float size, alpha, saturation;
    };
    const Look aheadLook{ahead, 1, 1}, behindLook{behind, kBehindAlpha, kBehindSaturation},
        levelLook{level, 1, 1};
    // With the wide-screen hot sizes and the left side ahead, the closed pictures go to 300 on the
    // left and 260 on the right; when level, both go to 280.
    Look leftLook = c == kLeftAhead ? aheadLook : c == kRightAhead ? behindLook : levelLook;
    Look rightLook = c == kRightAhead ? aheadLook : c == kLeftAhead ? behindLook : levelLook;

    auto apply = [](ui::Rect& rect, ui::Group& group, ui::Image& image,
                    UIGradientController& gradient, const Look& look) {
        gradient.SetGradientMultiply(0);
        // Replacing takes over a tween still running on the same property, so fast page changes do
        // not leave two tweens pulling at one picture.
        Tweens::Size(rect, {look.size, look.size}, kLookTime).Replacing();
        Tweens::Fade(group, look.alpha, kLookTime).Replacing();
        Tweens::MaterialFloat(image, kSaturation, look.saturation, kLookTime).Replacing();
    };
    apply(*leftContenderImageRect, *leftContenderGroup, *leftContenderImage, *leftContenderGradient,
          leftLook);
    apply(*rightContenderImageRect, *rightContenderGroup, *rightContenderImage,
          *rightContenderGradient, rightLook);
}

// Takes the pickers' current pages as the guess; the page index is the score itself, so page 3
// means 3 goals.
void IntegerWinner::SetChoice() {
    // Pickers put back by a reset report their page too; that is not a pick.
    if (resultMode || placingPickers_) return;
    int left = leftScrollSnap->CurrentPage();
    int right = rightScrollSnap->CurrentPage();
    TweenCompetitors(Comparison(left, right), false);
    thisAnswer->LeftContenderScore = left;
    thisAnswer->RightContenderScore = right;
    // Picking the earlier guess again leaves nothing new to send. After an old 2 to 1, choosing 2
    // to 1 disables the main button and 2 to 2 enables it. Both callbacks may be unset.
    if (HasOldAnswer() && left == oldAnswer->LeftContenderScore &&
        right == oldAnswer->RightContenderScore) {
        if (DisableMainButton) DisableMainButton();
    } else if (CheckMainButton) {
        CheckMainButton(true);
    }
}

// Reads oldAnswer without a test, so it is called only after HasOldAnswer has returned true.
void IntegerWinner::ShowOldScores() {
    leftOldScoreText->SetText(std::to_string(oldAnswer->LeftContenderScore));
    rightOldScoreText->SetText(std::to_string(oldAnswer->RightContenderScore));
    _leftContenderScroll->SetSelectedResult(oldAnswer->LeftContenderScore);
    _rightContenderScroll->SetSelectedResult(oldAnswer->RightContenderScore);
}

// Puts both pickers on the given scores without this counting as a choice by the player.
void IntegerWinner::PlacePickers(int left, int right) {
    // SetChoice returns early while this is set. Without it, moving the left picker would report a
    // half-placed score, overwrite thisAnswer and change the main button.
    placingPickers_ = true;
    for (auto [snap, page] :
         {std::pair{leftScrollSnap.Get(), left}, {rightScrollSnap.Get(), right}}) {
        if (!snap) continue;
        // A picker not started yet would otherwise start on its old page.
        snap->startingPage = page;
        // A picker with no pages yet cannot be moved; the starting page set above covers that
        // case.
        if (snap->PageCount() > 0) snap->GoToPage(page, false);
    }
    placingPickers_ = false;
    // Comes after both moves, when each picker has its final page.
    _leftContenderScroll->SetBold();
    _rightContenderScroll->SetBold();
}

// Drops a choice that was not kept when the card closes: answer, pickers and picture looks go back
// to the earlier guess, or to 0 to 0 without one. The looks use the closed sizes, since DoTweens
// calls this only while closing.
void IntegerWinner::ResetChoice() {
    if (!HasOldAnswer()) {
        // The answer goes back with the display, so what is sent is what was shown.
        thisAnswer->LeftContenderScore = 0;
        thisAnswer->RightContenderScore = 0;
        PlacePickers(0, 0);
        TweenCompetitors(kLevel, true);
        return;
    }
    int left = oldAnswer->LeftContenderScore, right = oldAnswer->RightContenderScore;
    thisAnswer->LeftContenderScore = left;
    thisAnswer->RightContenderScore = right;
    ShowOldScores();
    PlacePickers(left, right);
    TweenCompetitors(Comparison(left, right), true);
}

// Toggles the card. The new state is held in `opening` while the tweens are set up, and isOpen
// changes only at the end. The tween endings read the live isOpen instead, so an ending from a
// superseded toggle does not hide parts that are in use again.
void IntegerWinner::DoTweens(float tweenTime) {
    bool opening = !isOpen;
    Ref<IntegerWinner> self(*this);
    // Closing in the middle of a demonstration must end it here, or its last step would still move
    // the pickers and the card's input would stay held until then.
    if (!opening) StopSimulation();

    ui::Rect& rect = ui::RectOf(GetNode());
    // The size tween needs both axes, so the current width is kept as its target and written back
    // once the tween ends.
    theXValue = rect.extraSize.Get().x;
    Tweens::Size(rect, {theXValue, opening ? finalModuleSize : iniModuleSize}, kOpenCloseTime)
        .Replacing()
        .OnComplete([self] {
            if (!self) return;
            ui::Rect& r = ui::RectOf(self->GetNode());
            r.extraSize = {self->theXValue, r.extraSize.Get().y};
        });

    FadeHeader(opening);
    Tweens::Fade(*scoresScrollsGroup, opening ? 1 : 0, kOpenCloseTime).Replacing();

    // In guess mode the pickers take input only while the card is open, so a drag over the closed
    // card cannot change the score.
    if (!resultMode) {
        leftScrollSnap->SetEnabled(opening);
        rightScrollSnap->SetEnabled(opening);
        scoresScrollsGroup->SetTakesInput(opening);
        for (UIGradientController* g :
             {leftContenderGradient.Get(), rightContenderGradient.Get()}) {
            g->SetGradientMultiply(0);
            g->SetGradientLerp(0);
        }
    }

    // Switched on before the move so that it can be seen sliding; it is switched off only when the
    // closing move has ended.
    if (opening) instructionTab->GetNode().SetActive(true);
    Tweens::AnchorY(*instructionTab, -(opening ? finalInstructionPosY : iniInstructionPosY),
                    kOpenCloseTime)
        .Replacing()
        .OnComplete([self] {
            if (self && !self->isOpen) self->instructionTab->GetNode().SetActive(false);
        });

    ui::Group* groups[] = {leftContenderGroup.Get(), rightContenderGroup.Get()};
    ui::Rect* pictures[] = {leftContenderImageRect.Get(), rightContenderImageRect.Get()};
    // In result mode the pictures do not move: the result face and the two contender groups
    // cross-fade, each switched on before it fades in and off after it has faded out.
    if (resultMode) {
        auto& face = *resultModeGroup;
        if (opening) face.GetNode().SetActive(true);
        Tweens::Fade(face, opening ? 1 : 0, tweenTime).Replacing().OnComplete([self] {
            if (self && !self->isOpen) self->resultModeGroup->GetNode().SetActive(false);
        });
        for (ui::Group* group : groups) {
            if (!opening) group->GetNode().SetActive(true);
            Ref<ui::Group> g(*group);
            Tweens::Fade(*group, opening ? 0 : 1, tweenTime).Replacing().OnComplete([self, g] {
                // Tests the state at the end of the fade: if the card was closed again meanwhile,
                // the contenders are needed and stay on.
                if (self && g && self->isOpen) g->GetNode().SetActive(false);
            });
        }
    } else if (!opening) {
        Tweens::AnchorY(*pictures[1], PictureY(true), tweenTime).Replacing();
        // Opening again before this ends replaces the move, and with it this end.
        Tweens::AnchorY(*pictures[0], PictureY(true), tweenTime).Replacing().OnComplete([self] {
            if (!self || self->isOpen) return;
            // The mask and the pickers go only once the left picture is back in its closed place.
            // Both pictures move for the same time, so one ending serves for both.
            self->rectMask2D->SetEnabled(false);
            self->scoresScrollsGroup->GetNode().SetActive(false);
        });
    } else {
        // Has to be active before WaitToSetScore places the pickers at the end of this frame.
        scoresScrollsGroup->GetNode().SetActive(true);
        for (ui::Rect* picture : pictures)
            Tweens::AnchorY(*picture, PictureY(false), tweenTime).Replacing();
        if (!HasOldAnswer()) {
            // The routine starts first but waits for the end of the frame, so SimulateGuess has
            // already set simulating_ by the time the routine checks it.
            StartRoutine("WaitToSetScore", WaitToSetScore(0, 0));
            SimulateGuess();
        } else {
            // An earlier guess gets the open sizes of its own comparison, no demonstration, and a
            // disabled main button until a different score is picked.
            TweenCompetitors(
                Comparison(oldAnswer->LeftContenderScore, oldAnswer->RightContenderScore), false);
            StartRoutine("WaitToSetScore", WaitToSetScore(oldAnswer->LeftContenderScore,
                                                          oldAnswer->RightContenderScore));
            if (DisableMainButton) DisableMainButton();
        }
        rectMask2D->SetEnabled(true);
    }

    if (HasOldAnswer()) FadeOldScore(opening);
    if (!resultMode) FadeNameBackgrounds(opening);

    // Result mode skips the reset because its pickers are switched off and the answer can no
    // longer change.
    if (!opening && !resultMode) ResetChoice();
    // Stays last among the state changes, because the next toggle derives its direction from it.
    isOpen = opening;
}

// The header belongs to the closed card: it fades out on opening and back in on closing.
void IntegerWinner::FadeHeader(bool opening) {
    float alpha = opening ? 0 : 1;
    Tweens::Fade(*tournamentNameText, alpha, kOpenCloseTime).Replacing();
    Tweens::Fade(*eventTimeText, alpha, kOpenCloseTime).Replacing();
    Tweens::Fade(*vsSectionGroup, alpha, kOpenCloseTime).Replacing();
}

// The earlier score is visible while the card is closed, the reverse of the name backgrounds. Its
// group is switched on before fading in, and at the end its active state follows isOpen, whichever
// way the card last went.
void IntegerWinner::FadeOldScore(bool opening) {
    Ref<IntegerWinner> self(*this);
    if (!opening) oldScoreGroup->GetNode().SetActive(true);
    Tweens::Fade(*oldScoreGroup, opening ? 0 : 1, kOpenCloseTime).Replacing().OnComplete([self] {
        if (self) self->oldScoreGroup->GetNode().SetActive(!self->isOpen);
    });
}

// The name ribbons belong to the open card. Each group gets its own ending, which holds a
// reference to that group as well as to the module, since either may be gone by then.
void IntegerWinner::FadeNameBackgrounds(bool opening) {
    Ref<IntegerWinner> self(*this);
    for (ui::Group* group : {backgroundNameLeftGroup.Get(), backgroundNameRightGroup.Get()}) {
        if (opening) group->GetNode().SetActive(true);
        Ref<ui::Group> g(*group);
        Tweens::Fade(*group, opening ? 1 : 0, kOpenCloseTime).Replacing().OnComplete([self, g] {
            if (self && g) g->GetNode().SetActive(self->isOpen);
        });
    }
}

// Places the pickers one step after opening and then starts a pending demonstration. The scores
// are read from oldAnswer after the wait, so a record replaced in between is the one shown.
engine::Routine IntegerWinner::WaitToSetScore(int /*leftScore*/, int /*rightScore*/) {
    co_await engine::Wait::EndOfFrame();
    // An empty earlier guess holds 0 to 0.
    PlacePickers(oldAnswer->LeftContenderScore, oldAnswer->RightContenderScore);
    // The demonstration measures its steps from where the pickers rest, so it can start only after
    // they are placed. Closing the card during the wait clears simulating_ and nothing plays;
    // sequences already present prevent a second start.
    if (simulating_ && !leftSimulation_ && !rightSimulation_) PlaySimulation();
}

// Only prepares the demonstration by holding the card's input and raising the flag; WaitToSetScore
// plays it.
void IntegerWinner::SimulateGuess() {
    // Any earlier hold must be released first. Otherwise the group would still be non-interactable
    // here, that false would be saved as its own setting, and the card would stay locked after the
    // demonstration.
    StopSimulation();
    // The search starts at the parent, so a group on this module's own node is not the one held.
    engine::Node* parent = GetNode().Parent();
    if (ui::Group* group = parent ? parent->FindInAncestors<ui::Group>() : nullptr) {
        heldInput_ = Ref(*group);
        heldInputWasInteractable_ = group->interactable;
        group->interactable = false;
    } else {
        // Without such a group the demonstration still plays, but input is not blocked during it.
        engine::Log::Warning("IntegerWinner: no input group above {} to hold", GetNode().Path());
    }
    simulating_ = true;
}

// Builds one sequence per picker from the shared steps and keeps both handles, so that
// StopSimulation can end them early. Both pickers return to the page held in thisAnswer, and the
// left one, which finishes last, also releases the input.
void IntegerWinner::PlaySimulation() {
    Ref<IntegerWinner> self(*this);
    auto chain = [this, self](ui::Rect& content, float delay, bool last) {
        // The steps are measured from where the picker rests now.
        float rest = content.anchorOffset.Get().y;
        auto sequence = ui::MakeSequence();
        sequence.AppendInterval(delay);
        // Appended steps run one after another, following the delay that sets the two pickers
        // apart.
        for (const SimulationStep& step : kSimulationSteps)
            sequence.Append(
                Tweens::AnchorY(content, rest + step.offset, step.seconds).Ease(step.ease));
        sequence.Target(*this).OnComplete([self, last] {
            if (!self) return;
            // Back on the page the answer holds; it is the page the picker
            // last reported, so nothing is reported again.
            if (last) {
                self->leftScrollSnap->GoToPage(self->thisAnswer->LeftContenderScore);
                self->ReleaseInput();
            } else {
                self->rightScrollSnap->GoToPage(self->thisAnswer->RightContenderScore);
            }
        });
        return sequence;
    };
    rightSimulation_ = chain(*rightScrollSnapContentRect, kRightSimulationDelay, false);
    leftSimulation_ = chain(*leftScrollSnapContentRect, kLeftSimulationDelay, true);
}

// Gives the group back the setting it had before the hold, which may have been false. Clearing the
// reference makes a second call harmless: it finds no group and restores nothing. StopSimulation
// relies on this when no demonstration is running.
void IntegerWinner::ReleaseInput() {
    simulating_ = false;
    leftSimulation_ = {};
    rightSimulation_ = {};
    if (heldInput_) heldInput_->interactable = heldInputWasInteractable_;
    heldInput_.Reset();
}

void IntegerWinner::StopSimulation() {
    // Both sequences are ended before ReleaseInput clears their handles; in the other order they
    // could no longer be reached and would play on.
    leftSimulation_.Kill();
    rightSimulation_.Kill();
    ReleaseInput();
}

void IntegerWinner::OnDisabled() {
    // The card's input must not stay held by a demonstration that cannot end.
    StopSimulation();
}

// Turns the card into its result face. The four texts are not used: the face is built from the
// names, pictures and scores already on the card, so setup must have run first.
void IntegerWinner::SetInProgress(std::optional<std::string>, std::optional<std::string>,
                                  std::optional<std::string>, std::optional<std::string>) {
    StopSimulation();
    // No more picking: the open face is the result face.
    scoresScrollsGroup->GetNode().SetActive(false);
    bool guessed = HasOldAnswer();
    tournamentNameText->SetText(
        Capitals(LanguageManager::GetTranslation(guessed ? "YourGuess" : "YouHaventGuessed")));
    eventTimeText->GetNode().SetActive(false);
    // The key is set before UpdateText so that the refresh uses the new one.
    instructionText->translationKey = guessed ? "YourGuess" : "YouHaventGuessed";
    instructionText->UpdateText();

    leftPlayerScoreResultModeText->GetNode().SetActive(guessed);
    rightPlayerScoreResultModeText->GetNode().SetActive(guessed);
    traçoObject->SetActive(guessed);
    if (guessed) {
        // Copied from the closed card's score texts, which ShowOldScores has filled from the same
        // oldAnswer that decides the bold side below.
        leftPlayerScoreResultModeText->SetText(leftOldScoreText->GetText());
        rightPlayerScoreResultModeText->SetText(rightOldScoreText->GetText());
        int left = oldAnswer->LeftContenderScore, right = oldAnswer->RightContenderScore;
        // The inclusive comparisons make both scores bold on a draw: 2 to 2 gives two bold
        // numbers, 2 to 1 only the left.
        leftPlayerScoreResultModeText->fontStyle =
            left >= right ? ui::FontStyle::Bold : ui::FontStyle::Normal;
        rightPlayerScoreResultModeText->fontStyle =
            right >= left ? ui::FontStyle::Bold : ui::FontStyle::Normal;
    }

    leftResultNameText->SetText(leftContenderCaptionText->GetText());
    rightResultNameText->SetText(rightContenderCaptionText->GetText());
    ShowResultPictures();
    // From here on SetChoice ignores the pickers and DoTweens fades the result face instead of
    // moving the pictures.
    resultMode = true;
}

// Each contender's sprite is used twice, for the front picture and the one behind it. A picture
// that has not arrived leaves both disabled until CheckImageLoaders calls this again.
void IntegerWinner::ShowResultPictures() {
    Show(*leftResultImage, leftContenderImage->sprite);
    Show(*leftResultBackImage, leftContenderImage->sprite);
    Show(*rightResultImage, rightContenderImage->sprite);
    Show(*rightResultBackImage, rightContenderImage->sprite);
}

void IntegerWinner::CheckImageLoaders() {
    // Loads again only what is not loaded yet and has an address, so repeated calls leave finished
    // pictures alone.
    if (!leftImageLoader->IsLoaded() && !thisLeftImageURL.empty())
        leftImageLoader->LoadImage(thisLeftImageURL);
    if (!rightImageLoader->IsLoaded() && !thisRightImageURL.empty())
        rightImageLoader->LoadImage(thisRightImageURL);
    // The result face shows whatever pictures have arrived since.
    if (resultMode) ShowResultPictures();
}

// Changes only the displayed time; _eventEntry remains the event given at setup.
void IntegerWinner::ChangeMainEntryTime(EventPtr eve) {
    if (!eve) {
        engine::Log::Error("IntegerWinner.ChangeMainEntryTime: no event");
        return;
    }
    eventTimeText->SetText(Conventions::ChangedTimeLine(*eve));
}

// Red stands in when no event has been set up; otherwise the colour comes from the event's
// contender with this id.
ui::Color IntegerWinner::GetCompetitorColor(const Json::Text& id) const {
    return _eventEntry ? Conventions::ContenderColor(*_eventEntry, id) : ui::Color::Red();
}

// The code above dereferences each of these without a null test in at least one place. A new
// template reference used that way belongs in this list too, under its member name.
void IntegerWinner::RequiredReferences(engine::ReferenceCheck& check) const {
    check.Require("instructionTab", instructionTab);
    check.Require("instructionText", instructionText);
    check.Require("leftContenderImageRect", leftContenderImageRect);
    check.Require("rightContenderImageRect", rightContenderImageRect);
    check.Require("leftContenderGroup", leftContenderGroup);
    check.Require("rightContenderGroup", rightContenderGroup);
    check.Require("leftContenderImage", leftContenderImage);
    check.Require("rightContenderImage", rightContenderImage);
    check.Require("leftContenderGradient", leftContenderGradient);
    check.Require("rightContenderGradient", rightContenderGradient);
    check.Require("leftImageLoader", leftImageLoader);
    check.Require("rightImageLoader", rightImageLoader);
    check.Require("leftContenderNameBack", leftContenderNameBack);
    check.Require("rightContenderNameBack", rightContenderNameBack);
    check.Require("backgroundNameLeftGroup", backgroundNameLeftGroup);
    check.Require("backgroundNameRightGroup", backgroundNameRightGroup);
    check.Require("leftContenderNameText", leftContenderNameText);
    check.Require("rightContenderNameText", rightContenderNameText);
    check.Require("leftContenderCaptionText", leftContenderCaptionText);
    check.Require("rightContenderCaptionText", rightContenderCaptionText);
    check.Require("leftScrollSnap", leftScrollSnap);
    check.Require("rightScrollSnap", rightScrollSnap);
    check.Require("leftScrollSnapContentRect", leftScrollSnapContentRect);
    check.Require("rightScrollSnapContentRect", rightScrollSnapContentRect);
    check.Require("_leftContenderScroll", _leftContenderScroll);
    check.Require("_rightContenderScroll", _rightContenderScroll);
    check.Require("scoresScrollsGroup", scoresScrollsGroup);
    check.Require("oldScoreGroup", oldScoreGroup);
    check.Require("leftOldScoreText", leftOldScoreText);
    check.Require("rightOldScoreText", rightOldScoreText);
    check.Require("vsSectionGroup", vsSectionGroup);
    check.Require("tournamentNameText", tournamentNameText);
    check.Require("tournamentTabText", tournamentTabText);
    check.Require("eventTimeText", eventTimeText);
    check.Require("rectMask2D", rectMask2D);
    check.Require("resultModeGroup", resultModeGroup);
    check.Require("leftResultImage", leftResultImage);
    check.Require("rightResultImage", rightResultImage);
    check.Require("leftResultBackImage", leftResultBackImage);
    check.Require("rightResultBackImage", rightResultBackImage);
    check.Require("leftResultNameText", leftResultNameText);
    check.Require("rightResultNameText", rightResultNameText);
    check.Require("leftPlayerScoreResultModeText", leftPlayerScoreResultModeText);
    check.Require("rightPlayerScoreResultModeText", rightPlayerScoreResultModeText);
    check.Require("traçoObject", traçoObject);
}

}  // namespace Vornak
