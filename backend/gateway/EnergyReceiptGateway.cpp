/*
 * Fetches the energy history as a typed list of receipt items and passes failures to the caller's
 * error callback.
 */
#include "backend/gateway/EnergyReceiptGateway.h"

namespace Vornak::Gateway {

engine::Routine EnergyReceiptGateway::GetEnergyReceipt(
    Action<Json::List<Json::Ptr<Entities::EnergyReceiptItem>>> action, ErrorAction Error) {
    return Get<Json::List<Json::Ptr<Entities::EnergyReceiptItem>>>(
        "/api/dashboard/energy/history", std::move(action), std::move(Error));
}

}  // namespace Vornak::Gateway
