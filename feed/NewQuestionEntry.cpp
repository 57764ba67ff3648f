/*
 * Runs a feed card that asks a multiple-choice question, sends the player's choice and then shows
 * how the answers are shared out. OnInit picks the layout: options for an unanswered question, a
 * summary strip and bars for an answered one. StartAnimationSequence toggles the card and, on an
 * unanswered one, starts a demonstration of the options that must end before the main button can
 * come alive. MakeAnswer sends a copy of the choice; its reply, or a newer record given to
 * OnUpdate, turns the card to the answered layout. Both layouts draw on thisQuestionEntry, and
 * replies pass through replyBox_.
 */
#include "feed/NewQuestionEntry.h"

#include <utility>

#include "backend/connect/QuestionConnect.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Wait.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Tweens.h"
#include "feed/HomeScreenManager.h"
#include "feed/RecordCopy.h"
#include "prediction/CardHeights.h"
#include "prediction/QuestionOdds.h"
#include "prediction/ReplyBox.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/Faces.h"
#include "shell/services/AppStatusManager.h"
#include "shell/services/CommonPopups.h"
#include "shell/services/ErrorLogger.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace ui = engine::ui;
using Entities::Answers::MultipleChoiceQuestionAnswer;
using Entities::Answers::PlayerAnswers;
using Entities::Answers::QuestionAnswer;
using Entities::Entries::QuestionEntry;
using Entities::Enums::TargetType;

