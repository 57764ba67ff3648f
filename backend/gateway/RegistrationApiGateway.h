#pragma once
// Sign-up (also a new guest), naming or registering a guest, and the
// competitors to choose from.
#include "backend/entities/AuthenticationPackage.h"
#include "backend/gateway/ApiGateway.h"

namespace Vornak::Gateway {

class RegistrationApiGateway : public ApiGateway {
public:
    // POST "/api/login/signup" with the RegistrationPackage.
    static engine::Routine PostRegistrationRequest(
        Api::Registration::RegistrationPackage loginPackage,
        Action<Json::Ptr<Entities::Dashboard>> dashboard, ErrorAction error);
    // POST "/api/dashboard/register" with the UpdatePlayerPackage.
    static engine::Routine PostUpdatePlayer(Api::Registration::UpdatePlayerPackage payload,
                                            Action<Json::Ptr<Entities::Dashboard>> dashboard,
                                            ErrorAction error);
    // GET "/api/selectableCompetitors".
    static engine::Routine GetSelectableCompetitors(
        Action<Json::List<Json::Ptr<Entities::Competitor>>> selectableCompetitors,
        ErrorAction error);
};

}  // namespace Vornak::Gateway
