/*
 * Builds one bar per usable vote row and animates the bars and the vote total while the card is
 * open. Init only stores each bar's share; the numbers appear once AnimateQuestionHandles has
 * faded the view in and started the slides and the count. Updates go to the existing bars by
 * TargetID, animated if the card is open and merely stored if not. The tween callbacks hold engine
 * references and test them, since a bar or the module may be gone when they run. The total is
 * counted frame by frame in OnFrame from three shared numbers: start, current and target.
 */
#include "prediction/QuestionOddsModule.h"

#include <algorithm>
#include <utility>

#include "engine/Log.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Tweens.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace ui = engine::ui;
using Entities::Entries::QuestionEntry;

namespace {

// Without a text, done runs at once, so a chain of steps hanging on the fade still goes on.
void FadeText(ui::Text* text, float alpha, double seconds, std::function<void()> done = nullptr) {
    if (!text) {
        if (done) done();
        return;
    }
    auto tween = ui::Tweens::Fade(*text, alpha, seconds).Replacing();
    if (done) tween.OnComplete(std::move(done));
}

}  // namespace

// ---- One bar -----------------------------------------------------------------------

void QuestionOddsComponent::Init(const std::string& targetID, int percentage,
                                 QuestionOdds::TargetPtr target, bool isPlayerAnswer) {
    GetNode().SetName("[" + targetID + "] Question Odds");
    TargetID = targetID;
    _percentage = percentage;
    _target = std::move(target);
    _isPlayerAnswer = isPlayerAnswer;
    if (_competitorName) _competitorName->SetText(QuestionOdds::GetTargetName(_target));
    SetSliderHandle();
}

// With an empty address the handle keeps the picture it has.
void QuestionOddsComponent::SetSliderHandle() {
    const std::string url = QuestionOdds::GetTargetURL(_target);
    if (_sliderHandle && !url.empty()) _sliderHandle->LoadImage(url);
}

// Calls done when the slide ends, or at once without a slider, so the text fades that follow do
// not depend on one being set.
void QuestionOddsComponent::SlideTo(float value, std::function<void()> done) {
    ui::Slider* slider = _percentageSlider.Get();
    if (!slider) {
        if (done) done();
        return;
    }
    // The getter and setter run on later frames, so they hold a reference they can test instead of
    // the raw pointer.
    engine::Ref<ui::Slider> kept(*slider);
    auto tween = ui::Tween::To<float>([kept] { return kept ? kept->Value() : 0.f; },
                                      [kept](float v) {
                                          if (kept) kept->SetValueWithoutNotify(v);
                                      },
                                      value, kSlideSeconds);
    tween.Target(*slider).Property("value").Replacing();
    if (done) tween.OnComplete(std::move(done));
}

void QuestionOddsComponent::UpdateOdds(int percentage, bool animate) {
    _percentage = percentage;
    // A closed card only keeps the number; the next SetPercentage shows it.
    if (!animate) return;
    auto self = engine::Ref(this);
    // The text is changed only after it has faded out, so the old number is not seen jumping to
    // the new one.
    FadeText(_percentageText.Get(), 0, kFadeOutSeconds, [self] {
        if (self) self->SetPercentage();
    });
}

// The text gets its new value first, but fades in only when the bar has finished sliding, together
// with the mark if this is the player's option.
void QuestionOddsComponent::SetPercentage() {
    if (_percentageText) _percentageText->SetText(std::to_string(_percentage) + "%");
    auto self = engine::Ref(this);
    SlideTo(static_cast<float>(_percentage), [self] {
        if (!self) return;
        FadeText(self->_percentageText.Get(), 1, kFadeInSeconds);
        if (self->_isPlayerAnswer && self->_playerAnswer)
            ui::Tweens::Fade(*self->_playerAnswer, 1, kFadeInSeconds).Replacing();
    });
}

// Leaves _percentage untouched, so a later SetPercentage slides back to the same share.
void QuestionOddsComponent::ResetPercentage() {
    auto self = engine::Ref(this);
    SlideTo(0, [self] {
        if (!self) return;
        FadeText(self->_percentageText.Get(), 0, kFadeInSeconds);
        if (self->_playerAnswer)
            ui::Tweens::Fade(*self->_playerAnswer, 0, kFadeInSeconds).Replacing();
    });
}

// ---- The bars ----------------------------------------------------------------------

void QuestionOddsModule::RequiredReferences(engine::ReferenceCheck& check) const {
    check.Require("_oddsContentArea", _oddsContentArea);
    check.Require("_totalVotes", _totalVotes);
}

void QuestionOddsModule::Init(EntryPtr entry) {
    Module::Init(entry);
    _questionEntry = std::dynamic_pointer_cast<QuestionEntry>(entry);
    if (!_questionEntry && entry)
        engine::Log::Error("The question shares got an entry that is not a question.");
    // Created even for a null question, because SetOddsComponents reads it without a test; it then
    // reports 0 votes.
    _questionOdds.emplace(_questionEntry);
    // Must come before SetOddsComponents, which empties the list without destroying the bars'
    // nodes.
    ClearOddsComponents();
    SetOddsComponents();
}

void QuestionOddsModule::ClearOddsComponents() {
    for (auto& bar : questionOddsComponents)
        if (bar) bar->GetNode().Destroy();
    questionOddsComponents.clear();
}

