/*
 * Keeps the back end's base address in one mutex-guarded optional and takes the other two
 * addresses from the build settings.
 */
#include "backend/gateway/ConnectConfig.h"

#include <mutex>

#include "backend/support/BuildSettings.h"
#include "backend/support/Redact.h"
#include "engine/Log.h"
#include "engine/net/AddressRule.h"

namespace Vornak::Connect {
namespace {

// Function-local, so it exists before its first use, even during static initialisation.
std::mutex& baseMutex() {
    static std::mutex m;
    return m;
}
std::optional<std::string>& base() {
    static std::optional<std::string> b;
    return b;
}

}  // namespace

std::optional<std::string> ConnectConfig::UrlBase() {
    std::lock_guard lock(baseMutex());
    // The copy is made while the lock is held.
    return base();
}

bool ConnectConfig::SetUrlBase(std::optional<std::string> url) {
    // Checked before locking; an absent value skips the check and clears the base.
    if (url && !engine::IsAllowedAddress(*url)) {
        engine::Log::Error("Refused base address (only https, or http to this machine): {}",
                           Support::Redact::Address(*url, {}));
        return false;
    }
    std::lock_guard lock(baseMutex());
    base() = std::move(url);
    return true;
}

std::string ConnectConfig::UrlPointer() {
    return BuildSettings::Get().UrlPointer;
}
std::string ConnectConfig::UrlLogs() {
    return BuildSettings::Get().UrlLogs;
}

}  // namespace Vornak::Connect
