#pragma once
// The option pickers of an event card: one vertical picker per option goal
// that is not the main goal (two at most), one answer per picker, and the
// decision rule: while one picker's value is "decision", the other is locked
// on its final round. A picker the player has not moved sends an empty value
// and shows no value as picked. Main thread only.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/entities/Answer.h"
#include "backend/entities/Entry.h"
#include "backend/entities/Goal.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/ui/Group.h"
#include "engine/ui/Material.h"
#include "engine/ui/PagedSnapView.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "shell/ui/ScrollSizeableElements.h"

namespace Vornak {

// What the pickers read of the card that hosts them.
class OptionsHost {
public:
    virtual ~OptionsHost() = default;
    // The winner pick is the draw (options do not apply then).
    virtual bool IsSimpleWinnerDraw() const = 0;
    // The event the card shows, for the player's earlier guess.
    virtual std::shared_ptr<Entities::Entries::EventEntry> HostEvent() const = 0;
};

class OptionsModule;

// On each value of a picker: a tap on the value already centred chooses it
// (the picker reports only a page other than the one it reported last, and it
// takes its starting page without a report); any other tap is the picker's.
class OptionValueTap : public engine::Component, public engine::ui::PointerClickHandler {
public:
    engine::Ref<OptionsModule> module;
    int slot = 0, index = 0;
    void OnPointerClick(const engine::ui::PointerEvent& e) override;
};

class OptionsModule : public engine::Component {
public:
    using Answer = Entities::Answers::OptionAnswer;
    using Goal = Entities::Goals::OptionGoal;

    static constexpr const char* GoalTypeDecision = "decision";
    static constexpr int kSlots = 2;

    // ---- bound by the card
    std::function<void(bool isMainGoal)> CheckMainButton;
    std::function<void()> DisableMainButton;

    // Slot 0 for the first option goal, slot 1 for the second. The card keeps
    // each thisAnswers object in the answers it sends and replaces oldAnswers
    // with the earlier guess.
    std::array<std::shared_ptr<Answer>, kSlots> thisAnswers{EmptyAnswer(), EmptyAnswer()};
    std::array<std::shared_ptr<Answer>, kSlots> oldAnswers{EmptyAnswer(), EmptyAnswer()};
    std::shared_ptr<Goal> thisOptionGoal1 = std::make_shared<Goal>();
    std::shared_ptr<Goal> thisOptionGoal2 = std::make_shared<Goal>();
    // The next free slot.
    int iterator = 0;
    bool hasSimulatedOnce = false;

    // ---- set in the template
    // The group the card dims while the draw is picked.
    engine::Ref<engine::ui::Group> group;
    // Per slot: the option's name, its picker and the picker's emphasis.
    std::array<engine::Ref<engine::ui::Text>, kSlots> optionsNamesText;
    std::array<engine::Ref<engine::ui::PagedSnapView>, kSlots> optionsScrolls;
    std::array<engine::Ref<ScrollSizeableElements>, kSlots> sizeableScrollScripts;
    // One picker element: a text (with an outline, off until picked).
    engine::Template elementScrollPrefab;
    engine::Ref<engine::ui::Rect> leftScrollSnapContentRect, rightScrollSnapContentRect;
    // Each column's input group; the second column is hidden with one option goal.
    engine::Ref<engine::ui::Group> leftOptionGroup, rightOptionGroup;
    // The theme colours of a picked and an unpicked value.
    std::shared_ptr<engine::ui::Material> _selectionColor, _unselectedColor;

    // The alpha of a locked (or dimmed) picker, and how long it fades.
    static constexpr float kLockedAlpha = 0.3f;
    static constexpr double kLockFadeSeconds = 0.2;

    // Sets up the next free picker for `opt`. A third goal is logged and
    // ignored (false).
    virtual bool SetupOptionsNew(std::shared_ptr<Goal> opt, OptionsHost& card);
    // With an earlier guess and no draw pick, each picker goes back to its
    // earlier value (or its last value when it has none); otherwise ResetUI.
    virtual void ResetScrolls();
    // Every value of both pickers unmarked.
    virtual void ResetUI();
    // The one-time demonstration spin.
    virtual void SimulateGuess();
    // Bound to both pickers' page changes. Each picker's listener first notes
    // that its slot changed; SetValues takes the value of those slots only, so
    // a picker the player never moved keeps its empty value.
    void SetValues();

    // The index of `roundValue` among the keys of the second (goal 1) or the
    // first (goal 0) option goal; -1 when absent or for another goal.
    int SearchForFinalRoundPage(int goal, const std::string& roundValue) const;
    // Picked: the selection colour and the outline; unpicked: neither.
    void SetOptionUI(engine::ui::Text& option, bool isSelected) const;
    // The slots set up so far (at most two).
    int SlotCount() const;
    // A tap on value `index` of picker `slot`.
    void OnValueTapped(int slot, int index, const engine::ui::PointerEvent& e);
    // The demonstration is running (the card's input is blocked).
    bool IsSimulating() const { return static_cast<bool>(blockedGroup_) || simulating_; }

protected:
    void OnDisabled() override;
    void RequiredReferences(engine::ReferenceCheck& check) const override;

private:
    static std::shared_ptr<Answer> EmptyAnswer() {
        auto answer = std::make_shared<Answer>();
        answer->ValueKey = "";
        return answer;
    }

    void PopulateScrollNew(int slot, engine::ui::PagedSnapView& scroll,
                           ScrollSizeableElements* sizeableScript, const Goal& opGoal);
    engine::Routine DelayToReset();
    engine::Routine WaitToSetOption(int whichScroll, int value);
    // Picker `whichScroll` to page `value`, marked as the earlier guess; a
    // negative value is page -1 - value, unmarked.
    void SetOption(int whichScroll, int value);
    engine::Routine EndSimulation(double seconds);

    void OnPickerPage(int slot);
    const Goal& GoalOf(int slot) const;
    std::string KeyAt(int slot, int page) const;
    // The decision rule over the current answers; `wasLocked` is the slot the
    // rule held before this change (-1 for none), `moved` the slot the player moved.
    void ApplyDecisionRule(int wasLocked, int moved);
    // The slot the rule locks for these answers, or -1.
    int LockedSlot() const;
    void SetLocked(int slot, bool locked);
    // Moves a picker by code: its page report is not the player's choice.
    void MoveByCode(int slot, int page);
    void SimulatePicker(int slot, double delay);
    void FinishSimulation();
    OptionsHost* Host() const;

    OptionsHost* host_ = nullptr;
    engine::Ref<engine::Component> hostComponent_;
    bool hostIsComponent_ = false;
    std::array<std::vector<engine::Ref<engine::ui::Text>>, kSlots> elementTexts_;
    std::array<bool, kSlots> changed_{};
    bool movingByCode_ = false;
    // The demonstration: the blocked group and how it was, each picker's page.
    engine::Ref<engine::ui::Group> blockedGroup_;
    bool blockedInteractable_ = true, blockedBlocksInput_ = true;
    bool simulating_ = false;
    std::array<int, kSlots> simulatedFrom_{-1, -1};
};

}  // namespace Vornak
