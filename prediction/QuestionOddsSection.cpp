/*
 * Shows a question's shares as a strip of chips, each with a picture and a percentage, beside the
 * total and the question's text. Init rebuilds the strip from the entry; UpdateSection keeps the
 * chips and hands them new shares by Id. Each chip then counts to its new share in its own
 * OnFrame, enlarged and recoloured until it arrives, while the total fades out, changes and fades
 * back in. Both the setters and the delayed total read the section's current odds object, so that
 * has to be replaced before they run.
 */
#include "prediction/QuestionOddsSection.h"

#include <algorithm>
#include <utility>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Tweens.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace ui = engine::ui;
using Entities::Entries::QuestionEntry;

// ---- One chip ----------------------------------------------------------------------

void QuestionOddsEntryComponent::SetOdds(const std::string& id, int percentage,
                                         const std::string& url) {
    // Shows the share at once, without counting. With an empty address the image stays as it is.
    Id = id;
    _currentPercentage = percentage;
    if (_odds) _odds->color = restingColor;
    ShowPercentage();
    if (_targetImage && !url.empty()) _targetImage->LoadImage(url);
}

void QuestionOddsEntryComponent::ShowPercentage() {
    if (_odds) _odds->SetText(std::to_string(_currentPercentage) + "%");
}

void QuestionOddsEntryComponent::Emphasise(bool on) {
    ui::Text* text = _odds.Get();
    if (!text) return;
    // The scale tween may start after the chip is gone, so its callback tests this reference
    // before touching the text.
    engine::Ref<ui::Text> kept(*text);
    const ui::Color color = on ? countingColor : restingColor;
    ui::Tweens::Scale(ui::RectOf(text->GetNode()), on ? kEmphasisScale : 1.f, kEmphasisSeconds)
        .Replacing()
        .OnStart([kept, color] {
            // The colour change begins with the scaling and lasts as long, so the two run side by
            // side.
            if (kept) ui::Tweens::Color(*kept, color, kEmphasisSeconds).Replacing();
        });
}

// Counts from the number now shown, so a second update during a count turns towards the new share
// without a jump. If the share has not changed, the next frame ends the count and takes the
// emphasis off.
void QuestionOddsEntryComponent::UpdateOdds(int percentage) {
    lerp = 0;
    Emphasise(true);
    _startValue = _currentPercentage;
    _targetPercentage = percentage;
    _isUpdatable = true;
}

void QuestionOddsEntryComponent::OnFrame() {
    if (!_isUpdatable) return;
    lerp += static_cast<float>(Time().delta);
    const float t = std::min(lerp, 1.f);
    // From 40 to 60, a quarter of a second gives 45. Dropping the fraction lets a falling share
    // arrive early: from 60 to 40, a t of 0.96 gives 40.8 and shows 40, which ends the count.
    _currentPercentage = static_cast<int>(static_cast<float>(_startValue) +
                                          static_cast<float>(_targetPercentage - _startValue) * t);
    if (t >= 1) _currentPercentage = _targetPercentage;
    ShowPercentage();
    if (_currentPercentage != _targetPercentage) return;
    _isUpdatable = false;
    Emphasise(false);
}

// ---- The strip ---------------------------------------------------------------------

void QuestionOddsSection::RequiredReferences(engine::ReferenceCheck& check) const {
    check.Require("_oddsArea", _oddsArea);
    check.Require("_totalOdds", _totalOdds);
}

void QuestionOddsSection::Init(EntryPtr entry) {
    Module::Init(entry);
    // Has to precede SetOddsArea, which empties the list but leaves the old chips' nodes alone.
    ClearOdds();
    _questionEntry = std::dynamic_pointer_cast<QuestionEntry>(entry);
    if (!_questionEntry && entry)
        engine::Log::Error("The question strip got an entry that is not a question.");
    // The total and the chips are both read from this object, so it is made before the three
    // setters; a null question gives 0 votes and no chips.
    _odds.emplace(_questionEntry);
    SetTotalOdds();
    SetQuestion();
    SetOddsArea();
}

void QuestionOddsSection::ClearOdds() {
    for (auto& chip : questionOddsEntryComponents)
        if (chip) chip->GetNode().Destroy();
    questionOddsEntryComponents.clear();
}

void QuestionOddsSection::SetTotalOdds() {
    if (_totalOdds && _odds)
        _totalOdds->SetText(LanguageManager::GetTranslation("TotalVotes") + " " +
                            std::to_string(_odds->GetTotalOdds()));
}

