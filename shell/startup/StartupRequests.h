#pragma once
// The two back-end requests of the start-up, the version file and the term
// dictionary, through the gateways; the base address is ConnectConfig's. Each
// is a routine that ends when its request has; a success
// gives the read record, a failure the error text ("Offline" when the device
// is not reachable, then nothing is sent); a reply that cannot be read calls
// neither (the reader's error is logged). The installed implementation can be
// swapped (tests).
#include <functional>
#include <memory>
#include <string>

#include "backend/entities/LocalizationData.h"
#include "backend/entities/Version.h"
#include "engine/Routine.h"

namespace Vornak {

class StartupRequests {
public:
    using OnVersion = std::function<void(const Entities::Version&)>;
    using OnLocalization = std::function<void(const Entities::Datas::LocalizationData&)>;
    using OnError = std::function<void(const std::string&)>;

    virtual ~StartupRequests() = default;
    // GET {UrlPointer}/{nameVersion}.json, without the session token.
    virtual engine::Routine GetPointer(std::string nameVersion, OnVersion onSuccess,
                                       OnError onError) = 0;
    // GET {UrlBase}/api/localization.
    virtual engine::Routine GetLocalizationData(OnLocalization onSuccess, OnError onError) = 0;
    // The back end's base address, set from a released version file. False,
    // logged and unchanged, for an address the address rule refuses.
    virtual bool SetUrlBase(std::string url) = 0;
    virtual std::string UrlBase() const = 0;

    static StartupRequests& Current();
    // Null puts the default back.
    static void SetCurrent(std::shared_ptr<StartupRequests> requests);
};

}  // namespace Vornak
