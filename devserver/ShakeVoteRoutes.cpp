#include "devserver/ShakeVoteRoutes.h"

#include <algorithm>

#include "backend/entities/ShakePackage.h"

namespace devserver {

namespace {

bool Offers(const E::Abstraction::Question& question, const std::string& id) {
    if (!question.Targets || id.empty()) return false;
    return std::any_of(question.Targets->begin(), question.Targets->end(), [&](const auto& t) {
        if (auto text = std::dynamic_pointer_cast<E::Targets::TextTarget>(t))
            return text->Identifier == id;
        if (auto who = std::dynamic_pointer_cast<E::Targets::CompetitorTarget>(t))
            return who->Competitor && who->Competitor->_id == id;
        return false;
    });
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
    const std::string target = vote ? vote->TargetIdentifier.value_or("") : "";
    if (!shake.Question || !Offers(*shake.Question, target))
        return Reply::Refused(400, "The shake offers no such option");
    if (shake.CloseDate && *shake.CloseDate <= DateTime::UtcNow())
        return Reply::Refused(400, "Voting has closed");
    if (!shake.DashboardIds) shake.DashboardIds.emplace();
    for (const auto& id : *shake.DashboardIds)
        if (id == account.dashboard->_id) return Reply::Refused(400, "Player has already shaken");
    shake.DashboardIds->push_back(account.dashboard->_id);
    shake.Answers = std::vector<E::Ptr<E::Answers::MultipleChoiceQuestionAnswer>>{vote};
    ++s.voteShakeCounts[shake._id.value_or("")][target];
    State::Touch(account);
    return Reply::Text("OK");
}

}  // namespace devserver
