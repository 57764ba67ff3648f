#pragma once
// The crowd's votes on a question entry: totals, whole-number shares, the
// lookups of a row or an option by its id, and the default counts a card
// uses when the back end sent none. A row's TargetId names its option: the
// competitor's _id of a competitor target, the Identifier of a text target.
// Main thread (the names read the term dictionary).
#include <memory>
#include <string>
#include <vector>

#include "backend/entities/Answer.h"
#include "backend/entities/Entry.h"

namespace Vornak {

class QuestionOdds {
public:
    using EntryPtr = std::shared_ptr<Entities::Entries::QuestionEntry>;
    using TargetPtr = std::shared_ptr<Entities::Abstraction::Target>;
    using OddsPtr = std::shared_ptr<Entities::OddsV2>;

    explicit QuestionOdds(EntryPtr entry) : _entry(std::move(entry)) {}

    int GetTotalOptions() const;
    int GetTotalOdds() const;
    // Count × 100 / total, the remainder dropped; 0 when the total is below 1
    // or the option has no row.
    int GetPercentage(const std::string& targetID) const;
    OddsPtr GetOddsByID(const std::string& targetID) const;
    OddsPtr GetOddsByIndex(int index) const;
    // By the question's TargetsType.
    TargetPtr GetTargetByID(const std::string& targetID) const;
    std::string GetTargetURLByID(const std::string& targetID) const;

    // By the target's own kind; empty for other kinds (and for none).
    static std::string GetTargetURL(const TargetPtr& target);
    static std::string GetTargetName(const TargetPtr& target);
    static std::string GetTargetID(const TargetPtr& target);

    // One row per target in target order: 1 on the player's answer, 0 elsewhere.
    static std::vector<OddsPtr> GetDefaultOdds(const Entities::Entries::QuestionEntry& entry);
    static bool IsPlayerAnswer(const std::string& targetId,
                               const Entities::Answers::MultipleChoiceQuestionAnswer& answer);
    // PlayersAnswers[0].Answers[0] when it is a multiple-choice answer.
    static const Entities::Answers::MultipleChoiceQuestionAnswer* PlayerAnswer(
        const Entities::Entries::QuestionEntry& entry);

    const EntryPtr& Entry() const { return _entry; }

private:
    EntryPtr _entry;
};

}  // namespace Vornak
