#pragma once
// What an event card asks of the module of its main goal (winner or exact
// score): the card makes it from a template, hands it the earlier guess,
// sets it up with the event, keeps its answer record in the answers it sends,
// binds its callbacks and drives its open, close and in-progress changes.
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/entities/Answer.h"
#include "backend/entities/Entry.h"
#include "engine/Component.h"

namespace Vornak {

class MainPickModule : public engine::Component {
public:
    using EventPtr = std::shared_ptr<Entities::Entries::EventEntry>;
    using AnswerPtr = std::shared_ptr<Entities::Abstraction::Answer>;

    // ---- bound by the card
    // The pick changed; the argument is whether it counts for the main goal.
    std::function<void(bool isMainGoal)> CheckMainButton;
    // The pick equals the earlier guess again.
    std::function<void()> DisableMainButton;

    // Shows the event and the earlier guess (set before this call), and fills
    // the current answer's kind (and, for scores, the contender ids).
    virtual void SetupModuleNew(EventPtr eve) = 0;
    // The current answer record; the card keeps this very object in the
    // answers it sends, so later picks need no hand-over.
    virtual AnswerPtr GrabAnswerRecord() const = 0;
    // The earlier guess as the module compares picks with it.
    virtual AnswerPtr OldAnswerRecord() const = 0;
    // Replaces the earlier guess (before SetupModuleNew, or after a sent guess).
    virtual void SetOldAnswerRecord(const AnswerPtr& answer) = 0;
    // Opens or closes with the card, over the card's tween time (seconds).
    virtual void DoTweens(float tweenTime) = 0;
    // The result look once the event has started: option names and the
    // player's option values (absent when the event has no options).
    virtual void SetInProgress(std::optional<std::string> leftOptionName,
                               std::optional<std::string> leftOptionValue,
                               std::optional<std::string> rightOptionName,
                               std::optional<std::string> rightOptionValue) = 0;
    // Reloads a contender picture that has not shown yet.
    virtual void CheckImageLoaders() = 0;
    // The time line after the start moved.
    virtual void ChangeMainEntryTime(EventPtr eve) = 0;

    bool IsModuleOpen() const { return isOpen; }
    bool InResultMode() const { return resultMode; }

    bool isOpen = false;
    bool resultMode = false;
};

}  // namespace Vornak
