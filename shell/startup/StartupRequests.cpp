/*
 * Hands out the request object the start-up uses: by default one that forwards its calls to the
 * accounts gateways, otherwise the one installed through SetCurrent. The holder is a
 * function-local static, so the default is created on first use.
 */
#include "shell/startup/StartupRequests.h"

#include "accounts/AuthenticationFlowManager.h"

namespace Vornak {

namespace {

// The flow manager's gateway requests: the same two, with the process-wide
// base address every gateway reads.
class GatewayStartupRequests final : public StartupRequests {
public:
    engine::Routine GetPointer(std::string nameVersion, OnVersion onSuccess,
                               OnError onError) override {
        return Gateways().GetPointer(std::move(nameVersion), std::move(onSuccess),
                                     std::move(onError));
    }
    engine::Routine GetLocalizationData(OnLocalization onSuccess, OnError onError) override {
        return Gateways().GetLocalizationData(std::move(onSuccess), std::move(onError));
    }
    bool SetUrlBase(std::string url) override { return Gateways().SetUrlBase(std::move(url)); }
    std::string UrlBase() const override { return Gateways().UrlBase(); }

private:
    // Looked up on each call and not stored, so this class keeps no state and a fresh instance can
    // replace another.
    static AuthenticationRequests& Gateways() { return AuthenticationRequests::Gateways(); }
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
    // This gives up the holder's share of the old object, so a reference obtained from Current()
    // must not be kept across the call.
    installed() = requests ? std::move(requests) : std::make_shared<GatewayStartupRequests>();
}

}  // namespace Vornak
