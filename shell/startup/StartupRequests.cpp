#include "shell/startup/StartupRequests.h"

#include "backend/gateway/ConnectConfig.h"
#include "backend/gateway/LocalizationApiGateway.h"
#include "backend/gateway/PointerApiGateway.h"

namespace Vornak {

namespace {

// The gateways' requests, with the process-wide base address every gateway reads.
class GatewayStartupRequests final : public StartupRequests {
public:
    engine::Routine GetPointer(std::string nameVersion, OnVersion onSuccess,
                               OnError onError) override {
        return Gateway::PointerApiGateway::GetPointer(
            std::move(nameVersion),
            [onSuccess = std::move(onSuccess)](Json::Ptr<Entities::Version> version) {
                if (version && onSuccess) onSuccess(*version);
            },
            std::move(onError));
    }
    engine::Routine GetLocalizationData(OnLocalization onSuccess, OnError onError) override {
        return Gateway::LocalizationApiGateway::GetLocalizationData(
            [onSuccess = std::move(onSuccess)](Json::Ptr<Entities::Datas::LocalizationData> data) {
                if (data && onSuccess) onSuccess(*data);
            },
            std::move(onError));
    }
    bool SetUrlBase(std::string url) override {
        return Connect::ConnectConfig::SetUrlBase(std::move(url));
    }
    std::string UrlBase() const override { return Connect::ConnectConfig::UrlBase().value_or(""); }
};

std::shared_ptr<StartupRequests>& installed() {
    static std::shared_ptr<StartupRequests> current = std::make_shared<GatewayStartupRequests>();
    return current;
}

}  // namespace

StartupRequests& StartupRequests::Current() {
    return *installed();
}

void StartupRequests::SetCurrent(std::shared_ptr<StartupRequests> requests) {
    installed() = requests ? std::move(requests) : std::make_shared<GatewayStartupRequests>();
}

}  // namespace Vornak
