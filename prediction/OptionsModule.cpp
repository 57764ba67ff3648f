/*
 * Runs up to two pickers with which the player chooses option values, and keeps the chosen keys in
 * thisAnswers. SetupOptionsNew fills one slot per goal and schedules ResetScrolls, which at the
 * end of the frame brings back the earlier guess from oldAnswers. A player's scroll or tap marks
 * its slot as changed and goes through SetValues, which stores the key, applies the decision rule
 * and tells the card whether the guess differs. Moves made by the code pass through MoveByCode,
 * whose flag keeps them from counting as the player's. SimulateGuess spins the pickers as a
 * demonstration and then restores them.
 */
#include "prediction/OptionsModule.h"

#include <algorithm>
#include <utility>

#include "engine/AsciiCase.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Wait.h"
#include "engine/ui/Ease.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Tweens.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace ui = engine::ui;
using engine::Ref;

namespace {

constexpr double kFirstSpinDelay = 0.27, kSecondSpinDelay = 0.37;
constexpr double kSpinStep = 0.2, kSpinSettle = 0.25;
constexpr double kSpinLength = 3 * kSpinStep + kSpinSettle;

// A missing answer and an unset key both read as the empty string, which the rest of the code
// takes as "nothing chosen". The static gives the returned reference something lasting to point
// to.
const std::string& ValueOf(const std::shared_ptr<OptionsModule::Answer>& answer) {
    static const std::string none;
    return answer && answer->ValueKey ? *answer->ValueKey : none;
}

bool IsDecision(const std::string& value) {
    return engine::EqualsIgnoringAsciiCase(value, OptionsModule::GoalTypeDecision);
}

// The centre of a page along y, in the content's space.
float PageCentreY(const ui::Rect& page) {
    return page.LocalTransform().Apply(page.LocalRect().Centre()).y;
}

}  // namespace

// ---- set-up

bool OptionsModule::SetupOptionsNew(std::shared_ptr<Goal> opt, OptionsHost& card) {
    if (!opt) {
        engine::Log::Warning("OptionsModule.SetupOptionsNew: no option goal");
        return false;
    }
    // iterator is the next free slot, so goals fill the left picker first and then the right one.
    if (iterator >= kSlots) {
        engine::Log::Warning("OptionsModule.SetupOptionsNew: a third option goal ({}) is ignored",
                             opt->_id.value_or(""));
        return false;
    }
    host_ = &card;
    // The flag tells a host that was never a component from one that has since been destroyed:
    // both leave hostComponent_ empty, but only the second must make Host() return null.
    auto* component = dynamic_cast<engine::Component*>(&card);
    hostIsComponent_ = component != nullptr;
    hostComponent_ = Ref<engine::Component>(component);

    int slot = iterator;
    // Every counted slot needs an answer object, because SetValues and ResetScrolls write its
    // ValueKey without a null test.
    oldAnswers[slot] = EmptyAnswer();
    thisAnswers[slot] = EmptyAnswer();
    if (optionsNamesText[slot])
        optionsNamesText[slot]->SetText(LanguageManager::GetTranslation(opt->OptionNameKey()));
    // One goal shows one column; the second appears with its goal.
    if (rightOptionGroup) rightOptionGroup->GetNode().SetActive(slot == 1);
    if (optionsScrolls[slot])
        PopulateScrollNew(slot, *optionsScrolls[slot], sizeableScrollScripts[slot].Get(), *opt);
    // By the end of the frame the card has placed the earlier guess.
    if (IsLive()) {
        // A second goal set up in the same frame restarts the wait, so one reset runs over both
        // slots instead of one for each goal.
        StopRoutine("DelayToReset");
        StartRoutine("DelayToReset", DelayToReset());
    }

    (slot == 0 ? thisOptionGoal1 : thisOptionGoal2) = std::move(opt);
    // Raised last, so SlotCount covers this slot only once its goal, answers and picker are in
    // place.
    ++iterator;
    return true;
}

