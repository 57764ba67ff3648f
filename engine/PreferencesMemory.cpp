/*
 * Keeps the values in a map guarded by one mutex, which each operation holds from start to end;
 * writes touch only memory, so they report success by always returning true.
 */
#include "engine/PreferencesMemory.h"

namespace engine {

int PreferencesMemory::GetInt(std::string_view key, int fallback) const {
    std::lock_guard lock(mutex_);
    // The transparent comparator lets find take the string_view without building a std::string.
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // Null when the key holds text: after SetString("n", "5"), GetInt("n", 3) returns 3, as
    // nothing is converted.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : fallback;
}

std::string PreferencesMemory::GetString(std::string_view key, std::string_view fallback) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(fallback);
}

bool PreferencesMemory::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

bool PreferencesMemory::SetInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), value);
    return true;
}

bool PreferencesMemory::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), std::string(value));
    return true;
}

bool PreferencesMemory::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    // Erasing by iterator avoids building a std::string for the key; a missing key counts as
    // deleted.
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    return true;
}

bool PreferencesMemory::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
    return true;
}

bool PreferencesMemory::Apply(const PreferenceChanges& changes) {
    // Held across the whole loop, so another thread reads either none of the changes or all of
    // them.
    std::lock_guard lock(mutex_);
    for (const auto& change : changes.List()) {
        if (const int* number = std::get_if<int>(&change.value))
            values_.insert_or_assign(change.key, *number);
        else if (const std::string* text = std::get_if<std::string>(&change.value))
            values_.insert_or_assign(change.key, *text);
        else if (auto it = values_.find(change.key); it != values_.end())
            values_.erase(it);
    }
    return true;
}

}  // namespace engine
