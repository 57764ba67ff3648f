#pragma once
// What most shell tests start from: a quiet, empty log, in-memory preferences
// and a fake device.
#include <memory>

#include "engine/DeviceFake.h"
#include "engine/Log.h"
#include "engine/PreferencesMemory.h"

namespace Vornak::TestServices {

inline std::shared_ptr<engine::PreferencesMemory> Install(
    std::shared_ptr<engine::DeviceFake> device = std::make_shared<engine::DeviceFake>()) {
    engine::Log::SetConsole(false);
    engine::Log::ClearRing();
    auto prefs = std::make_shared<engine::PreferencesMemory>();
    engine::Preferences::SetCurrent(prefs);
    engine::Device::SetCurrent(std::move(device));
    return prefs;
}

}  // namespace Vornak::TestServices