void OptionsModule::PopulateScrollNew(int slot, ui::PagedSnapView& scroll,
                                      ScrollSizeableElements* sizeableScript, const Goal& opGoal) {
    if (!elementScrollPrefab || !scroll.content) {
        engine::Log::Warning("OptionsModule: picker {} has no element template or content", slot);
        return;
    }
    engine::Node& content = scroll.content->GetNode();
    std::vector<engine::Node*> elements;
    auto& texts = elementTexts_[static_cast<std::size_t>(slot)];
    texts.clear();
    int count = opGoal.ValueKeys ? static_cast<int>(opGoal.ValueKeys->size()) : 0;
    for (int i = 0; i < count; ++i) {
        engine::Node& element = engine::Instantiate(elementScrollPrefab, content);
        auto* text = element.FindInSubtree<ui::Text>(true);
        if (text) {
            text->SetText(LanguageManager::GetTranslation(opGoal.ValueKeysGetter(i)));
            SetOptionUI(*text, false);
        }
        auto& tap = element.AddComponent<OptionValueTap>();
        tap.module = Ref(this);
        tap.slot = slot;
        tap.index = i;
        // Added even when the element has no text, so that positions in this list stay equal to
        // page numbers.
        texts.push_back(Ref(text));
        elements.push_back(&element);
    }
    if (count == 0) engine::Log::Warning("OptionsModule: option goal {} has no values", slot);
    // Starts in the middle: page 2 for both four and five values.
    scroll.startingPage = count / 2;
    scroll.SetEnabled(true);
    if (sizeableScript) sizeableScript->SetupThisSizeable(elements);
    scroll.onPageChanged.AddListener([self = Ref(this), slot](int) {
        if (self) self->OnPickerPage(slot);
    });
}

engine::Routine OptionsModule::DelayToReset() {
    co_await engine::Wait::EndOfFrame();
    ResetScrolls();
}

int OptionsModule::SlotCount() const {
    return std::clamp(iterator, 0, kSlots);
}

const OptionsModule::Goal& OptionsModule::GoalOf(int slot) const {
    // An empty goal takes the place of a missing one, so callers need only test ValueKeys.
    static const Goal none;
    const auto& goal = slot == 0 ? thisOptionGoal1 : thisOptionGoal2;
    return goal ? *goal : none;
}

std::string OptionsModule::KeyAt(int slot, int page) const {
    const Goal& goal = GoalOf(slot);
    // Any page without a key gives an empty string, which leaves the slot without a choice rather
    // than reading past the list.
    if (!goal.ValueKeys || page < 0 || page >= static_cast<int>(goal.ValueKeys->size()) ||
        !(*goal.ValueKeys)[static_cast<std::size_t>(page)]) {
        engine::Log::Warning("OptionsModule: option {} has no value at page {}", slot, page);
        return "";
    }
    return *(*goal.ValueKeys)[static_cast<std::size_t>(page)];
}

OptionsHost* OptionsModule::Host() const {
    // A card that has gone is no card.
    if (hostIsComponent_ && !hostComponent_) return nullptr;
    return host_;
}

// ---- the player's moves

void OptionsModule::OnPickerPage(int slot) {
    // Page changes caused by MoveByCode are dropped here; otherwise a reset or the decision rule
    // would be taken for a choice by the player.
    if (movingByCode_) return;
    changed_[static_cast<std::size_t>(slot)] = true;
    SetValues();
}

void OptionValueTap::OnPointerClick(const engine::ui::PointerEvent& e) {
    if (module) module->OnValueTapped(slot, index, e);
}

void OptionsModule::OnValueTapped(int slot, int index, const ui::PointerEvent& e) {
    if (slot < 0 || slot >= SlotCount() || e.dragging) return;
    auto& scroll = optionsScrolls[static_cast<std::size_t>(slot)];
    if (!scroll || !scroll->IsLive()) return;
    // A tap on another value, or on a picker still moving, is left to the picker itself. Only a
    // tap on the value resting in the centre goes on, and this lets the player choose the page
    // already shown, for which no page change would come.
    if (index != scroll->CurrentPage() || !scroll->Settled()) {
        scroll->OnPointerClick(e);
        return;
    }
    changed_[static_cast<std::size_t>(slot)] = true;
    SetValues();
    // The picker does not move, so its emphasis is shown here.
    if (auto& styler = sizeableScrollScripts[static_cast<std::size_t>(slot)]) styler->SetBold();
}

