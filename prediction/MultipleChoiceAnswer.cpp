/*
 * Builds the selectable options of a question from its targets and turns a click into the
 * identifier the answer carries. Setup instantiates a slice per target and binds its callback to
 * the module; a click then travels from the slice to SetChoice, which moves the highlight and
 * writes the target's identifier into thisAnswer. SetChoice finds slices by position, so
 * optionSlicesScripts must stay in step with the question's targets. Setup has to come first,
 * because it creates both the slices and the answer record.
 */
#include "prediction/MultipleChoiceAnswer.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Tweens.h"
#include "shell/services/AudioSingleton.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace ui = engine::ui;
using Entities::Enums::TargetType;
using Entities::Targets::CompetitorTarget;
using Entities::Targets::TextTarget;

// ---- OptionSlice -------------------------------------------------------------------

void OptionSlice::SetupOption(const std::string& optionNameKey, const std::string& imageURL,
                              int index, TargetPtr target) {
    // Index and target are kept so that a click can hand them back. The name arrives ready to show
    // and is not translated here; an empty image address leaves the template's picture alone.
    thisTarget = std::move(target);
    thisOptionIndex = index;
    if (optionNameText) optionNameText->SetText(optionNameKey);
    if (optionImageLoader && !imageURL.empty()) optionImageLoader->LoadImage(imageURL);
    if (optionBackSlice) optionBackSlice->color = unselectedColor;
}

void OptionSlice::OnButtonClick() {
    if (auto* audio = AudioSingleton::Instance()) audio->PlayClick();
    if (OptionSelected) OptionSelected(thisOptionIndex, thisTarget);
}

void OptionSlice::SetSelected() {
    // The mark is switched on before it grows, because SetUnselected leaves it inactive at scale
    // 0.
    if (engine::Node* mark = checkedCenter.Get()) {
        mark->SetActive(true);
        ui::Tweens::Scale(ui::RectOf(*mark), 1.f, kSelectSeconds).Replacing();
    }
    if (ui::Image* back = optionBackSlice.Get())
        ui::Tweens::Color(*back, selectedColor, kSelectSeconds).Replacing();
    if (ui::Rect* image = optionImageTransform.Get())
        ui::Tweens::Size(*image, imageLargerSize, kSelectSeconds).Replacing();
    // Set at once rather than when the tweens end, because SetChoice reads it to find the option
    // to unselect.
    isSelected = true;
}

void OptionSlice::SetUnselected() {
    if (engine::Node* mark = checkedCenter.Get()) {
        // The shrink outlives this call, so the callback holds a Ref and tests it: a new setup may
        // destroy the node meanwhile. The node goes inactive only after shrinking, or the
        // animation would not be seen.
        engine::Ref<engine::Node> kept(*mark);
        ui::Tweens::Scale(ui::RectOf(*mark), 0.f, kSelectSeconds).Replacing().OnComplete([kept] {
            if (kept) kept->SetActive(false);
        });
    }
    if (ui::Image* back = optionBackSlice.Get())
        ui::Tweens::Color(*back, unselectedColor, kSelectSeconds).Replacing();
    if (ui::Rect* image = optionImageTransform.Get())
        ui::Tweens::Size(*image, imageNeutralSize, kSelectSeconds).Replacing();
    isSelected = false;
}

// ---- MultipleChoiceAnswer ----------------------------------------------------------

void MultipleChoiceAnswer::RequiredReferences(engine::ReferenceCheck& check) const {
    check.Require("targetContentRect", targetContentRect);
}

std::string MultipleChoiceAnswer::IdentifierOf(const Target& target) {
    // The kind is read from the object's class, not from its TargetType field. A missing
    // competitor or id gives an empty string.
    if (auto* competitor = dynamic_cast<const CompetitorTarget*>(&target))
        return competitor->Competitor ? competitor->Competitor->_id.value_or("") : "";
    if (auto* text = dynamic_cast<const TextTarget*>(&target)) return text->Identifier.value_or("");
    return "";
}

