#include "backend/gateway/PointerApiGateway.h"

#include "backend/gateway/ConnectConfig.h"
#include "backend/support/Redact.h"
#include "engine/Log.h"

namespace Vornak::Gateway {

engine::Routine PointerApiGateway::GetPointer(std::string nameVersion,
                                              Action<Json::Ptr<Entities::Version>> version,
                                              ErrorAction error) {
    auto checked = [version = std::move(version)](Json::Ptr<Entities::Version> v) {
        if (v && v->Released && !Connect::ConnectConfig::AcceptsBaseAddress(v->Url.value_or(""))) {
            engine::Log::Error(
                "Version file names a base address the app does not use (not https): {}",
                Support::Redact::Address(v->Url.value_or(""), {}));
            v->Released = false;
        }
        version(std::move(v));
    };
    return GetAddress<Json::Ptr<Entities::Version>>(
        Connect::ConnectConfig::UrlPointer() + "/" + nameVersion + ".json", std::move(checked),
        std::move(error));
}

}  // namespace Vornak::Gateway