void OptionsModule::SetValues() {
    // Read before the answers change, because LockedSlot works from them and the old lock could
    // not be found afterwards.
    int wasLocked = LockedSlot();
    int moved = -1;
    for (int k = 0; k < SlotCount(); ++k) {
        auto index = static_cast<std::size_t>(k);
        // Only slots the player touched are written, so a picker merely resting on some page does
        // not become an answer.
        if (!changed_[index] || !optionsScrolls[index]) continue;
        changed_[index] = false;
        thisAnswers[index]->ValueKey = KeyAt(k, optionsScrolls[index]->CurrentPage());
        moved = k;
    }
    // The rule first: a picker it moves is part of what the callbacks compare.
    ApplyDecisionRule(wasLocked, moved);

    // With no earlier guess in either slot, neither callback runs. Otherwise all slots must match
    // for the guess to count as unchanged: after "a" and "3", choosing "4" calls CheckMainButton,
    // and going back to "3" calls DisableMainButton.
    bool hasOld = false, same = true;
    for (int k = 0; k < SlotCount(); ++k) {
        auto index = static_cast<std::size_t>(k);
        hasOld |= !ValueOf(oldAnswers[index]).empty();
        same &= ValueOf(thisAnswers[index]) == ValueOf(oldAnswers[index]);
    }
    if (!hasOld) return;
    if (same) {
        if (DisableMainButton) DisableMainButton();
    } else if (CheckMainButton) {
        CheckMainButton(true);
    }
}

int OptionsModule::LockedSlot() const {
    // The rule links two pickers, so a single goal never locks. The slot returned is the one
    // opposite the decision; if both hold it, the left one wins and the right is locked.
    if (SlotCount() < kSlots) return -1;
    if (IsDecision(ValueOf(thisAnswers[0]))) return 1;
    if (IsDecision(ValueOf(thisAnswers[1]))) return 0;
    return -1;
}

void OptionsModule::ApplyDecisionRule(int wasLocked, int moved) {
    int locked = LockedSlot();
    if (locked < 0) {
        for (int k = 0; k < SlotCount(); ++k) SetLocked(k, false);
        // Only the picker the rule held goes back; the one the player moved stays.
        if (wasLocked >= 0 && wasLocked != moved) {
            // When the left picker leaves the decision, the right one returns to page 0 and its
            // key is emptied, so the final round set by the rule is not kept as a choice.
            // SetOption passes -1 for both arguments and so skips this.
            MoveByCode(wasLocked, 0);
            thisAnswers[static_cast<std::size_t>(wasLocked)]->ValueKey = "";
        }
        return;
    }
    SetLocked(1 - locked, false);
    SetLocked(locked, true);
    auto& scroll = optionsScrolls[static_cast<std::size_t>(locked)];
    // The final round's key is taken to be the number of pages: a picker of 5 pages looks for the
    // key "5". With keys "1" to "5" that is page 4.
    std::string final = std::to_string(scroll ? scroll->PageCount() : 0);
    auto& answer = thisAnswers[static_cast<std::size_t>(locked)];
    if (ValueOf(answer) == final) return;
    int page = SearchForFinalRoundPage(locked, final);
    // Without such a key the picker stays locked, but its page and answer are left as they are.
    if (page < 0) return;
    MoveByCode(locked, page);
    // What the locked picker shows is what it sends.
    answer->ValueKey = final;
}

int OptionsModule::SearchForFinalRoundPage(int goal, const std::string& roundValue) const {
    if (goal != 0 && goal != 1) return -1;
    const Goal& option = GoalOf(goal);
    if (!option.ValueKeys) return -1;
    // Keys are compared exactly, and an absent key is passed over without shifting the page
    // numbers of those after it.
    for (std::size_t i = 0; i < option.ValueKeys->size(); ++i)
        if ((*option.ValueKeys)[i] && *(*option.ValueKeys)[i] == roundValue)
            return static_cast<int>(i);
    return -1;
}

void OptionsModule::SetLocked(int slot, bool locked) {
    auto& columnGroup = slot == 0 ? leftOptionGroup : rightOptionGroup;
    if (!columnGroup) return;
    // The fade takes time, but input is switched at once, so a locked picker cannot be moved while
    // it dims.
    ui::Tweens::Fade(*columnGroup, locked ? kLockedAlpha : 1.f, kLockFadeSeconds).Replacing();
    columnGroup->SetTakesInput(!locked);
}

void OptionsModule::MoveByCode(int slot, int page) {
    auto index = static_cast<std::size_t>(slot);
    auto& scroll = optionsScrolls[index];
    if (!scroll) return;
    // Stops a demonstration spin, which animates under this same property name and would pull the
    // content away from the new page.
    if (scroll->content) ui::Tween::Kill(*scroll->content, "anchorY");
    // During a demonstration the page to restore is updated too, or FinishSimulation would undo
    // this move.
    if (simulatedFrom_[index] >= 0) simulatedFrom_[index] = page;
    // A picker that has not started yet starts there.
    scroll->startingPage = page;
    // The flag is up only around the call, so page changes raised inside it are ignored by
    // OnPickerPage.
    movingByCode_ = true;
    scroll->GoToPage(page, false);
    movingByCode_ = false;
}

