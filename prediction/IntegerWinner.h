#pragma once
// The exact-score pick of an event card: two number pickers whose page is
// each side's score, the earlier guess's badge, the ahead, behind and level
// looks, a short demonstration on the first opening without an earlier
// guess, and once the event has started the player's own score.
// Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "backend/entities/Answer.h"
#include "prediction/MainPickModule.h"

namespace Vornak {

class IntegerWinner : public MainPickModule {
public:
    using Answer = Entities::Answers::IntegerWinnerAnswer;

    static constexpr const char* AlreadyOpenedEventKey = "AlreadyOpenedEvent";

    // Both made empty (scores 0) with the module; the card replaces oldAnswer
    // before setup.
    std::shared_ptr<Answer> thisAnswer = std::make_shared<Answer>();
    std::shared_ptr<Answer> oldAnswer = std::make_shared<Answer>();
    const std::shared_ptr<Answer>& GrabAnswer() const { return thisAnswer; }

    void SetupModuleNew(EventPtr eve) override;
    AnswerPtr GrabAnswerRecord() const override { return thisAnswer; }
    AnswerPtr OldAnswerRecord() const override { return oldAnswer; }
    void SetOldAnswerRecord(const AnswerPtr& answer) override;
    void DoTweens(float tweenTime) override;
    // The four texts are not read.
    void SetInProgress(std::optional<std::string>, std::optional<std::string>,
                       std::optional<std::string>, std::optional<std::string>) override;
    void CheckImageLoaders() override;
    void ChangeMainEntryTime(EventPtr eve) override;

    // Bound to both pickers' page changes. Ignored in result mode.
    void SetChoice();
};

}  // namespace Vornak
