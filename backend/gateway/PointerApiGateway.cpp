/*
 * Joins the configured pointer base, the name and ".json" into one address and passes it to
 * GetAddress. A nameVersion of "v1" ends the address in "/v1.json".
 */
#include "backend/gateway/PointerApiGateway.h"

#include "backend/gateway/ConnectConfig.h"

namespace Vornak::Gateway {

engine::Routine PointerApiGateway::GetPointer(std::string nameVersion,
                                              Action<Json::Ptr<Entities::Version>> version,
                                              ErrorAction error) {
    return GetAddress<Json::Ptr<Entities::Version>>(
        Connect::ConnectConfig::UrlPointer() + "/" + nameVersion + ".json", std::move(version),
        std::move(error));
}

}  // namespace Vornak::Gateway