// ---- the earlier guess

void OptionsModule::ResetScrolls() {
    OptionsHost* host = Host();
    auto event = host ? host->HostEvent() : nullptr;
    bool stored = event && event->PlayersAnswers && !event->PlayersAnswers->empty();
    // With no stored guess to return to, only the emphasis of the values is cleared; pages and
    // answers stay.
    if (!host || host->IsSimpleWinnerDraw() || !stored) {
        ResetUI();
        return;
    }
    for (int k = 0; k < SlotCount(); ++k) {
        auto index = static_cast<std::size_t>(k);
        int count = static_cast<int>(elementTexts_[index].size());
        if (count == 0) continue;
        const std::string old = ValueOf(oldAnswers[index]);
        // By key, never by translated text: two values may read alike.
        int found = old.empty() ? -1 : SearchForFinalRoundPage(k, old);
        // No earlier guess shows the last page; a guess no longer among the keys shows the first.
        int target = old.empty() ? count - 1 : std::max(found, 0);
        for (auto& text : elementTexts_[index])
            if (text) SetOptionUI(*text, false);
        // Back to the earlier guess: a value not among the keys is none.
        thisAnswers[index]->ValueKey = found >= 0 ? old : "";
        // A negative value is a page shown without being the earlier guess.
        int value = found >= 0 ? target : -1 - target;
        if (IsLive())
            StartRoutine("WaitToSetOption", WaitToSetOption(k, value));
        else
            SetOption(k, value);
    }
}

engine::Routine OptionsModule::WaitToSetOption(int whichScroll, int value) {
    co_await engine::Wait::EndOfFrame();
    SetOption(whichScroll, value);
}

void OptionsModule::SetOption(int whichScroll, int value) {
    bool picked = value >= 0;
    int page = picked ? value : -1 - value;
    MoveByCode(whichScroll, page);
    auto& texts = elementTexts_[static_cast<std::size_t>(whichScroll)];
    if (picked && page < static_cast<int>(texts.size()) && texts[static_cast<std::size_t>(page)])
        SetOptionUI(*texts[static_cast<std::size_t>(page)], true);
    // The restored answers may hold a decision, so the lock is applied again. Passing -1 twice
    // says that nothing was locked or moved before, which keeps the rule from resetting a picker.
    ApplyDecisionRule(-1, -1);
}

void OptionsModule::ResetUI() {
    for (auto& texts : elementTexts_)
        for (auto& text : texts)
            if (text) SetOptionUI(*text, false);
}

void OptionsModule::SetOptionUI(ui::Text& option, bool isSelected) const {
    // The theme's colours tint a white text.
    if (const auto& material = isSelected ? _selectionColor : _unselectedColor)
        option.SetSharedMaterial(material);
    option.color = ui::Color::White();
    if (auto* outline = option.GetComponent<ui::Outline>()) outline->SetEnabled(isSelected);
}

// ---- the demonstration

void OptionsModule::SimulateGuess() {
    if (IsSimulating()) return;
    hasSimulatedOnce = true;
    if (SlotCount() == 0) return;
    // The nearest group at or above the card takes no touches meanwhile.
    engine::Node* node = nullptr;
    // The search begins at the card when it is a live component, and otherwise at this module's
    // parent. If no group is found up to the root, the spin still runs but nothing is blocked.
    if (OptionsHost* host = Host(); host && hostIsComponent_)
        node = &hostComponent_->GetNode();
    else
        node = GetNode().Parent();
    for (; node; node = node->Parent()) {
        if (auto* found = node->GetComponent<ui::Group>()) {
            blockedGroup_ = Ref(found);
            // Both settings are saved before input is turned off, because the group may already
            // have been closed and must get back exactly what it had.
            blockedInteractable_ = found->interactable;
            blockedBlocksInput_ = found->blocksInput;
            found->SetTakesInput(false);
            break;
        }
    }
    simulating_ = true;
    SimulatePicker(0, kFirstSpinDelay);
    double length = kFirstSpinDelay + kSpinLength;
    // The second picker joins only if its goal has a name. It starts 0.1 seconds later, so the
    // whole lasts 0.37 + 0.85 = 1.22 seconds instead of 1.12.
    if (SlotCount() > 1 && !GoalOf(1).OptionNameKey.Raw().value_or("").empty()) {
        SimulatePicker(1, kSecondSpinDelay);
        length = kSecondSpinDelay + kSpinLength;
    }
    if (IsLive())
        StartRoutine("SimulateGuess", EndSimulation(length));
    else
        FinishSimulation();
}

