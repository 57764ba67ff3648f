/*
 * Collects the result of a winner event side by side with its option values and turns it into one
 * report. Setup finds the goals by role, then picks and page changes write into answers kept per
 * side, and Entry puts those back into goal order. A plain reporter's entry is sent at once; a
 * verifier's first entry is stored, the popup reopens with the sides swapped, and the second entry
 * must agree before anything is sent. isConfirmingResult decides which contender and goal a side
 * stands for, so whatever reads a side goes through it. While a report is in flight, setup, picks,
 * page changes, sending and closing are ignored.
 */
#include "prediction/SimpleWinnerInputResultPopup.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "shell/core/Faces.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace ui = engine::ui;
using Entities::Abstraction::Answer;

namespace {

constexpr double kLookSeconds = 0.3, kSectionSeconds = 0.3, kLockSeconds = 0.2;
constexpr float kBehindAlpha = 0.4f, kLockedAlpha = 0.3f;

std::string ValueOf(const std::shared_ptr<Entities::Answers::OptionAnswer>& answer) {
    return answer && answer->ValueKey ? *answer->ValueKey : "";
}

std::shared_ptr<Entities::Answers::OptionAnswer> EmptyOption() {
    auto answer = std::make_shared<Entities::Answers::OptionAnswer>();
    answer->ValueKey = "";
    return answer;
}

// Both views are optional. Replacing lets a quick second pick take over from the running tween, so
// the two don't pull the same view in different directions.
void SideLook(ui::Rect* rect, ui::Group* group, float size, float alpha) {
    if (rect) ui::Tweens::Size(*rect, {size, size}, kLookSeconds).Replacing();
    if (group) ui::Tweens::Fade(*group, alpha, kLookSeconds).Replacing();
}

// Returns the first match and skips null keys. For keys "1" to "5", looking for "5" gives 4; a
// missing goal or key list gives -1, the same as a key that isn't found.
int IndexOf(const Entities::Goals::OptionGoal* goal, const std::string& key) {
    if (!goal || !goal->ValueKeys) return -1;
    const auto& keys = *goal->ValueKeys;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] && *keys[i] == key) return static_cast<int>(i);
    return -1;
}

}  // namespace

void SimpleWinnerInputResultPopup::OnCreated() {
    AttachDispatcher(GetRuntime().Dispatch());
    GetNode().SetActive(false);
}

void SimpleWinnerInputResultPopup::OnDestroyed() {
    DetachDispatcher();
}

int SimpleWinnerInputResultPopup::OptionGoalCount() const {
    return (thisOptionGoal1 ? 1 : 0) + (thisOptionGoal2 ? 1 : 0);
}

// Makes new answer objects instead of emptying the old ones, and drops the pick with them. The
// verifier's stored first entry is left alone, because this also runs between the two entries,
// when that one is still needed for the comparison.
void SimpleWinnerInputResultPopup::ClearEntry() {
    choice_ = -1;
    thisSimpleWinnerAnswer = std::make_shared<WinnerAnswer>();
    thisOptionAnswer1 = EmptyOption();
    thisOptionAnswer2 = EmptyOption();
}

