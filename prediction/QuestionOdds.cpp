/*
 * Turns a question entry's vote rows into totals and whole-number shares, and resolves option ids
 * to targets, names and pictures. A share is worked out on request by adding up the rows, finding
 * the one with the id and dividing; nothing is cached, so a change in the entry shows on the next
 * call. The lookups take a missing entry, list or row and answer with 0, null or an empty string.
 * The default rows need no instance: they come from the question's targets and the player's first
 * answer.
 */
#include "prediction/QuestionOdds.h"

#include "shell/services/LanguageManager.h"

namespace Vornak {

using Entities::Answers::MultipleChoiceQuestionAnswer;
using Entities::Entries::QuestionEntry;
using Entities::Enums::TargetType;
using Entities::Targets::CompetitorTarget;
using Entities::Targets::TextTarget;

// Null rows are counted too, which makes this the exact upper bound for GetOddsByIndex.
int QuestionOdds::GetTotalOptions() const {
    return _entry && _entry->QuestionEntryOdds ? static_cast<int>(_entry->QuestionEntryOdds->size())
                                               : 0;
}

int QuestionOdds::GetTotalOdds() const {
    if (!_entry || !_entry->QuestionEntryOdds) return 0;
    // The 64-bit sum keeps the additions themselves from overflowing; null rows add nothing.
    long long total = 0;
    for (const auto& row : *_entry->QuestionEntryOdds)
        if (row) total += row->Count;
    return static_cast<int>(total);
}

int QuestionOdds::GetPercentage(const std::string& targetID) const {
    const int total = GetTotalOdds();
    if (total < 1) return 0;
    OddsPtr row = GetOddsByID(targetID);
    if (!row) return 0;
    // Widened before multiplying, since a count of 30,000,000 times 100 does not fit in 32 bits.
    // Counts of 1, 1 and 1 give 33 each, so the shares need not add up to 100.
    return static_cast<int>(static_cast<long long>(row->Count) * 100 / total);
}

QuestionOdds::OddsPtr QuestionOdds::GetOddsByID(const std::string& targetID) const {
    // An empty id is refused even if a row carries one, so callers can use this lookup as the test
    // for a usable id. Among rows with the same id the first wins.
    if (targetID.empty() || !_entry || !_entry->QuestionEntryOdds) return nullptr;
    for (const auto& row : *_entry->QuestionEntryOdds)
        if (row && row->TargetId == targetID) return row;
    return nullptr;
}

QuestionOdds::OddsPtr QuestionOdds::GetOddsByIndex(int index) const {
    // The range check also covers a missing entry or list, because the number of options is then
    // 0. The row returned may itself be null.
    if (index < 0 || index >= GetTotalOptions()) return nullptr;
    return (*_entry->QuestionEntryOdds)[index];
}

QuestionOdds::TargetPtr QuestionOdds::GetTargetByID(const std::string& targetID) const {
    if (!_entry || !_entry->Question || !_entry->Question->Targets) return nullptr;
    const TargetType kind = _entry->Question->TargetsType;
    // The question's declared kind decides which field is compared; a null target, or one of
    // another class, fails the cast and is passed over.
    for (const auto& target : *_entry->Question->Targets) {
        if (kind == TargetType::Competitor) {
            auto competitor = std::dynamic_pointer_cast<CompetitorTarget>(target);
            if (competitor && competitor->Competitor && competitor->Competitor->_id == targetID)
                return target;
        } else if (kind == TargetType::Text) {
            auto text = std::dynamic_pointer_cast<TextTarget>(target);
            if (text && text->Identifier == targetID) return target;
        }
    }
    return nullptr;
}

std::string QuestionOdds::GetTargetURLByID(const std::string& targetID) const {
    return GetTargetURL(GetTargetByID(targetID));
}

std::string QuestionOdds::GetTargetURL(const TargetPtr& target) {
    if (auto competitor = std::dynamic_pointer_cast<CompetitorTarget>(target))
        return competitor->Competitor ? competitor->Competitor->IconUrl.value_or("") : "";
    if (auto text = std::dynamic_pointer_cast<TextTarget>(target))
        return text->ImageUrl.value_or("");
    return "";
}

std::string QuestionOdds::GetTargetName(const TargetPtr& target) {
    if (auto competitor = std::dynamic_pointer_cast<CompetitorTarget>(target))
        return competitor->Competitor
                   ? LanguageManager::GetTranslation(competitor->Competitor->Name.value_or(""))
                   : "";
    if (auto text = std::dynamic_pointer_cast<TextTarget>(target))
        return LanguageManager::GetTranslation(text->NameKey());
    return "";
}

std::string QuestionOdds::GetTargetID(const TargetPtr& target) {
    if (auto competitor = std::dynamic_pointer_cast<CompetitorTarget>(target))
        return competitor->Competitor ? competitor->Competitor->_id.value_or("") : "";
    if (auto text = std::dynamic_pointer_cast<TextTarget>(target))
        return text->Identifier.value_or("");
    return "";
}

// The result points into the entry, so it is valid only while the entry keeps that answer.
const MultipleChoiceQuestionAnswer* QuestionOdds::PlayerAnswer(const QuestionEntry& entry) {
    if (!entry.PlayersAnswers || entry.PlayersAnswers->empty()) return nullptr;
    const auto& first = entry.PlayersAnswers->front();
    if (!first || !first->Answers || first->Answers->empty()) return nullptr;
    return dynamic_cast<const MultipleChoiceQuestionAnswer*>(first->Answers->front().get());
}

std::vector<QuestionOdds::OddsPtr> QuestionOdds::GetDefaultOdds(const QuestionEntry& entry) {
    std::vector<OddsPtr> rows;
    if (!entry.Question || !entry.Question->Targets) return rows;
    const MultipleChoiceQuestionAnswer* answer = PlayerAnswer(entry);
    for (const auto& target : *entry.Question->Targets) {
        auto row = std::make_shared<Entities::OddsV2>();
        row->TargetId = GetTargetID(target);
        row->TargetType = entry.Question->TargetsType;
        // TargetId was set just above, so reading it is valid even when the id is empty. With
        // three options and the player's on the second, the counts are 0, 1, 0 and the shares 0,
        // 100, 0.
        row->Count = answer && IsPlayerAnswer(*row->TargetId, *answer) ? 1 : 0;
        rows.push_back(row);
    }
    return rows;
}

bool QuestionOdds::IsPlayerAnswer(const std::string& targetId,
                                  const MultipleChoiceQuestionAnswer& answer) {
    return answer.TargetIdentifier == targetId;
}

}  // namespace Vornak
