#pragma once
// The desktop stand-in for a phone: the machine's product name as the model,
// an identifier kept in the configuration folder (not in the preferences, so
// that clearing them at logout keeps the device the same), and the language
// of the locale (LC_ALL, then LC_MESSAGES, then LANG).
#include <filesystem>
#include <mutex>

#include "engine/Device.h"

namespace engine {

class DeviceDesktop final : public Device {
public:
    static constexpr const char* kIdFile = "device-id";

    explicit DeviceDesktop(std::filesystem::path configDir = {});  // empty: Paths::ConfigDir()
    std::string Model() const override;
    std::string UniqueId() const override;
    SystemLanguage Language() const override;

private:
    std::filesystem::path configDir_;
    mutable std::once_flag idOnce_;
    mutable std::string id_;
};

}  // namespace engine