void SimpleWinnerInputResultPopup::SetupSimpleWinnerInputResultPopup(
    EventPtr eve, TexturePtr leftImage, TexturePtr rightImage, std::shared_ptr<OptionGoal> opt1,
    std::shared_ptr<OptionGoal> opt2, bool hasDraw) {
    if (!eve) {
        engine::Log::Warning("The winner report popup was opened without an event.");
        return;
    }
    // Opening again now would replace the entry and the event under a report that is still being
    // sent.
    if (ReportInFlight()) return;
    ClearEntry();
    // A first entry left over from an earlier opening must not be compared with this event's
    // entry.
    currentSimpleWinnerAnswerValue.clear();
    currentOptionsAnswerValue1.clear();
    currentOptionsAnswerValue2.clear();
    localHasDraw = hasDraw;
    if (drawButtonGroup) drawButtonGroup->GetNode().SetActive(hasDraw);
    if (drawButtonText) drawButtonText->SetText(LanguageManager::GetTranslation("Draw"));
    // The option goals by role, from the event itself: the card's pickers may
    // hold an empty second goal.
    const auto roles = ResultReport::FindGoalRoles(*eve);
    auto optionAt = [&](std::size_t k) -> std::shared_ptr<OptionGoal> {
        if (k >= roles.options.size()) return nullptr;
        // The cast gives null when the goal at that index isn't an option goal; the popup then
        // treats that option as absent.
        return std::dynamic_pointer_cast<OptionGoal>((*eve->Goals)[roles.options[k]]);
    };
    thisOptionGoal1 = optionAt(0);
    thisOptionGoal2 = optionAt(1);
    if ((opt1 && opt1 != thisOptionGoal1) || (opt2 && opt2->_id && opt2 != thisOptionGoal2))
        engine::Log::Info("The winner report popup shows the event's own option goals.");
    // The event is moved away here, so the roles and option goals have to be read from it before
    // this call.
    BeginOpening(std::move(eve), std::move(leftImage), std::move(rightImage));
    EmptyPickers();
    // Set directly, without a tween, so the section starts in its place for no options whatever
    // the last closing left behind.
    if (buttonsSectionRectTransform) buttonsSectionRectTransform->anchorOffset.y = buttonsAloneY;
    if (optionSectionGroup) {
        optionSectionGroup->alpha = 0;
        optionSectionGroup->SetTakesInput(false);
    }
    // Present but clear until a winner is picked, so its pickers are laid out.
    if (optionsSection) optionsSection->SetActive(thisOptionGoal1 != nullptr);
    if (thisOptionGoal1) SetupOptionSection(thisOptionGoal1, thisOptionGoal2);
    TweenCompetitors(-1);
}

// The arguments are what each side shows, not goal order: the confirm entry passes the second goal
// as left. With a single option goal that makes left null, so the left picker is hidden and the
// right one shows the goal.
void SimpleWinnerInputResultPopup::SetupOptionSection(const std::shared_ptr<OptionGoal>& left,
                                                      const std::shared_ptr<OptionGoal>& right) {
    auto name = [](const std::shared_ptr<OptionGoal>& goal) {
        return goal ? LanguageManager::GetTranslation(goal->OptionNameKey()) : std::string();
    };
    if (leftOptionNameText) leftOptionNameText->SetText(name(left));
    if (rightOptionNameText) rightOptionNameText->SetText(name(right));
    if (leftOptionGroup) leftOptionGroup->GetNode().SetActive(left != nullptr);
    if (rightOptionGroup) rightOptionGroup->GetNode().SetActive(right != nullptr);
    Populate(leftOptionScrollSnap.Get(), leftSizeableScript.Get(), left.get(), leftScrollChildren);
    Populate(rightOptionScrollSnap.Get(), rightSizeableScript.Get(), right.get(),
             rightScrollChildren);
    // The decision rule may have left a picker dimmed and closed to input in the entry before, so
    // both start unlocked.
    LockPicker(0, false);
    LockPicker(1, false);
}

