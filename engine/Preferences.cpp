/*
 * Collects changes to several keys into an ordered list for a store's Apply, and hands out the
 * process-wide store under a mutex, so threads can fetch and replace it concurrently.
 */
#include "engine/Preferences.h"

#include <mutex>

#include "engine/Log.h"
#include "engine/PreferencesMemory.h"

namespace engine {
namespace {

std::mutex g_mutex;
std::shared_ptr<Preferences> g_current;

}  // namespace

PreferenceChanges& PreferenceChanges::SetInt(std::string_view key, int value) {
    // Entries are not merged: a key set twice is listed twice, and applying them in order lets the
    // later one win.
    changes_.push_back({std::string(key), value});
    return *this;
}

PreferenceChanges& PreferenceChanges::SetString(std::string_view key, std::string_view value) {
    changes_.push_back({std::string(key), std::string(value)});
    return *this;
}

PreferenceChanges& PreferenceChanges::DeleteKey(std::string_view key) {
    changes_.push_back({std::string(key), std::monostate{}});
    return *this;
}

std::shared_ptr<Preferences> Preferences::Current() {
    std::lock_guard lock(g_mutex);
    if (!g_current) {
        Log::Warning("No preferences store installed: using one in memory, nothing will be kept");
        g_current = std::make_shared<PreferencesMemory>();
    }
    // Returns a shared owner, so a caller's store stays alive even if SetCurrent replaces it
    // meanwhile.
    return g_current;
}

void Preferences::SetCurrent(std::shared_ptr<Preferences> store) {
    std::lock_guard lock(g_mutex);
    g_current = std::move(store);
}

}  // namespace engine
