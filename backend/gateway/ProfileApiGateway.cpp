/*
 * Wraps the inherited Get and Put in coroutines: a method builds an inner request routine, moves
 * the callbacks into it and awaits it, so it ends only after that request has ended. Text supplied
 * by the caller passes through Segment before it enters a path.
 */
#include "backend/gateway/ProfileApiGateway.h"

namespace Vornak::Gateway {

engine::Routine ProfileApiGateway::GetSearchResults(std::string searchInput,
                                                    Action<Json::Ptr<SearchResult>> OnSuccess,
                                                    ErrorAction OnError) {
    engine::Routine request =
        Get<Json::Ptr<SearchResult>>("/api/search/general-search/" + Segment(searchInput),
                                     std::move(OnSuccess), std::move(OnError));
    // The inner routine is handed over to the await, so request must not be used after this line.
    co_await std::move(request);
}

engine::Routine ProfileApiGateway::GetUserTournaments(
    ErrorAction error, Action<Json::List<Json::Ptr<Entities::UserTournament>>> userTournaments) {
    // Get takes the success callback first, the reverse of this method's own parameter order, so
    // the two are swapped here.
    engine::Routine request = Get<Json::List<Json::Ptr<Entities::UserTournament>>>(
        "/api/dashboard/info/getFollowingTournaments", std::move(userTournaments),
        std::move(error));
    co_await std::move(request);
}

engine::Routine ProfileApiGateway::GetContentFromCode(
    std::string name, Action<Json::Ptr<Entities::Abstraction::Content>> content,
    ErrorAction error) {
    engine::Routine request = Get<Json::Ptr<Entities::Abstraction::Content>>(
        "/api/code/" + Segment(name), std::move(content), std::move(error));
    co_await std::move(request);
}

engine::Routine ProfileApiGateway::PutProfileUpdate(
    ProfilePackage package, Action<Json::Ptr<Models::Profile::ProfileResponse>> OnSuccess,
    ErrorAction OnError) {
    // The first template argument is the type written as the body, the second the type the reply
    // is read as.
    engine::Routine request = Put<ProfilePackage, Json::Ptr<Models::Profile::ProfileResponse>>(
        "/api/dashboard/info/update", package, std::move(OnSuccess), std::move(OnError));
    co_await std::move(request);
}

}  // namespace Vornak::Gateway
