/*
 * Tallies the votes on vote shakes and turns the tallies into rankings once voting has closed.
 * VoteShakeSuccess stores a valid vote in the player's own copy of the shake and adds it to a
 * count in State, keyed by shake id and option identifier. CarryVoteRankings reads that shared
 * count for whichever player it is given, voter or not. Both take State without locking, so the
 * caller must hold the world's lock.
 */
#include "devserver/ShakeVoteRoutes.h"

#include <algorithm>

#include "backend/entities/ShakePackage.h"

namespace devserver {

namespace {

// What a vote for the option sends: a text option's Identifier, a competitor's _id.
std::string IdentifierOf(const E::Ptr<E::Abstraction::Target>& t) {
    if (auto text = std::dynamic_pointer_cast<E::Targets::TextTarget>(t))
        return text->Identifier.value_or("");
    if (auto who = std::dynamic_pointer_cast<E::Targets::CompetitorTarget>(t))
        return who->Competitor ? who->Competitor->_id.value_or("") : "";
    return "";
}

// An empty id is refused first: a target without an identifier also yields "", and the two would
// match.
bool Offers(const E::Abstraction::Question& question, const std::string& id) {
    if (!question.Targets || id.empty()) return false;
    return std::any_of(question.Targets->begin(), question.Targets->end(),
                       [&](const auto& t) { return IdentifierOf(t) == id; });
}

}  // namespace

Reply VoteShakeSuccess(const E::Packages::ShakePackage& package, Account& account, State& s,
                       E::Entries::ShakeEntry& shake) {
    const auto& votes = package.ShakeQuestionAnswers;
    if (!votes || !votes->Answers || votes->Answers->size() != 1)
        return Reply::Refused(400, "A vote shake takes one answer");
    if (votes->DashboardId != account.dashboard->_id)
        return Reply::Refused(403, "Player can not vote for another dashboard");
    auto vote = std::dynamic_pointer_cast<E::Answers::MultipleChoiceQuestionAnswer>(
        votes->Answers->front());
    // An answer of another type casts to null and becomes "", which Offers then refuses.
    const std::string target = vote ? vote->TargetIdentifier.value_or("") : "";
    if (!shake.Question || !Offers(*shake.Question, target))
        return Reply::Refused(400, "The shake offers no such option");
    if (shake.CloseDate && *shake.CloseDate <= DateTime::UtcNow())
        return Reply::Refused(400, "Voting has closed");
    if (!shake.DashboardIds) shake.DashboardIds.emplace();
    for (const auto& id : *shake.DashboardIds)
        if (id == account.dashboard->_id) return Reply::Refused(400, "Player has already shaken");
    // This list is what the check above reads, so adding the id is what stops a second vote.
    shake.DashboardIds->push_back(account.dashboard->_id);
    shake.Answers = std::vector<E::Ptr<E::Answers::MultipleChoiceQuestionAnswer>>{vote};
    // Missing keys start at zero, so the first vote makes the count 1.
    ++s.voteShakeCounts[shake._id.value_or("")][target];
    State::Touch(account);
    return Reply::Text("OK");
}

void CarryVoteRankings(const State& s, Account& account) {
    if (!account.dashboard || !account.dashboard->Entries || s.voteRankingsHeld) return;
    const auto now = DateTime::UtcNow();
    for (const auto& entry : *account.dashboard->Entries) {
        auto shake = std::dynamic_pointer_cast<E::Entries::ShakeEntry>(entry);
        // A ranking already present is kept, so each copy is filled once.
        if (!shake || shake->ShakeType != E::Enums::ShakeType::Question || shake->VoteShakeRanking)
            continue;
        // A close date equal to now counts as closed, just as it does for a vote, so no vote can
        // follow the ranking.
        if (!shake->CloseDate || *shake->CloseDate > now || !shake->Question ||
            !shake->Question->Targets)
            continue;
        auto counts = s.voteShakeCounts.find(shake->_id.value_or(""));
        shake->VoteShakeRanking.emplace();
        for (const auto& target : *shake->Question->Targets) {
            auto row = std::make_shared<E::Entries::VoteShakeRankingItem>();
            row->TargetIdentifier = IdentifierOf(target);
            if (counts != s.voteShakeCounts.end()) {
                auto count = counts->second.find(*row->TargetIdentifier);
                // With options A, B and C and votes A 2 and C 1, the rows read 2, 0 and 1.
                row->Count = count == counts->second.end() ? 0 : count->second;
            }
            shake->VoteShakeRanking->push_back(row);
        }
    }
}

}  // namespace devserver