void MultipleChoiceAnswer::SetupMultipleChoiceModule(const Question& question) {
    for (auto& slice : optionSlicesScripts)
        if (slice) slice->GetNode().Destroy();
    optionSlicesScripts.clear();
    const std::string questionId = question._id.value_or("(no id)");
    if (!question.Targets || question.Targets->empty())
        engine::Log::Warning("Question " + questionId + " has no options.");
    bool sawText = false, sawCompetitor = false;
    // A missing list counts as an empty one: the loop does not run, and a fresh answer is still
    // made at the end.
    const auto targets = question.Targets.value_or(std::vector<TargetPtr>{});
    auto self = engine::Ref(this);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (!optionPrefab || !targetContentRect) {
            engine::Log::Error("No option template: question " + questionId + " shows no options.");
            break;
        }
        engine::Node& node = engine::Instantiate(optionPrefab, *targetContentRect);
        auto* slice = node.GetComponent<OptionSlice>();
        if (!slice) {
            engine::Log::Error("The option template made no option.");
            node.Destroy();
            break;
        }
        // Stored before the kind is checked, so that even an option that cannot be shown takes its
        // place and index i matches the position here. With text, unknown, text, the third option
        // has index 2 and is found at 2; skipping the unknown one would put it at 1.
        optionSlicesScripts.emplace_back(*slice);
        const TargetPtr& target = targets[i];
        node.SetName("[" + (target ? IdentifierOf(*target) : std::string()) + "] Option");
        std::string text, picture;
        if (auto competitor = std::dynamic_pointer_cast<CompetitorTarget>(target)) {
            // A competitor's name is shown as stored.
            text = competitor->Competitor ? competitor->Competitor->Name.value_or("") : "";
            picture = competitor->Competitor ? competitor->Competitor->IconUrl.value_or("") : "";
            sawCompetitor = true;
        } else if (auto textTarget = std::dynamic_pointer_cast<TextTarget>(target)) {
            text = LanguageManager::GetTranslation(textTarget->NameKey());
            picture = textTarget->ImageUrl.value_or("");
            sawText = true;
        } else {
            engine::Log::Warning("Question " + questionId + ": option " + std::to_string(i) +
                                 " is of a kind the card cannot show.");
            continue;
        }
        slice->SetupOption(text, picture, static_cast<int>(i), target);
        // The slice may call this long after setup, so it holds a Ref to the module and tests it
        // first.
        slice->OptionSelected = [self](int index, TargetPtr chosen) {
            if (self) self->SetChoice(index, chosen);
        };
        thisTargetsType = target->TargetType;
    }
    // Each choice is read by its own target's kind, so a mixed question still
    // sends the right identifier.
    if (sawText && sawCompetitor)
        engine::Log::Warning("Question " + questionId +
                             " mixes text and competitor options; each is read by its own kind.");
    thisAnswer = std::make_shared<Answer>();
}

void MultipleChoiceAnswer::SetChoice(int choice, const TargetPtr& target) {
    // A choice out of range returns before anything changes, so the earlier selection and answer
    // stand. The sign is tested first, because the cast would turn -1 into a huge number.
    if (choice < 0 || static_cast<std::size_t>(choice) >= optionSlicesScripts.size()) {
        engine::Log::Warning("SetChoice: no option " + std::to_string(choice));
        return;
    }
    // The search stops at the first selected option. With option 0 selected, choice 2 unselects it
    // and goes on, while choice 0 returns before the card is told anything.
    for (std::size_t i = 0; i < optionSlicesScripts.size(); ++i) {
        OptionSlice* slice = optionSlicesScripts[i].Get();
        if (!slice || !slice->isSelected) continue;
        if (static_cast<int>(i) == choice) return;
        slice->SetUnselected();
        break;
    }
    // The card's check runs before the new identifier is stored, so a callback that reads
    // thisAnswer here still sees the earlier one.
    if (CheckMainButton) CheckMainButton();
    if (OptionSlice* chosen = optionSlicesScripts[choice].Get()) chosen->SetSelected();
    if (!target || !thisAnswer) return;
    // A text or competitor option without its id empties the answer, so an
    // earlier choice is never sent in its name; other kinds leave it.
    if (auto competitor = std::dynamic_pointer_cast<CompetitorTarget>(target))
        thisAnswer->TargetIdentifier =
            competitor->Competitor ? competitor->Competitor->_id : Json::Text();
    else if (auto text = std::dynamic_pointer_cast<TextTarget>(target))
        thisAnswer->TargetIdentifier = text->Identifier;
}

void MultipleChoiceAnswer::SetAllUnchek() {
    for (auto& slice : optionSlicesScripts)
        if (slice && slice->isSelected) slice->SetUnselected();
}

void MultipleChoiceAnswer::SetAllOptionsStatus(bool status) {
    for (auto& slice : optionSlicesScripts)
        if (slice && slice->optionButton) slice->optionButton->interactable = status;
}

void MultipleChoiceAnswer::SetOldChoice(const std::string& targetIdentifier) {
    // Only the display changes here: thisAnswer is not written and the card is not told.
    for (auto& slice : optionSlicesScripts) {
        if (!slice || !slice->thisTarget) continue;
        const bool same = IdentifierOf(*slice->thisTarget) == targetIdentifier;
        if (slice->thisTarget->TargetType == TargetType::Competitor) {
            if (same)
                slice->SetSelected();
            else
                slice->SetUnselected();
        } else if (same) {
            slice->SetSelected();
        }
    }
}

}  // namespace Vornak
