#pragma once
// The base of the modules a card drives through IModule: it keeps the entry
// it shows and whether the card is open. Main thread only.
#include <string_view>

#include "backend/entities/Competitor.h"
#include "engine/Component.h"
#include "prediction/IModule.h"

namespace Vornak {

class Module : public engine::Component, public IModule {
public:
    // The entry shown: what the last Init or OnUpdate stored.
    EntryPtr Entry;
    // Whether the card is open; only Execute changes it.
    bool IsOpen = false;

    void Init(EntryPtr entry) override;
    // Flips IsOpen; the host's tween time is for subclasses.
    void Execute(float time) override;
    // Subclasses own their teardown; the base only says it has none.
    void Exit() override;
    void OnUpdate(EntryPtr entry) override;
    void SetInProgress() override {}

    // The first competitor of the shown event whose _id is `id` (exact
    // comparison); none when no competitor has it or the entry is not an event.
    Entities::Ptr<Entities::Competitor> GetCompetitorByID(std::string_view id) const;

protected:
    Module() = default;
};

}  // namespace Vornak