// Appends to the children list, so EmptyPickers has to run before a refill or the old elements
// would stay beside the new ones. Without a goal the picker is left untouched; its group has been
// hidden by SetupOptionSection.
void SimpleWinnerInputResultPopup::Populate(ui::PagedSnapView* picker,
                                            ScrollSizeableElements* styler, const OptionGoal* goal,
                                            std::vector<engine::Ref<engine::Node>>& children) {
    if (!picker || !goal) return;
    if (!elementScrollPrefab || !picker->content) {
        engine::Log::Warning("The winner report popup's picker has no element template.");
        return;
    }
    const int count = goal->ValueKeys ? static_cast<int>(goal->ValueKeys->size()) : 0;
    if (count == 0)
        engine::Log::Warning("Option goal " + goal->_id.value_or("") + " has no values to report.");
    std::vector<engine::Node*> elements;
    for (int i = 0; i < count; ++i) {
        engine::Node& element =
            engine::Instantiate(elementScrollPrefab, picker->content->GetNode());
        if (auto* text = element.FindInSubtree<ui::Text>(true))
            text->SetText(LanguageManager::GetTranslation(goal->ValueKeysGetter(i)));
        children.push_back(engine::Ref(element));
        elements.push_back(&element);
    }
    // Starts in the middle: 5 values open on page 2, the third value, and 4 values also on page 2.
    picker->startingPage = count / 2;
    picker->SetEnabled(true);
    if (styler) styler->SetupThisSizeable(elements);
    if (count > 0) {
        // The new values are placed before the picker is moved onto them.
        ui::UiSystem::Current().RunLayout();
        // The flag makes SetOptionValues ignore page changes raised by this jump. Otherwise the
        // starting page would be recorded as a value the reporter had chosen.
        placingPickers_ = true;
        picker->GoToPage(count / 2, false);
        placingPickers_ = false;
    }
}

// The references may already be empty, so each node is looked up before it is destroyed. The lists
// are cleared as well, ready for the next Populate.
void SimpleWinnerInputResultPopup::EmptyPickers() {
    for (auto* list : {&leftScrollChildren, &rightScrollChildren}) {
        for (auto& child : *list)
            if (engine::Node* node = child.Get()) node->Destroy();
        list->clear();
    }
}

const SimpleWinnerInputResultPopup::OptionGoal* SimpleWinnerInputResultPopup::GoalShownBy(
    int side) const {
    // In the first entry side 0 shows goal 1 and side 1 goal 2; in the confirm entry it is the
    // other way round. The result is null when the event lacks that goal.
    const bool first = (side == 0) != isConfirmingResult;
    return (first ? thisOptionGoal1 : thisOptionGoal2).get();
}

// Reads the picker's current page through the goal that side shows, so it follows the swap. A page
// outside the goal's values, as with an empty picker, yields no value rather than an out-of-range
// read.
std::string SimpleWinnerInputResultPopup::ValueAt(int side) const {
    const OptionGoal* goal = GoalShownBy(side);
    ui::PagedSnapView* picker = (side == 0 ? leftOptionScrollSnap : rightOptionScrollSnap).Get();
    if (!goal || !goal->ValueKeys || !picker) return "";
    const int page = picker->CurrentPage();
    if (page < 0 || page >= static_cast<int>(goal->ValueKeys->size())) return "";
    return (*goal->ValueKeys)[static_cast<std::size_t>(page)].value_or("");
}

void SimpleWinnerInputResultPopup::SetChoice(int choice) {
    if (!currentEvent || ReportInFlight()) return;
    if (choice < 0 || choice > 2 || (choice == 2 && !localHasDraw)) {
        engine::Log::Warning("The winner report popup has no choice " + std::to_string(choice));
        return;
    }
    // Kept as the side or draw that was pressed, while the answer holds the contender it stands
    // for. HasPicked relies on this number and not on the winner id.
    choice_ = choice;
    if (choice == 2)
        thisSimpleWinnerAnswer->WinnerId = "";
    else  // The confirm entry shows the event's second contender on the left.
        thisSimpleWinnerAnswer->WinnerId = ResultReport::CompetitorIdAt(
            *currentEvent, (choice == 1) != isConfirmingResult ? 1 : 0);
    // Looks go by side, so the pressed button grows in both entries and no swap is applied here.
    TweenCompetitors(choice);
    if (OptionGoalCount() > 0) {
        // A draw has no option values to wait for: the section fades out and sending is allowed
        // straight away.
        if (choice == 2) {
            if (buttonsSectionRectTransform)
                ui::Tweens::AnchorY(*buttonsSectionRectTransform, buttonsAloneY, kSectionSeconds)
                    .Replacing();
            ShowOptions(false);
            SetSendInteractable(true);
            return;
        }
        if (buttonsSectionRectTransform)
            ui::Tweens::AnchorY(*buttonsSectionRectTransform, buttonsWithOptionsY, kSectionSeconds)
                .Replacing();
        ShowOptions(true);
        // Each picker that shows a goal must have a recorded value first. The starting page
        // doesn't count, since it was set under placingPickers_; SetOptionValues allows sending
        // later, once the values are there.
        if ((GoalShownBy(0) && ValueOf(thisOptionAnswer1).empty()) ||
            (GoalShownBy(1) && ValueOf(thisOptionAnswer2).empty()))
            return;
    }
    SetSendInteractable(true);
}

