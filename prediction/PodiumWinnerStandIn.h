#pragma once
// Until the podium's own loader is in the app: the competitor id the player's
// podium guess puts at a place (0 first), as the loader will answer it.
#include <cstddef>

#include "backend/entities/Answer.h"
#include "backend/entities/Entry.h"
#include "prediction/ModuleConventions.h"

namespace Vornak::PodiumWinnerStandIn {

// WinnersIds[index] of the podium answer of the player's guess; nothing when
// the guess, its podium answer or that place is missing.
inline Json::Text GetWinnerID(const Entities::Entries::EventEntry& entry, std::size_t index) {
    const auto* guess = ModuleConventions::PlayerGuess(entry);
    if (!guess || !guess->Answers) return {};
    for (const auto& answer : *guess->Answers) {
        auto* podium = dynamic_cast<const Entities::Answers::PodiumAnswer*>(answer.get());
        if (!podium) continue;
        if (!podium->WinnersIds || podium->WinnersIds->size() <= index) return {};
        return (*podium->WinnersIds)[index];
    }
    return {};
}

}  // namespace Vornak::PodiumWinnerStandIn
