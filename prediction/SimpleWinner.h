#pragma once
// The winner pick of an event card: the left contender, the right one or,
// when the goal allows it, a draw. It keeps the pick in its answer record
// (a contender's _id or the draw value), shows the earlier guess, plays a
// short demonstration on the first opening without one, and once the event
// has started shows the player's own guess with their option values.
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/entities/Answer.h"
#include "engine/ui/Color.h"
#include "prediction/MainPickModule.h"

namespace Vornak {

class SimpleWinner : public MainPickModule {
public:
    using Answer = Entities::Answers::SimpleWinnerAnswer;

    // Raised on every pick, before the button callbacks: whether it is the draw.
    std::function<void(bool isDraw)> SetIsDrawValue;

    // Both made empty with the module; the card replaces oldAnswer before setup.
    std::shared_ptr<Answer> thisAnswer = std::make_shared<Answer>();
    std::shared_ptr<Answer> oldAnswer = std::make_shared<Answer>();
    const std::shared_ptr<Answer>& GrabAnswer() const { return thisAnswer; }

    // Whether the draw button is shown; the card sets it before setup.
    bool hasDraw = true;
    Json::Text leftCompetitorID, rightCompetitorID;

    void SetupModuleNew(EventPtr eve) override;
    AnswerPtr GrabAnswerRecord() const override { return thisAnswer; }
    AnswerPtr OldAnswerRecord() const override { return oldAnswer; }
    void SetOldAnswerRecord(const AnswerPtr& answer) override;
    void DoTweens(float tweenTime) override;
    void SetInProgress(std::optional<std::string> leftOptionName,
                       std::optional<std::string> leftOptionValue,
                       std::optional<std::string> rightOptionName,
                       std::optional<std::string> rightOptionValue) override;
    void CheckImageLoaders() override;
    void ChangeMainEntryTime(EventPtr eve) override;

    // The view's three choice buttons: 0 left, 1 right, 2 draw. Ignored in
    // result mode.
    void SetChoice(int choice);
};

}  // namespace Vornak