void SimpleWinnerInputResultPopup::ShowOptions(bool shown) {
    ui::Group* group = optionSectionGroup.Get();
    if (shown && optionsSection) optionsSection->SetActive(true);
    if (!group) {
        if (!shown && optionsSection) optionsSection->SetActive(false);
        return;
    }
    // Input stays off during the fade and comes back only when a fade in completes, so a
    // half-visible picker can't be turned. After a fade out the node stays active but clear, which
    // keeps the pickers laid out.
    group->SetTakesInput(false);
    auto fade = ui::Tweens::Fade(*group, shown ? 1.f : 0.f, kSectionSeconds).Replacing();
    fade.OnComplete([g = engine::Ref(group), shown] {
        if (shown && g) g->SetTakesInput(true);
    });
}

void SimpleWinnerInputResultPopup::TweenCompetitors(int look) {
    ui::Rect *l = leftPictureRect.Get(), *r = rightPictureRect.Get();
    ui::Group *lg = leftContenderImageGroup.Get(), *rg = rightContenderImageGroup.Get();
    const float big = contenderBiggerImageSize, small = contenderSmallerImageSize,
                level = contenderImageSize;
    float drawAlpha = kBehindAlpha;
    switch (look) {
        case 0:
            SideLook(l, lg, big, 1);
            SideLook(r, rg, small, kBehindAlpha);
            break;
        case 1:
            SideLook(l, lg, small, kBehindAlpha);
            SideLook(r, rg, big, 1);
            break;
        case 2:
            SideLook(l, lg, level, kBehindAlpha);
            SideLook(r, rg, level, kBehindAlpha);
            drawAlpha = 1;
            break;
        // The neutral look, used with -1 when an entry opens or closes: both sides level and
        // everything at full strength.
        default:
            SideLook(l, lg, level, 1);
            SideLook(r, rg, level, 1);
            drawAlpha = 1;
    }
    if (drawButtonGroup) ui::Tweens::Fade(*drawButtonGroup, drawAlpha, kLookSeconds).Replacing();
}

// Input changes at once, while the dimming takes its 0.2 seconds.
void SimpleWinnerInputResultPopup::LockPicker(int side, bool locked) {
    ui::Group* group = (side == 0 ? leftOptionGroup : rightOptionGroup).Get();
    if (!group) return;
    ui::Tweens::Fade(*group, locked ? kLockedAlpha : 1.f, kLockSeconds).Replacing();
    group->SetTakesInput(!locked);
}

void SimpleWinnerInputResultPopup::MovePicker(int side, int page) {
    ui::PagedSnapView* picker = (side == 0 ? leftOptionScrollSnap : rightOptionScrollSnap).Get();
    if (!picker) return;
    // SetOptionValues is held off during the jump, so the new page's value is written into the
    // side's answer here by hand.
    placingPickers_ = true;
    picker->GoToPage(page, false);
    placingPickers_ = false;
    (side == 0 ? thisOptionAnswer1 : thisOptionAnswer2)->ValueKey = ValueAt(side);
}

