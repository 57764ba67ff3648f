#pragma once
// Shake entries for the game manager's tests.
#include <memory>
#include <string>

#include "backend/entities/Entry.h"

namespace Vornak::TestShakes {

inline std::shared_ptr<Entities::Entries::ShakeEntry> Shake(
    const std::string& id, Entities::Enums::ShakeType type = Entities::Enums::ShakeType::Question) {
    auto entry = std::make_shared<Entities::Entries::ShakeEntry>();
    entry->_id = id;
    entry->ShakeType = type;
    return entry;
}

}  // namespace Vornak::TestShakes
