#pragma once
// The general search, the followed tournaments, content by code and the
// profile update. Routines that build their request when they start.
#include <string>

#include "backend/entities/AuthenticationPackage.h"
#include "backend/entities/League.h"
#include "backend/entities/ProfileResponse.h"
#include "backend/gateway/ApiGateway.h"

namespace Vornak::Gateway {

class ProfileApiGateway : public ApiGateway {
public:
    // GET "/api/search/general-search/{text}", the text as one encoded segment.
    static engine::Routine GetSearchResults(std::string searchInput,
                                            Action<Json::Ptr<SearchResult>> OnSuccess,
                                            ErrorAction OnError);
    // GET "/api/dashboard/info/getFollowingTournaments"; the error callback comes first.
    static engine::Routine GetUserTournaments(
        ErrorAction error, Action<Json::List<Json::Ptr<Entities::UserTournament>>> userTournaments);
    // GET "/api/code/{code}", the code encoded.
    static engine::Routine GetContentFromCode(
        std::string name, Action<Json::Ptr<Entities::Abstraction::Content>> content,
        ErrorAction error);
    // PUT "/api/dashboard/info/update" {player, base64} (default settings).
    static engine::Routine PutProfileUpdate(
        ProfilePackage package, Action<Json::Ptr<Models::Profile::ProfileResponse>> OnSuccess,
        ErrorAction OnError);
};

}  // namespace Vornak::Gateway