// Here goal counts the event's option goals, 0 or 1, not the picker sides; the caller translates
// the side first.
int SimpleWinnerInputResultPopup::SearchForFinalRoundPage(int goal,
                                                          const std::string& finalRound) const {
    if (goal == 1) return IndexOf(thisOptionGoal2.get(), finalRound);
    if (goal == 0) return IndexOf(thisOptionGoal1.get(), finalRound);
    return -1;
}

void SimpleWinnerInputResultPopup::SetOptionValues() {
    // Moves made by Populate and MovePicker end here. Without that check MovePicker, called
    // further down, could lead back into this method.
    if (!currentEvent || ReportInFlight() || placingPickers_) return;
    auto fill = [&](int side, std::shared_ptr<OptionAnswer>& answer) {
        const OptionGoal* goal = GoalShownBy(side);
        // The two answers belong to sides, not goals: in the confirm entry thisOptionAnswer1
        // carries the second goal's id and value.
        answer->_id = goal ? goal->_id : Json::Text();
        answer->ValueKey = ValueAt(side);
    };
    fill(0, thisOptionAnswer1);
    fill(1, thisOptionAnswer2);
    // The decision rule: a fight decided by the judges went the full rounds.
    for (int side = 0; side < 2; ++side) {
        const int other = 1 - side;
        // The rule needs a second picker to act on, so with a single option goal a decision
        // changes nothing. When it applies, the side with the decision stays open so it can be
        // changed, and the other is locked.
        if (!ResultReport::IsDecision(ValueOf(side == 0 ? thisOptionAnswer1 : thisOptionAnswer2)) ||
            !GoalShownBy(other))
            continue;
        LockPicker(side, false);
        LockPicker(other, true);
        ui::PagedSnapView* picker =
            (other == 0 ? leftOptionScrollSnap : rightOptionScrollSnap).Get();
        // The number of pages serves as the last round's key: 5 pages give "5", which is page 4
        // when the keys run from "1" to "5". If no value has that key, the search gives -1 and the
        // picker is locked where it stands.
        const std::string finalRound = std::to_string(picker ? picker->PageCount() : 0);
        if (ValueAt(other) != finalRound) {
            // The goal the other picker shows: the first option goal on the
            // left of the first entry or on the right of the confirm entry.
            const int goal = (other == 0) != isConfirmingResult ? 0 : 1;
            const int page = SearchForFinalRoundPage(goal, finalRound);
            if (page >= 0) MovePicker(other, page);
        }
        break;
    }
    // Once the decision has been changed to something else, the picker it had locked opens again.
    if (!ResultReport::IsDecision(ValueOf(thisOptionAnswer1)) &&
        !ResultReport::IsDecision(ValueOf(thisOptionAnswer2))) {
        LockPicker(0, false);
        LockPicker(1, false);
    }
    // The counterpart of the check in SetChoice, since the winner may be picked before or after
    // the pickers are turned. A draw is left out because SetChoice has already allowed sending.
    if (HasPicked() && choice_ != 2 && (!GoalShownBy(0) || !ValueOf(thisOptionAnswer1).empty()) &&
        (!GoalShownBy(1) || !ValueOf(thisOptionAnswer2).empty()))
        SetSendInteractable(true);
}

ResultReport::WinnerEntry SimpleWinnerInputResultPopup::Entry() const {
    ResultReport::WinnerEntry entry;
    entry.winnerId = thisSimpleWinnerAnswer->WinnerId.value_or("");
    // Goal k is on side k in the first entry and on the other side in the confirm entry.
    for (int k = 0; k < 2; ++k) {
        // Undoes the swap: in the confirm entry goal 0 is read from side 1 and goal 1 from side 0.
        // Both of a verifier's entries thus end up in the same order and can be compared value by
        // value.
        const int side = isConfirmingResult ? 1 - k : k;
        entry.options[static_cast<std::size_t>(k)] =
            ValueOf(side == 0 ? thisOptionAnswer1 : thisOptionAnswer2);
    }
    return entry;
}