namespace {

constexpr const char* kRoutine = "OptionsOpeningAnimation";
constexpr ui::Vec2 kMainButtonNextPos{185, 0}, kMainButtonTextNextPos{-100, 0};
constexpr ui::Vec2 kLastTextPos{-20, 0}, kPreviousTextPos{-70, 0};

bool HasShares(const QuestionEntry& e) {
    return e.QuestionEntryOdds && !e.QuestionEntryOdds->empty();
}

void Fade(ui::Group* group, float alpha, double seconds) {
    if (group) ui::Tweens::Fade(*group, alpha, seconds).Replacing();
}

void FadeAll(const std::vector<engine::Ref<ui::Graphic>>& graphics, float alpha, double seconds) {
    for (const auto& g : graphics)
        if (g) ui::Tweens::Fade(*g, alpha, seconds).Replacing();
}

void SetShown(const engine::Ref<engine::Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

void MoveLocal(ui::Rect* rect, ui::Vec2 at) {
    if (rect) rect->anchorOffset = at;
}

std::string TokenOf(const Entities::Dashboard* dashboard) {
    return dashboard && dashboard->Player ? dashboard->Player->TokenSession.value_or("") : "";
}

}  // namespace

// ---- Life ------------------------------------------------------------------------

void NewQuestionEntry::OnCreated() {
    FeedEntry::OnCreated();
    replyBox_ = std::make_shared<ReplyBox>(GetRuntime().Dispatch());
}

void NewQuestionEntry::OnDestroyed() {
    // Closed first, before the overlay and the base class are dealt with, so that a late reply is
    // stopped at the box.
    if (replyBox_) replyBox_->Close();
    if (answerInFlight_) {
        // Its reply will find no card: the overlay must not stay up for it.
        engine::Log::Warning(
            "A question card went before its answer's reply; the reply is dropped.");
        if (auto* status = AppStatusManager::Instance()) status->HideStatus(AppStatusType::Loading);
        answerInFlight_ = false;
    }
    FeedEntry::OnDestroyed();
}

// mainModuleContent is dereferenced without a test when the options or the bars are instantiated,
// so it has to be assigned.
void NewQuestionEntry::RequiredReferences(engine::ReferenceCheck& check) const {
    check.Require("thisEntryTransform", thisEntryTransform);
    check.Require("mainModuleContent", mainModuleContent);
}

// ---- Building --------------------------------------------------------------------

bool NewQuestionEntry::PlayerAnswered() const {
    // Read from the entry's data, so it also covers an answer given elsewhere. alreadyAnswered is
    // a separate flag that HandleAnswerReply raises after an answer sent from this card.
    return thisQuestionEntry && thisQuestionEntry->PlayersAnswers &&
           !thisQuestionEntry->PlayersAnswers->empty();
}

int NewQuestionEntry::ShareCount() const {
    return thisQuestionEntry && thisQuestionEntry->QuestionEntryOdds
               ? static_cast<int>(thisQuestionEntry->QuestionEntryOdds->size())
               : 0;
}

void NewQuestionEntry::OnInit(EntryPtr entry) {
    FeedEntry::OnInit(entry);
    // An entry of another kind leaves this null. StartAnimationSequence, MakeAnswer and OnUpdate
    // return at once in that case, so the card stays idle.
    thisQuestionEntry = std::dynamic_pointer_cast<QuestionEntry>(entry);
    if (!thisQuestionEntry) {
        engine::Log::Error("The question card was given an entry that is not a question.");
        return;
    }
    CardHeights::SetHeight(thisEntryTransform.Get(), initialEntrySize.y);
    DisableMainButton();
    if (PlayerAnswered()) {
        SwitchToAnsweredLayout();
    } else {
        if (_questionOddsSection) _questionOddsSection->GetNode().SetActive(false);
        const auto& question = thisQuestionEntry->Question;
        if (questionNameText)
            questionNameText->SetText(
                question ? LanguageManager::GetTranslation(question->InstructionKey()) : "");
        CreateQuestionModule();
        if (mainButtonText) mainButtonText->SetText(LanguageManager::GetTranslation("AnswerVerb"));
    }
    // Taken over after the branches above have had their chance to set finalScreenY. If no options
    // module could be made, finalScreenY still has the value it had before.
    finalEntrySize.y = finalScreenY;
}

// Builds the options under mainModuleContent and wires them to the main button. Each early exit
// returns before thisMultipleChoiceAnswer is set, so MakeAnswer later finds no options and sends
// nothing.
void NewQuestionEntry::CreateQuestionModule() {
    const auto& question = thisQuestionEntry->Question;
    const std::string id = thisQuestionEntry->_id.value_or("(no id)");
    if (!question) {
        engine::Log::Error("Question card " + id + " has no question.");
        return;
    }
    if (question->QuestionType != ::QuestionType::MultipleChoice) {
        engine::Log::Warning("Question card " + id + " is of a kind without options.");
        return;
    }
    if (!multipleChoiceQuestionModulePrefab) {
        engine::Log::Error("No options template: question card " + id + " shows no options.");
        return;
    }
    engine::Node& node =
        engine::Instantiate(multipleChoiceQuestionModulePrefab, *mainModuleContent);
    auto* module = node.FindInSubtree<MultipleChoiceAnswer>(true);
    if (!module) {
        engine::Log::Error("The options template made no options module.");
        node.Destroy();
        return;
    }
    module->SetupMultipleChoiceModule(*question);
    auto self = engine::Ref(this);
    module->CheckMainButton = [self] {
        if (self) self->MainButtonCheck();
    };
    thisMultipleChoiceAnswer = engine::Ref(module);
    finalScreenY = kQuestionOpenHeight;
    LoadOptionPictures();
}

// Needs a question, which CreateQuestionModule has checked. The first target's kind decides:
// unless it is Competitor or Text, no picture is loaded.
void NewQuestionEntry::LoadOptionPictures() {
    const auto& question = *thisQuestionEntry->Question;
    if (!question.Targets || question.Targets->empty() || !question.Targets->front()) return;
    const TargetType first = question.Targets->front()->TargetType;
    if (first != TargetType::Competitor && first != TargetType::Text) return;
    ImageLoader* loaders[kMaxPictures] = {externalIcon1Loader.Get(), externalIcon2Loader.Get(),
                                          externalIcon3Loader.Get()};
    // Counts the targets of the first one's kind, not the pictures loaded, so a target without a
    // URL still uses up its place. For the kinds Competitor, Text, Competitor, Competitor the
    // targets 0, 2 and 3 take the places 0, 1 and 2, and the third place also switches shine3Obj
    // on.
    std::size_t shown = 0;
    for (const auto& target : *question.Targets) {
        if (shown >= kMaxPictures) break;
        // By the first option's kind: the pictures of another kind are skipped.
        if (!target || target->TargetType != first) continue;
        const std::string url = QuestionOdds::GetTargetURL(target);
        if (ImageLoader* loader = loaders[shown]; loader && !url.empty()) loader->LoadImage(url);
        if (shown == 2) SetShown(shine3Obj, true);
        ++shown;
    }
    if (question.Targets->size() > kMaxPictures)
        engine::Log::Info("Question card " + thisQuestionEntry->_id.value_or("") + " shows " +
                          std::to_string(kMaxPictures) + " of its " +
                          std::to_string(question.Targets->size()) + " option pictures.");
}

void NewQuestionEntry::SwitchToAnsweredLayout() {
    // Filled in before anything is measured, because the open height below depends on the number
    // of shares.
    if (!HasShares(*thisQuestionEntry))
        thisQuestionEntry->QuestionEntryOdds = QuestionOdds::GetDefaultOdds(*thisQuestionEntry);
    if (MultipleChoiceAnswer* options = thisMultipleChoiceAnswer.Get()) {
        options->GetNode().Destroy();
        thisMultipleChoiceAnswer.Reset();
    }
    // One row for each share on top of a fixed base: three shares give 3 * kShareRowHeight +
    // kShareBaseHeight.
    finalScreenY = static_cast<float>(ShareCount()) * kShareRowHeight + kShareBaseHeight;
    finalEntrySize.y = finalScreenY;
    InitQuestionOddsSection(thisQuestionEntry);
    InitQuestionOddsModule(thisQuestionEntry);
}

void NewQuestionEntry::InitQuestionOddsSection(const QuestionPtr& entry) {
    if (ui::VerticalLayout* section = _section.Get()) section->padding.top = 0;
    // A fade still running would go on writing alpha and undo the zero, so it is stopped first.
    if (ui::Group* tab = _openCloseTab.Get()) {
        ui::Tween::Kill(*tab, "alpha");
        tab->alpha = 0;
    }
    SetShown(_questionNameTextSection, false);
    SetShown(_rewardsSection, false);
    SetShown(_mainButtonSection, false);
    // Later closings use this as their target, so an answered card folds to its own height and not
    // to that of the unanswered one. The tween below heads there even if the card is open;
    // HandleAnswerReply and OnUpdate then run StartAnimationSequence, which closes it.
    initialEntrySize.y = kAnsweredClosedHeight;
    engine::Ref<NewQuestionEntry> self(this);
    CardHeights::TweenHeight(thisEntryTransform.Get(), kAnsweredClosedHeight, tweenTime, [self] {
        if (self) self->ReleaseHomeInput();
    });
    if (QuestionOddsSection* strip = _questionOddsSection.Get()) {
        strip->GetNode().SetActive(true);
        strip->Init(entry);
    } else {
        engine::Log::Warning("Question card " + entry->_id.value_or("") + " has no summary strip.");
    }
}

void NewQuestionEntry::InitQuestionOddsModule(const QuestionPtr& entry) {
    // Bars are built once. A later call keeps the module, and newer shares reach it through
    // UpdateShares.
    if (_questionOddsModule) return;
    if (!oddsModule) {
        engine::Log::Warning("No shares template: question card " + entry->_id.value_or("") +
                             " shows no bars.");
        return;
    }
    engine::Node& node = engine::Instantiate(oddsModule, *mainModuleContent);
    auto* module = node.FindInSubtree<QuestionOddsModule>(true);
    if (!module) {
        engine::Log::Error("The shares template made no shares module.");
        node.Destroy();
        return;
    }
    // The feed's word on whether the card is open; without a home screen (a
    // card on its own) the card's own.
    auto self = engine::Ref(this);
    module->IsEntryOpen = [self](const std::string& id) {
        if (auto* home = HomeScreenManager::Instance())
            return home->IsEntryOpen(id, Entities::Enums::EntryType::Question);
        return self && self->isOpen;
    };
    module->Init(entry);
    _questionOddsModule = engine::Ref(module);
}

// ---- Open and close --------------------------------------------------------------

void NewQuestionEntry::ShowOddsSection() {
    // Puts the closed look in place: the summary strip is back and the tab fades out. Without a
    // strip, StartAnimationSequence calls this directly.
    if (ui::VerticalLayout* section = _section.Get()) section->padding.top = 0;
    if (_questionOddsSection) _questionOddsSection->GetNode().SetActive(true);
    if (QuestionOddsModule* module = _questionOddsModule.Get()) module->ResetQuestionHandles();
    Fade(_openCloseTab.Get(), 0, kTabFadeOutSeconds);
}

// The counterpart for an opening card: the padding returns, the bar handles are animated and the
// tab fades in. The name speaks of the strip, not of the bars.
void NewQuestionEntry::HideOddsSection() {
    if (ui::VerticalLayout* section = _section.Get()) section->padding.top = kOpenSectionPadding;
    if (QuestionOddsModule* module = _questionOddsModule.Get()) module->AnimateQuestionHandles();
    Fade(_openCloseTab.Get(), 1, kTabFadeInSeconds);
}

// Toggles the card: opens it if isOpen is false, closes it if true. The direction is taken at the
// top and isOpen flips only in the last line, so handlers called on the way still see the old
// state.
void NewQuestionEntry::StartAnimationSequence() {
    if (!thisQuestionEntry) return;
    const bool opening = !isOpen;
    auto self = engine::Ref(this);
    if (PlayerAnswered()) {
        SetModuleContentHeight(static_cast<float>(ShareCount()) * kBarRowHeight + kBarBaseHeight);
        if (QuestionOddsSection* strip = _questionOddsSection.Get()) {
            if (opening)
                strip->HideOddsSection([self] {
                    if (self) self->HideOddsSection();
                });
            else
                strip->ShowOddsSection([self] {
                    if (self) self->ShowOddsSection();
                });
        } else if (opening) {
            HideOddsSection();
        } else {
            ShowOddsSection();
        }
    } else if (!alreadyAnswered) {
        // Runs on opening and on closing alike, so a choice does not survive the card being
        // closed.
        if (MultipleChoiceAnswer* options = thisMultipleChoiceAnswer.Get()) {
            options->SetAllUnchek();
            options->SetAllOptionsStatus(true);
        }
    }
    // The button is dead on every open and close; only a tap after the
    // demonstration brings it back, so an earlier choice is never sent unseen.
    StopRoutine(kRoutine);
    // Lowering the flag is not enough by itself: a demonstration left running after a quick close
    // would raise _mainButtonInteractable at its end, which is why it is stopped first.
    DisableMainButton();
    if (opening) {
        if (!alreadyAnswered) StartRoutine(kRoutine, OptionsOpeningAnimation());
        CheckOpenEntries.Invoke(thisQuestionEntry->_id.value_or(""), false);
    }

    HoldHomeInput(homeScreenGroup.Get());
    CardHeights::TweenHeight(thisEntryTransform.Get(),
                             opening ? finalEntrySize.y : initialEntrySize.y, tweenTime, [self] {
                                 if (self) self->ReleaseHomeInput();
                             });
    const double t = tweenTime;
    if (ui::Rect* r = openSliceTransform.Get())
        ui::Tweens::Size(*r, opening ? finalAnswerSlicesSize : iniAnswerSliceSize, t).Replacing();
    if (ui::Rect* r = openCloseButtonTransform.Get())
        ui::Tweens::Size(*r, opening ? finalOpenCloseButtonSize : iniOpenCloseButtonSize, t)
            .Replacing();
    if (ui::Rect* r = openButtonBackgroundTransform.Get())
        ui::Tweens::Size(
            *r, opening ? finalAnswerButtonBackgroundSize : iniAnswerButtonBackgroundSize, t)
            .Replacing();
    if (ui::Rect* r = instructionTabTransform.Get())
        ui::Tweens::AnchorY(*r, opening ? finalInstructionTabPosY : iniInstructionTabPosY, t)
            .Replacing();
    if (ui::Rect* r = questionNameTransform.Get()) {
        ui::Tweens::Anchor(*r, opening ? finalQuestionNameTextPos : iniQuestionNameTextPos, t)
            .Replacing();
        const ui::Vec2 s = opening ? finalQuestionNameScale : iniQuestionNameScale;
        ui::Tweens::Scale(*r, ui::Vec3{s.x, s.y, 1}, t).Replacing();
    }
    const float in = opening ? 1.f : 0, out = opening ? 0.f : 1;
    Fade(questionTextGroup.Get(), out, t);
    Fade(questionImagesGroup.Get(), out, t);
    FadeAll(imagesToFadeOut, out, t);
    FadeAll(textsToFadeOut, out, t);
    Fade(mainModuleGroup.Get(), in, t);
    Fade(rewardsGroup.Get(), in, t);
    Fade(oddsGroup.Get(), in, t);
    FadeAll(imagesToFadeIn, in, t);
    FadeAll(textsToFadeIn, in, t);
    // Set now and not at the end of the fade, so options that are fading out take no taps.
    if (mainModuleGroup) mainModuleGroup->interactable = opening;
    isOpen = !isOpen;
}

// Steps through the options as a demonstration, then lets the main button be used. The waits let
// other code run, which may destroy the options module, so kept is tested after each one.
engine::Routine NewQuestionEntry::OptionsOpeningAnimation() {
    if (PlayerAnswered()) co_return;
    MultipleChoiceAnswer* options = thisMultipleChoiceAnswer.Get();
    if (!options) co_return;
    engine::Ref<MultipleChoiceAnswer> kept(*options);
    options->SetAllUnchek();
    const int count = static_cast<int>(options->optionSlicesScripts.size());
    // There is a wait before each option and one after the last: three options take 4 *
    // kOptionStepSeconds before the button can come alive.
    for (int i = 0; i < count; ++i) {
        co_await engine::Wait::Seconds(kOptionStepSeconds);
        if (!kept) co_return;
        kept->SetChoice(i, nullptr);
    }
    co_await engine::Wait::Seconds(kOptionStepSeconds);
    if (!kept) co_return;
    // Choices are cleared before the flag is raised, so the player starts without one. The flag
    // alone does not light the button; MainButtonCheck does that.
    kept->SetAllUnchek();
    _mainButtonInteractable = true;
}

// Works with the full open height whatever the card measures now: a position of 900 and a
// finalScreenY of 400 give 500. Without a transform the card's own node is used.
float NewQuestionEntry::GetBottomPosition(bool /*isEnlargeFromShrink*/) {
    engine::Node& node = thisEntryTransform ? thisEntryTransform->GetNode() : GetNode();
    return ui::RectOf(node).WorldPosition().y - finalScreenY;
}

float NewQuestionEntry::CardHeight() const {
    return CardHeights::Height(thisEntryTransform.Get());
}

void NewQuestionEntry::SetModuleContentHeight(float height) {
    if (mainModuleContent) CardHeights::SetHeight(ui::RectOf(*mainModuleContent), height);
}

// ---- The main button ---------------------------------------------------------------

void NewQuestionEntry::SetMainButtonLook(bool alive) {
    if (mainButton) mainButton->interactable = alive;
    const float saturation = alive ? 1.f : 0.f;
    if (mainButtonForegroundImageGradientController)
        mainButtonForegroundImageGradientController->SetSaturation(saturation);
    if (mainButtonBackgroundImageGradientController)
        mainButtonBackgroundImageGradientController->SetSaturation(saturation);
}

// Lights the button after a choice, but only once the opening demonstration has raised
// _mainButtonInteractable. Calls made while it runs change nothing.
void NewQuestionEntry::MainButtonCheck() {
    if (!_mainButtonInteractable) return;
    SetMainButtonLook(true);
    if (numberOfQuestions > 1) {
        if (backButton) backButton->interactable = false;
        if (backButtonImageGradientController) backButtonImageGradientController->SetSaturation(0);
    }
}

void NewQuestionEntry::DisableMainButton() {
    _mainButtonInteractable = false;
    SetMainButtonLook(false);
}

void NewQuestionEntry::OnSubmit() {
    FeedEntry::OnSubmit();
    if (!CanSubmit) return;
    // Bound again at each submit, so the invoke runs MakeAnswer whatever was bound before.
    SetMainButtonAction(&NewQuestionEntry::MakeAnswer);
    MainButtonAction.Invoke();
}

// ---- Paging (one question per card today) -------------------------------------------

void NewQuestionEntry::SetMainButtonAction(void (NewQuestionEntry::*action)()) {
    // Only one action is kept; without the removal a tap would run the old and the new one.
    MainButtonAction.RemoveAll();
    auto self = engine::Ref(this);
    MainButtonAction.Add([self, action] {
        if (NewQuestionEntry* card = self.Get()) (card->*action)();
    });
}

void NewQuestionEntry::MakeMainButtonNext() {
    MoveLocal(mainButtonTransform.Get(), kMainButtonNextPos);
    MoveLocal(mainButtonTextTransform.Get(), kMainButtonTextNextPos);
    SetShown(backButtonObj, true);
    if (mainButtonText) mainButtonText->SetText("Next");
    SetShown(nextArrow, true);
}

void NewQuestionEntry::NextQuestion() {
    // Pages count from 1 to numberOfQuestions. With three pages, going from 1 to 2 enables the
    // back button, and going from 2 to 3 binds MakeAnswer to the main button; on page 3 the call
    // does nothing.
    if (currentQuestion >= numberOfQuestions) return;
    if (currentQuestion == 1) {
        if (backButton) backButton->interactable = true;
        if (backButtonImageGradientController) backButtonImageGradientController->SetSaturation(1);
    }
    if (mainModuleContent) {
        ui::Rect& rect = ui::RectOf(*mainModuleContent);
        ui::Tweens::AnchorX(rect, rect.anchorOffset.Get().x - kPageWidth, kPageSeconds).Replacing();
    }
    ++currentQuestion;
    if (currentQuestion == numberOfQuestions) {
        SetMainButtonAction(&NewQuestionEntry::MakeAnswer);
        MoveLocal(mainButtonTextTransform.Get(), kLastTextPos);
        if (mainButtonText) mainButtonText->SetText(LanguageManager::GetTranslation("AnswerVerb"));
        SetShown(nextArrow, false);
    }
}

// Undoes NextQuestion. The last page is recognised before the count goes down and the first page
// after it, so with three pages 3 to 2 brings Next back and 2 to 1 disables the back button.
void NewQuestionEntry::PreviousQuestion() {
    if (currentQuestion < 2) return;
    if (currentQuestion == numberOfQuestions) {
        SetMainButtonAction(&NewQuestionEntry::NextQuestion);
        MoveLocal(mainButtonTextTransform.Get(), kPreviousTextPos);
        if (mainButtonText) mainButtonText->SetText("Next");
        SetShown(nextArrow, true);
    }
    if (mainModuleContent) {
        ui::Rect& rect = ui::RectOf(*mainModuleContent);
        ui::Tweens::AnchorX(rect, rect.anchorOffset.Get().x + kPageWidth, kPageSeconds).Replacing();
    }
    --currentQuestion;
    if (currentQuestion == 1) {
        if (backButton) backButton->interactable = false;
        if (backButtonImageGradientController) backButtonImageGradientController->SetSaturation(0);
    }
}

// ---- The answer ----------------------------------------------------------------------

void NewQuestionEntry::MakeAnswer() {
    // A second tap is dropped while a reply is awaited. The checks that follow leave before the
    // overlay is shown, so they have nothing to take down.
    if (answerInFlight_ || !thisQuestionEntry) return;
    const std::string id = thisQuestionEntry->_id.value_or("");
    MultipleChoiceAnswer* options = thisMultipleChoiceAnswer.Get();
    if (!options || !options->thisAnswer) {
        engine::Log::Warning("Question card " + id + " has no options to answer with.");
        return;
    }
    if (options->thisAnswer->TargetIdentifier.value_or("").empty()) {
        engine::Log::Warning("Question card " + id + ": no option is chosen; nothing is sent.");
        return;
    }
    auto dashboard = Faces::Game().HeldDashboard();
    if (!dashboard || !dashboard->Player) {
        engine::Log::Error("No session's dashboard: the answer to " + id + " is not sent.");
        CommonPopups::Show({.isErrorPopup = true});
        return;
    }
    if (auto* status = AppStatusManager::Instance()) status->ShowStatus(AppStatusType::Loading);
    // Written before the copy is made so that the copy carries it. The value is the entry's id,
    // not the id of its Question.
    options->thisAnswer->QuestionId = id;
    // What travels is the choice as it is now, whatever the options do later.
    auto sent = DeepCopy(options->thisAnswer);
    // The overlay is already up here, so this exit hides it; answerInFlight_ has not been raised
    // yet.
    if (!sent) {
        if (auto* status = AppStatusManager::Instance()) status->HideStatus(AppStatusType::Loading);
        return;
    }
    answerInFlight_ = true;
    std::weak_ptr<ReplyBox> weakBox = replyBox_;
    engine::Ref<NewQuestionEntry> self(this);
    Connect::QuestionConnect::AnswerQuestion(
        sent, dashboard->_id.value_or(""), TokenOf(dashboard.get()),
        [weakBox, self, sent](std::string error, QuestionAnswer reply) {
            // sent travels with the task because the reply may bring no record of the answer, and
            // one is then built from it. mutable allows reply to be moved on.
            ReplyBox::Post(weakBox, [self, sent, error = std::move(error),
                                     reply = std::move(reply)]() mutable {
                if (NewQuestionEntry* card = self.Get())
                    card->HandleAnswerReply(error, std::move(reply), sent);
            });
        });
}

// Turns the card to its answered layout after a successful reply. A failure only lowers the flag,
// hides the overlay and reports, so the options stay and the player can try again. If the card is
// still open at the end, StartAnimationSequence closes it, since it toggles.
void NewQuestionEntry::HandleAnswerReply(
    const std::string& error, QuestionAnswer reply,
    const std::shared_ptr<MultipleChoiceQuestionAnswer>& sent) {
    answerInFlight_ = false;
    auto* status = AppStatusManager::Instance();
    const std::string id = thisQuestionEntry->_id.value_or("");
    if (!error.empty()) {
        if (status) status->HideStatus(AppStatusType::Loading);
        CommonPopups::Show({.isErrorPopup = true});
        if (auto* logger = ErrorLogger::Instance()) logger->AddErrorToLog(error, "AnswerQuestion");
        engine::Log::Error("The answer to question " + id + " failed: " + error);
        return;
    }
    // The entry must hold an answer either way, because PlayerAnswered reads it from there and the
    // closing animation branches on it. When the reply has none, a record is made from what was
    // sent.
    if (reply.playerAnswers && !reply.playerAnswers->empty()) {
        thisQuestionEntry->PlayersAnswers = reply.playerAnswers;
    } else {
        auto given = std::make_shared<PlayerAnswers>();
        auto current = DashboardManager::CurrentDashboard();
        given->DashboardId = current ? current->_id : Json::Text();
        given->EventId = id;
        given->Answers = std::vector<Entities::Ptr<Entities::Abstraction::Answer>>{sent};
        thisQuestionEntry->PlayersAnswers = std::vector<Entities::Ptr<PlayerAnswers>>{given};
    }
    // Comes after the answers are stored, so GetDefaultOdds gets an entry that already holds the
    // player's answer.
    if (reply.odds && !reply.odds->empty())
        thisQuestionEntry->QuestionEntryOdds = reply.odds;
    else
        thisQuestionEntry->QuestionEntryOdds = QuestionOdds::GetDefaultOdds(*thisQuestionEntry);
    if (MultipleChoiceAnswer* options = thisMultipleChoiceAnswer.Get()) {
        options->GetNode().Destroy();
        thisMultipleChoiceAnswer.Reset();
    }
    InitQuestionOddsSection(thisQuestionEntry);
    InitQuestionOddsModule(thisQuestionEntry);
    finalScreenY = kAnsweredOpenHeight;
    finalEntrySize.y = kAnsweredOpenHeight;
    alreadyAnswered = true;
    SetShown(rewardsSectionObj, false);
    thisOldAnswer = std::make_shared<MultipleChoiceQuestionAnswer>();
    thisOldAnswer->AnswerType = sent->AnswerType;
    thisOldAnswer->QuestionId = sent->QuestionId;
    thisOldAnswer->TargetIdentifier = sent->TargetIdentifier;
    if (status) status->HideStatus(AppStatusType::Loading);
    Faces::Ticker().QueueEnergyAnimation(EnergyReward);
    // Closed meanwhile, it stays closed: the strip is its closed look.
    if (isOpen) StartAnimationSequence();
}

// ---- Newer copies --------------------------------------------------------------------

void NewQuestionEntry::UpdateShares(const QuestionPtr& updated) {
    // Shares are taken here only once the bars exist; OnUpdate takes them over itself for a card
    // that turns answered.
    if (!HasShares(*updated) || !_questionOddsModule) return;
    const std::string id = thisQuestionEntry->_id.value_or("");
    auto take = [&] {
        thisQuestionEntry->QuestionEntryOdds = updated->QuestionEntryOdds;
        if (QuestionOddsSection* strip = _questionOddsSection.Get())
            strip->UpdateSection(thisQuestionEntry);
        if (QuestionOddsModule* module = _questionOddsModule.Get())
            module->OnUpdate(thisQuestionEntry);
    };
    if (!HasShares(*thisQuestionEntry)) {
        take();
        return;
    }
    // held refers to the entry's own list, which take() overwrites, so the loop must return right
    // after calling it.
    const auto& held = *thisQuestionEntry->QuestionEntryOdds;
    const auto& next = *updated->QuestionEntryOdds;
    // Only over the record's length: options added later show after a rebuild.
    for (std::size_t i = 0; i < held.size(); ++i) {
        const bool differs =
            i >= next.size() || (held[i] ? held[i]->Count : 0) != (next[i] ? next[i]->Count : 0);
        if (!differs) continue;
        take();
        engine::Log::Info("Odds for question " + id + " are different on index " +
                          std::to_string(i));
        return;
    }
}

void NewQuestionEntry::OnUpdate(EntryPtr entry) {
    auto updated = std::dynamic_pointer_cast<QuestionEntry>(entry);
    if (!updated || !thisQuestionEntry) return;
    UpdateShares(updated);
    // Compared in UTC, so the same moment written in another time zone is no change.
    if (updated->Date.ToUniversalTime() != thisQuestionEntry->Date.ToUniversalTime()) {
        thisQuestionEntry->Date = updated->Date;
        Faces::Game().LowerUpdateHomeTicker();
    }
    // Told apart by id alone: an update whose question has the same id leaves the held question as
    // it is.
    if (updated->Question && thisQuestionEntry->Question &&
        updated->Question->_id != thisQuestionEntry->Question->_id) {
        thisQuestionEntry->Question = updated->Question;
        Faces::Game().LowerUpdateHomeTicker();
    }
    // Must be read before the next line overwrites the answers, or the change from unanswered to
    // answered could not be seen.
    const bool wasAnswered = PlayerAnswered();
    thisQuestionEntry->PlayersAnswers = updated->PlayersAnswers;
    // An answer given elsewhere: the card takes the answered look now rather
    // than open and close an unanswered look over answered data.
    if (!wasAnswered && PlayerAnswered() && !_questionOddsModule) {
        // UpdateShares skipped these for want of bars. They are taken before the switch, which
        // would otherwise work with the older shares or fill in defaults.
        if (HasShares(*updated)) thisQuestionEntry->QuestionEntryOdds = updated->QuestionEntryOdds;
        StopRoutine(kRoutine);
        SwitchToAnsweredLayout();
        if (isOpen) StartAnimationSequence();
    }
    if (updated->Reward != thisQuestionEntry->Reward) {
        thisQuestionEntry->Reward = updated->Reward;
        if (rewardsText) rewardsText->SetText(std::to_string(updated->Reward));
    }
}

}  // namespace Vornak