void QuestionOddsSection::SetQuestion() {
    if (!_question) return;
    // The conditional yields a temporary pointer, whose life the const reference extends to the
    // end of the method.
    const auto& question = _questionEntry ? _questionEntry->Question : nullptr;
    _question->SetText(question ? LanguageManager::GetTranslation(question->InstructionKey())
                                : std::string());
}

void QuestionOddsSection::SetOddsArea() {
    questionOddsEntryComponents.clear();
    const int n = _odds ? _odds->GetTotalOptions() : 0;
    // A missing template or area matters only when there are shares to show; an empty strip raises
    // no error.
    if (n > 0 && (!_questionEntryOdds || !_oddsArea)) {
        engine::Log::Error("No chip template: the question's strip shows no shares.");
    } else {
        for (int i = 0; i < n; ++i) {
            auto row = _odds->GetOddsByIndex(i);
            const std::string id = row && row->TargetId ? *row->TargetId : "";
            // A row without its option's id is left out; the rest of the strip shows.
            if (id.empty()) {
                engine::Log::Warning("Question " + _questionEntry->_id.value_or("(no id)") +
                                     ": share row " + std::to_string(i) +
                                     " names no option; its chip is not shown.");
                continue;
            }
            engine::Node& node = engine::Instantiate(_questionEntryOdds, _oddsArea->GetNode());
            auto* chip = node.GetComponent<QuestionOddsEntryComponent>();
            if (!chip) {
                engine::Log::Error("The chip template made no chip.");
                node.Destroy();
                // Leaves only the loop: the spacing and the fade in below still apply to the chips
                // already made.
                break;
            }
            // An id that matches no target gives an empty address, so the chip shows its share and
            // keeps the template's picture.
            chip->SetOdds(id, _odds->GetPercentage(id),
                          QuestionOdds::GetTargetURL(_odds->GetTargetByID(id)));
            questionOddsEntryComponents.emplace_back(*chip);
        }
    }
    if (ui::HorizontalLayout* area = _oddsArea.Get()) {
        // The template's spacing is remembered on the first pass, before it can be overwritten.
        // Otherwise a strip once packed would take the packed value for the normal one on the next
        // Init.
        if (!templateSpacing_) templateSpacing_ = area->spacing.Get();
        // The choice goes by the number of rows, including those left out above.
        area->spacing = n > kMaxUnpackedChips ? kPackedSpacing : *templateSpacing_;
    }
    if (_oddsCanvas) ui::Tweens::Fade(*_oddsCanvas, 1, kFadeSeconds).Replacing();
}

// An entry that is not a question is dropped before the base class sees it. A chip whose option
// has no row any more counts down to 0.
void QuestionOddsSection::UpdateSection(EntryPtr entry) {
    auto question = std::dynamic_pointer_cast<QuestionEntry>(entry);
    if (!question) return;
    Module::OnUpdate(entry);
    _questionEntry = question;
    _odds.emplace(_questionEntry);
    for (auto& chip : questionOddsEntryComponents)
        if (chip) chip->UpdateOdds(_odds->GetPercentage(chip->Id));
    UpdateTotalOdds();
}

void QuestionOddsSection::UpdateTotalOdds() {
    ui::Text* total = _totalOdds.Get();
    if (!total) return;
    auto self = engine::Ref(this);
    // The number is swapped while the text is invisible. It is read when the fade ends, so updates
    // arriving during the fade are included.
    ui::Tweens::Fade(*total, 0, kTotalFadeOutSeconds).Replacing().OnComplete([self] {
        if (!self) return;
        self->SetTotalOdds();
        if (self->_totalOdds) ui::Tweens::Fade(*self->_totalOdds, 1, kFadeSeconds).Replacing();
    });
}

// The callback runs before the node is activated, and so before the fade in is started.
void QuestionOddsSection::ShowOddsSection(std::function<void()> onShow) {
    if (onShow) onShow();
    GetNode().SetActive(true);
    if (_oddsCanvas) ui::Tweens::Fade(*_oddsCanvas, 1, kFadeSeconds).Replacing();
}

// The node is switched off only after the fade, so the strip stays visible while it fades. The
// callback comes last and does not depend on the section still existing; without a canvas group
// both steps happen at once.
void QuestionOddsSection::HideOddsSection(std::function<void()> onHide) {
    auto self = engine::Ref(this);
    auto done = [self, onHide = std::move(onHide)] {
        if (self) self->GetNode().SetActive(false);
        if (onHide) onHide();
    };
    if (!_oddsCanvas) {
        done();
        return;
    }
    ui::Tweens::Fade(*_oddsCanvas, 0, kFadeSeconds).Replacing().OnComplete(std::move(done));
}

}  // namespace Vornak