void QuestionOddsModule::SetOddsComponents() {
    questionOddsComponents.clear();
    _totalVoteCount = _questionOdds->GetTotalOdds();
    if (!_questionEntry || !_questionEntry->QuestionEntryOdds) return;
    if (!_oddsComponent || !_oddsContentArea) {
        engine::Log::Error("No bar template: the question's shares are not shown.");
        return;
    }
    // A copy of the list, so the loop does not depend on the entry's own vector staying unchanged
    // while bars are created.
    const auto rows = *_questionEntry->QuestionEntryOdds;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        const std::string id = row && row->TargetId ? *row->TargetId : "";
        // A row without its option's id is left out; the others still show.
        if (!_questionOdds->GetOddsByID(id)) {
            engine::Log::Warning("Question " + _questionEntry->_id.value_or("(no id)") +
                                 ": share row " + std::to_string(i) +
                                 " names no option; it is not shown.");
            continue;
        }
        engine::Node& node = engine::Instantiate(_oddsComponent, *_oddsContentArea);
        auto* bar = node.GetComponent<QuestionOddsComponent>();
        if (!bar) {
            engine::Log::Error("The bar template made no bar.");
            // Each further copy of the template would lack the bar as well, so the stray node is
            // removed and the loop ends.
            node.Destroy();
            return;
        }
        bar->Init(id, _questionOdds->GetPercentage(id), _questionOdds->GetTargetByID(id),
                  IsPlayerAnswer(id));
        questionOddsComponents.emplace_back(*bar);
    }
}

bool QuestionOddsModule::IsPlayerAnswer(const std::string& targetID) const {
    if (!_questionEntry) return false;
    const auto* answer = QuestionOdds::PlayerAnswer(*_questionEntry);
    return answer && QuestionOdds::IsPlayerAnswer(targetID, *answer);
}

// Keeps the bars that Init made and only hands them new shares; a bar whose option has no row any
// more gets 0.
void QuestionOddsModule::OnUpdate(EntryPtr entry) {
    Module::OnUpdate(entry);
    auto question = std::dynamic_pointer_cast<QuestionEntry>(entry);
    if (!question) return;
    _questionEntry = question;
    _questionOdds.emplace(_questionEntry);
    // Set before the count starts, since OnFrame takes its target from here.
    _totalVoteCount = _questionOdds->GetTotalOdds();
    // With no IsEntryOpen bound the card counts as closed.
    const bool open = IsEntryOpen && IsEntryOpen(question->_id.value_or(""));
    if (open) AnimateTotalVotes();
    for (auto& bar : questionOddsComponents)
        if (bar) bar->UpdateOdds(_questionOdds->GetPercentage(bar->TargetID), open);
}

// The vote count is not set back, so the next count starts from the number last reached.
void QuestionOddsModule::ShowResetLook() {
    if (_totalVotes) _totalVotes->SetText(kResetTotalFormat + std::to_string(_currentVoteCount));
    for (auto& bar : questionOddsComponents)
        if (bar) bar->ResetPercentage();
}

void QuestionOddsModule::ResetQuestionHandles() {
    auto self = engine::Ref(this);
    if (!_module) {
        ShowResetLook();
        return;
    }
    // The look changes as the fade starts, so the bars slide down while the view fades out.
    ui::Tweens::Fade(*_module, 0, kResetFadeSeconds).Replacing().OnStart([self] {
        if (self) self->ShowResetLook();
    });
}

void QuestionOddsModule::AnimateQuestionHandles() {
    // The reset's look at once: the fade in below replaces the reset's fade out.
    ShowResetLook();
    auto self = engine::Ref(this);
    // Runs when the view is fully visible, or at once without a group. Each bar's slide to its
    // share then replaces the slide to 0 begun by the reset.
    auto start = [self] {
        if (!self) return;
        self->AnimateTotalVotes();
        for (auto& bar : self->questionOddsComponents)
            if (bar) bar->SetPercentage();
    };
    if (!_module) {
        start();
        return;
    }
    ui::Tweens::Fade(*_module, 1, kShowFadeSeconds).Replacing().OnComplete(std::move(start));
}

void QuestionOddsModule::AnimateTotalVotes() {
    // Starting from the number now shown lets an update in the middle of a count go on without a
    // jump.
    _startValue = _currentVoteCount;
    lerp = 0;
    _animateTotalVote = true;
}

void QuestionOddsModule::ShowCount() {
    if (_totalVotes)
        _totalVotes->SetText(LanguageManager::GetTranslation("TotalVotes") + " " +
                             std::to_string(_currentVoteCount));
}

void QuestionOddsModule::OnFrame() {
    if (!_animateTotalVote) return;
    lerp += static_cast<float>(Time().delta);
    // Capped at 1 so a long frame cannot carry the count past its target.
    const float t = std::min(lerp, 1.f);
    // Linear over one second: from 10 to 20 votes, half a second gives 15. The fraction is
    // dropped, so a falling count can reach its target slightly early; from 20 to 10, a t of 0.95
    // gives 10.5 and shows 10.
    _currentVoteCount = static_cast<int>(static_cast<float>(_startValue) +
                                         static_cast<float>(_totalVoteCount - _startValue) * t);
    ShowCount();
    if (_currentVoteCount == _totalVoteCount || t >= 1) {
        // Sets the exact total, because a float cannot hold every whole number above 16,777,216.
        _currentVoteCount = _totalVoteCount;
        ShowCount();
        _animateTotalVote = false;
    }
}

}  // namespace Vornak
