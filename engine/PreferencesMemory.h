#pragma once
// A store that lives as long as the object: for tests and as a stand-in.
#include <map>
#include <mutex>
#include <string>
#include <variant>

#include "engine/Preferences.h"

namespace engine {

class PreferencesMemory final : public Preferences {
public:
    int GetInt(std::string_view key, int fallback = 0) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    bool HasKey(std::string_view key) const override;
    bool SetInt(std::string_view key, int value) override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    bool Apply(const PreferenceChanges& changes) override;

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
};

}  // namespace engine
