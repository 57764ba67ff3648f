/*
 * Declares the one request for the energy history, whose entries arrive together as a list and not
 * in pages.
 */
#pragma once
// The energy history.
#include "backend/entities/EnergyReceiptItem.h"
#include "backend/gateway/ApiGateway.h"

namespace Vornak::Gateway {

class EnergyReceiptGateway : public ApiGateway {
public:
    // GET "/api/dashboard/energy/history".
    static engine::Routine GetEnergyReceipt(
        Action<Json::List<Json::Ptr<Entities::EnergyReceiptItem>>> action, ErrorAction Error);
};

}  // namespace Vornak::Gateway
