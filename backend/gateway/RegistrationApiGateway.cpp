/*
 * Passes two POSTs and one GET straight to the base class and returns their routines, with no
 * coroutine of its own. Both POSTs name the body type and the reply type and deliver a Dashboard,
 * so signing up and updating a player can share one success handler. The packages go out as the
 * caller filled them in; no field is checked here.
 */
#include "backend/gateway/RegistrationApiGateway.h"

namespace Vornak::Gateway {

engine::Routine RegistrationApiGateway::PostRegistrationRequest(
    Api::Registration::RegistrationPackage loginPackage,
    Action<Json::Ptr<Entities::Dashboard>> dashboard, ErrorAction error) {
    return Post<Api::Registration::RegistrationPackage, Json::Ptr<Entities::Dashboard>>(
        "/api/login/signup", loginPackage, std::move(dashboard), std::move(error));
}

engine::Routine RegistrationApiGateway::PostUpdatePlayer(
    Api::Registration::UpdatePlayerPackage payload,
    Action<Json::Ptr<Entities::Dashboard>> dashboard, ErrorAction error) {
    return Post<Api::Registration::UpdatePlayerPackage, Json::Ptr<Entities::Dashboard>>(
        "/api/dashboard/register", payload, std::move(dashboard), std::move(error));
}

engine::Routine RegistrationApiGateway::GetSelectableCompetitors(
    Action<Json::List<Json::Ptr<Entities::Competitor>>> selectableCompetitors, ErrorAction error) {
    return Get<Json::List<Json::Ptr<Entities::Competitor>>>(
        "/api/selectableCompetitors", std::move(selectableCompetitors), std::move(error));
}

}  // namespace Vornak::Gateway