void SimpleWinnerInputResultPopup::SendSimpleWinnerResult() {
    if (!currentEvent || ReportInFlight()) return;
    if (!HasPicked()) {
        engine::Log::Warning("The winner report has no pick to send.");
        return;
    }
    // Has to be read before isConfirmingResult is changed below, because the flag decides which
    // side each goal is read from.
    const ResultReport::WinnerEntry entry = Entry();
    if (isConfirmingResult) {
        ResultReport::WinnerEntry first{currentSimpleWinnerAnswerValue,
                                        {currentOptionsAnswerValue1, currentOptionsAnswerValue2}};
        const auto verdict =
            ResultReport::CompareWinnerEntries(first, entry, OptionGoalCount() > 0);
        engine::Log::Info(verdict.logLine);
        if (!verdict.agree) {
            // The callback may run after the popup is gone, so it holds a reference and checks it
            // before closing. The report isn't sent.
            ShowConflict([self = engine::Ref(this)] {
                if (self) self->Close();
            });
            return;
        }
    } else if (isVerifier) {
        currentSimpleWinnerAnswerValue = entry.winnerId;
        currentOptionsAnswerValue1 = entry.options[0];
        currentOptionsAnswerValue2 = entry.options[1];
        // Set before the reopening, so that the pickers and picks of the second entry are already
        // read with the sides swapped.
        isConfirmingResult = true;
        CloseSwapAndOpen([this] {
            // The confirm entry starts empty: nothing of the first may pass as it.
            ClearEntry();
            if (buttonsSectionRectTransform)
                ui::Tweens::AnchorY(*buttonsSectionRectTransform, buttonsAloneY, kSectionSeconds)
                    .Replacing();
            ShowOptions(false);
            TweenCompetitors(-1);
            EmptyPickers();
            if (OptionGoalCount() > 0) SetupOptionSection(thisOptionGoal2, thisOptionGoal1);
        });
        return;
    }
    const auto roles = ResultReport::FindGoalRoles(*currentEvent);
    const auto& goals = *currentEvent->Goals;
    // There are at least three slots, more if the event has more goals: 2 goals give 3 slots, 5
    // give 5. A slot without a matching answer stays null.
    std::vector<std::shared_ptr<Answer>> slots(std::max<std::size_t>(3, goals.size()));
    auto winner = std::make_shared<WinnerAnswer>();
    winner->WinnerId = entry.winnerId;
    if (roles.main) {
        winner->_id = goals[*roles.main]->_id;
        slots[*roles.main] = winner;
    } else {
        // Without a main goal the winner still goes into the first slot, but carries no goal id.
        slots[0] = winner;
    }
    for (std::size_t k = 0; k < roles.options.size(); ++k) {
        auto option = std::make_shared<OptionAnswer>();
        option->_id = goals[roles.options[k]]->_id;
        option->ValueKey = entry.options[k];
        slots[roles.options[k]] = option;
    }
    SendReport(ResultReport::NewReport(Faces::Game().HeldDashboard().get(), *currentEvent,
                                       std::move(slots)),
               [self = engine::Ref(this)] {
                   if (self) self->Close();
               });
}

void SimpleWinnerInputResultPopup::CloseSimpleWinnerInputResultPopup() {
    if (ReportInFlight()) return;
    // The entry is dropped before the closing starts, so a late press on send finds no pick and is
    // refused.
    ClearEntry();
    currentSimpleWinnerAnswerValue.clear();
    currentOptionsAnswerValue1.clear();
    currentOptionsAnswerValue2.clear();
    BeginClosing([this] {
        if (buttonsSectionRectTransform) buttonsSectionRectTransform->anchorOffset.y = 0;
        if (optionSectionGroup) optionSectionGroup->SetTakesInput(false);
        if (optionsSection) optionsSection->SetActive(false);
        TweenCompetitors(-1);
        EmptyPickers();
    });
}

}  // namespace Vornak
