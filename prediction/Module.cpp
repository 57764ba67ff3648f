#include "prediction/Module.h"

#include <utility>

#include "engine/Log.h"

namespace Vornak {

void Module::Init(EntryPtr entry) {
    Entry = std::move(entry);
}

void Module::Execute(float /*time*/) {
    IsOpen = !IsOpen;
}

void Module::Exit() {
    // A host that tears a module down must not fail on one without its own Exit.
    engine::Log::Error("{}.Exit: not implemented", HasNode() ? TypeName() : "Module");
}

void Module::OnUpdate(EntryPtr entry) {
    Entry = std::move(entry);
}

Entities::Ptr<Entities::Competitor> Module::GetCompetitorByID(std::string_view id) const {
    auto* event = dynamic_cast<const Entities::Entries::EventEntry*>(Entry.get());
    if (!event) {
        if (Entry) engine::Log::Warning("GetCompetitorByID: the entry is not an event");
        return nullptr;
    }
    if (!event->Competitors) return nullptr;
    for (const auto& competitor : *event->Competitors)
        if (competitor && competitor->_id && *competitor->_id == id) return competitor;
    return nullptr;
}

}  // namespace Vornak
