#pragma once
// The option pickers of an event card: one vertical picker per option goal
// that is not the main goal (two at most), one answer per picker, and the
// decision rule: while one picker's value is "decision", the other is locked
// on its final round. A picker the player has not moved sends an empty value
// and shows no value as picked. Main thread only.
#include <array>
#include <functional>
#include <memory>

#include "backend/entities/Answer.h"
#include "backend/entities/Entry.h"
#include "backend/entities/Goal.h"
#include "engine/Component.h"
#include "engine/ui/Group.h"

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
    std::array<std::shared_ptr<Answer>, kSlots> thisAnswers{std::make_shared<Answer>(),
                                                            std::make_shared<Answer>()};
    std::array<std::shared_ptr<Answer>, kSlots> oldAnswers{std::make_shared<Answer>(),
                                                           std::make_shared<Answer>()};
    std::shared_ptr<Goal> thisOptionGoal1 = std::make_shared<Goal>();
    std::shared_ptr<Goal> thisOptionGoal2 = std::make_shared<Goal>();
    // The next free slot.
    int iterator = 0;
    bool hasSimulatedOnce = false;

    // The group the card dims while the draw is picked (set in the template).
    engine::Ref<engine::ui::Group> group;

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
    // Bound to both pickers' page changes.
    void SetValues();
};

}  // namespace Vornak
