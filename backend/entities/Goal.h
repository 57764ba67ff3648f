#pragma once
// The prediction goals of an event.
#include <string>

#include "backend/entities/Constants.h"
#include "backend/entities/Enums.h"

namespace Vornak::Entities::Abstraction {

// The base of the goal family, chosen by GoalType.
struct Goal : MongoDB::Shared {
    VORNAK_JSON_FAMILY_ROOT(Goal);
    virtual ~Goal() = default;
    // _id: the goal's id, which answers repeat.
    bool IsMain = false;  // the event's main goal (winner, score or podium)
    Enums::GoalType GoalType = Enums::GoalType::SimpleWinner;

protected:
    Goal() = default;
    Goal(const Goal&) = default;
    Goal& operator=(const Goal&) = default;
};
VORNAK_JSON(Goal, MongoDB::Shared, IsMain, GoalType);
VORNAK_JSON_FAMILY(Goal);

}  // namespace Vornak::Entities::Abstraction

namespace Vornak::Entities::Goals {

struct SimpleWinnerGoal : Abstraction::Goal {
    SimpleWinnerGoal() { GoalType = Enums::GoalType::SimpleWinner; }
    bool HasDraw = false;
};
VORNAK_JSON(SimpleWinnerGoal, Abstraction::Goal, HasDraw);

struct IntegerWinnerGoal : Abstraction::Goal {
    IntegerWinnerGoal() { GoalType = Enums::GoalType::IntegerWinner; }
};
VORNAK_JSON(IntegerWinnerGoal, Abstraction::Goal);

struct OptionGoal : Abstraction::Goal {
    static constexpr std::string_view valueKeyPrefix = KeyPrefixes::OptionValue;

    OptionGoal() { GoalType = Enums::GoalType::Option; }
    PrefixedKey<KeyPrefixes::OptionName> OptionNameKey;
    List<Text> ValueKeys;  // raw keys of the option values, in picker order

    // "[Option_Value]" + ValueKeys[index], always prefixed. An index outside
    // the list (or a null element) gives the prefix alone.
    std::string ValueKeysGetter(int index) const;
};
VORNAK_JSON(OptionGoal, Abstraction::Goal, OptionNameKey, ValueKeys);

struct PodiumGoal : Abstraction::Goal {
    PodiumGoal() { GoalType = Enums::GoalType::Podium; }
    int PodiumSize = 0;
};
VORNAK_JSON(PodiumGoal, Abstraction::Goal, PodiumSize);

}  // namespace Vornak::Entities::Goals