void OptionsModule::SimulatePicker(int slot, double delay) {
    auto index = static_cast<std::size_t>(slot);
    auto& scroll = optionsScrolls[index];
    const auto& contentRect = slot == 0 ? leftScrollSnapContentRect : rightScrollSnapContentRect;
    if (!scroll || !contentRect || !scroll->content) return;
    ui::Rect& content = *contentRect;
    std::vector<ui::Rect*> pages;
    engine::Node& holder = scroll->content->GetNode();
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
        engine::Node& child = holder.Child(i);
        // Destroyed and inactive children are left out, so that the positions match the pages that
        // can be seen.
        if (child.Destroyed() || !child.ActiveSelf()) continue;
        if (auto* rect = ui::FindRect(child)) pages.push_back(rect);
    }
    // One page has nowhere to spin to. Leaving before simulatedFrom_ is set also means
    // FinishSimulation will not move this picker.
    if (pages.size() < 2) return;
    int from = std::clamp(scroll->CurrentPage(), 0, static_cast<int>(pages.size()) - 1);
    simulatedFrom_[index] = from;
    // Where the content stands to centre a page, from where it centres `from` now.
    float here = content.anchorOffset.y, fromCentre = PageCentreY(*pages[from]);
    // Shifts the content by the distance between the two page centres. With the content at 100,
    // the present page at -200 and the wanted one at -50, the result is 100 - 200 + 50 = -50; for
    // the present page it is simply `here`.
    auto at = [&](std::size_t page) { return here + fromCentre - PageCentreY(*pages[page]); };
    std::size_t last = pages.size() - 1;
    auto sequence = ui::MakeSequence();
    sequence.Target(content).Property("anchorY").Delay(delay);
    // Runs to the first page, the last and the middle, then settles where it began, so the spin
    // shows the range without changing the answer.
    sequence.Append(ui::Tweens::AnchorY(content, at(0), kSpinStep).Ease(ui::Ease::InOutSine))
        .Append(ui::Tweens::AnchorY(content, at(last), kSpinStep).Ease(ui::Ease::InOutSine))
        .Append(ui::Tweens::AnchorY(content, at(last / 2), kSpinStep).Ease(ui::Ease::InOutSine))
        .Append(ui::Tweens::AnchorY(content, here, kSpinSettle).Ease(ui::Ease::OutCubic));
}

engine::Routine OptionsModule::EndSimulation(double seconds) {
    co_await engine::Wait::Seconds(seconds);
    FinishSimulation();
}

void OptionsModule::FinishSimulation() {
    simulating_ = false;
    // Each picker shows again the page its answer holds.
    for (int k = 0; k < kSlots; ++k) {
        int from = simulatedFrom_[static_cast<std::size_t>(k)];
        if (from < 0) continue;
        if (!Destroyed()) MoveByCode(k, from);
        // Cleared after the move, so a second call finds nothing to restore. The group reference
        // below is reset for the same reason: a late EndSimulation must not put back old input
        // settings.
        simulatedFrom_[static_cast<std::size_t>(k)] = -1;
    }
    if (blockedGroup_) {
        blockedGroup_->interactable = blockedInteractable_;
        blockedGroup_->blocksInput = blockedBlocksInput_;
    }
    blockedGroup_.Reset();
}

void OptionsModule::OnDisabled() {
    // Never leave the card's input blocked behind an unfinished spin.
    if (IsSimulating()) FinishSimulation();
}

// The sizing scripts are not in this list, as the code works without them and tests them at each
// use.
void OptionsModule::RequiredReferences(engine::ReferenceCheck& check) const {
    check.Require("group", group);
    check.Require("optionsNamesText[0]", optionsNamesText[0]);
    check.Require("optionsNamesText[1]", optionsNamesText[1]);
    check.Require("optionsScrolls[0]", optionsScrolls[0]);
    check.Require("optionsScrolls[1]", optionsScrolls[1]);
    check.Require("elementScrollPrefab", static_cast<bool>(elementScrollPrefab));
    check.Require("leftScrollSnapContentRect", leftScrollSnapContentRect);
    check.Require("rightScrollSnapContentRect", rightScrollSnapContentRect);
    check.Require("leftOptionGroup", leftOptionGroup);
    check.Require("rightOptionGroup", rightOptionGroup);
}

}  // namespace Vornak
