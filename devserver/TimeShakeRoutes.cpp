// The time shake's reports. The contest is timed from when this back end
// received the Start and End reports and belongs to the token's player: the
// dates and the player named in the body are the app's word and count for
// nothing.
#include <algorithm>
#include <chrono>

#include "backend/entities/ShakePackage.h"
#include "devserver/Routes.h"

namespace devserver {

namespace {

using E::Enums::ShakeTimeResponseStatus;
using E::Enums::ShakeTimeStatus;

Reply Answer(ShakeTimeResponseStatus status) {
    E::Packages::ShakeResponsePackage reply;
    reply.ShakeTimeResponseStatus = status;
    return Reply::Record(reply);
}

// A shake with a close date that has passed takes no more reports.
bool IsClosed(const E::Entries::ShakeEntry& shake) {
    return shake.CloseDate && shake.CloseDate->ToUniversalTime().Ticks() <=
                                  E::DateTime::UtcNow().ToUniversalTime().Ticks();
}

bool HasShaken(const E::Entries::ShakeEntry& shake, const E::Text& dashboardId) {
    return shake.DashboardIds && std::find(shake.DashboardIds->begin(), shake.DashboardIds->end(),
                                           dashboardId) != shake.DashboardIds->end();
}

// The measured time goes into the shake's ranking, and the shake counts as done.
void Record(E::Entries::ShakeEntry& shake, const Account& account, int milliseconds) {
    const E::Dashboard& dashboard = *account.dashboard;
    if (!shake.DashboardIds) shake.DashboardIds.emplace();
    shake.DashboardIds->push_back(dashboard._id);
    if (!shake.TimeRanking) shake.TimeRanking.emplace();
    auto row = std::make_shared<E::Entries::TimeRankingItem>();
    row->PlayerName = dashboard.Player ? dashboard.Player->Name : E::Text();
    row->DashboardId = dashboard._id;
    row->Time = milliseconds;
    shake.TimeRanking->push_back(row);
}

Reply TimeShakeReport(const httplib::Request& req, Account& account, const State& s) {
    const auto received = std::chrono::steady_clock::now();
    auto package = ReadBody<E::Packages::ShakePackage>(req, {"ShakeId", "ShakeTimePlayer"});
    if (!package) return BadBody(package.error());
    if (!package->ShakeTimePlayer)
        return Reply::Refused(400, "A time shake report needs ShakeTimePlayer");
    const std::string shakeId = package->ShakeId.value_or("");
    auto shake = FindEntry<E::Entries::ShakeEntry>(*account.dashboard, shakeId);
    if (!shake || shake->ShakeType != E::Enums::ShakeType::Time)
        return Reply::Refused(404, "Time shake not found");
    if (IsClosed(*shake)) {
        account.timeShakeStarts.erase(shakeId);
        return Answer(ShakeTimeResponseStatus::Expired);
    }
    if (HasShaken(*shake, account.dashboard->_id))
        return Reply::Refused(400, "Player has already shaken");

    auto start = account.timeShakeStarts.find(shakeId);
    switch (package->ShakeTimePlayer->ShakeTimeStatus) {
        case ShakeTimeStatus::Start:
            // A new start begins the contest again.
            account.timeShakeStarts[shakeId] = received;
            return Answer(ShakeTimeResponseStatus::Continue);
        case ShakeTimeStatus::Continuation:
            if (start == account.timeShakeStarts.end())
                return Reply::Refused(400, "No start report for this shake");
            return Answer(ShakeTimeResponseStatus::Continue);
        case ShakeTimeStatus::End:
            break;
    }
    if (start == account.timeShakeStarts.end())
        return Reply::Refused(400, "No start report for this shake");
    auto measured =
        std::chrono::duration_cast<std::chrono::milliseconds>(received - start->second).count();
    account.timeShakeStarts.erase(start);
    Record(*shake, account, static_cast<int>(std::min<long long>(measured, 0x7fffffff)));
    State::Touch(account);
    return Reply::Json(s.fixtures->Text("shake-end.json"));
}

}  // namespace

void AddTimeShakeRoutes(RouteContext& ctx) {
    On(ctx, Verb::Post, "/api/shakes", [](const httplib::Request& req, Account& a, State& s) {
        return TimeShakeReport(req, a, s);
    });
}

}  // namespace devserver
