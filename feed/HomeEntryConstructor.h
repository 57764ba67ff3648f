#pragma once
// The feed's registry of card constructors by entry kind. Envelope entries
// (kind 5) have none and never become cards. Main thread only.
#include <map>
#include <memory>

#include "engine/Event.h"
#include "feed/HomeCardTemplates.h"
#include "feed/IEntryController.h"

namespace Vornak {

class HomeEntryConstructor {
public:
    using EntryPtr = IEntryController::EntryPtr;
    using EntryType = Entities::Enums::EntryType;

    // The constructors make their cards from `templates`, which must outlive
    // the registry.
    explicit HomeEntryConstructor(const HomeCardTemplates& templates);

    std::map<EntryType, std::unique_ptr<IEntryController>> EntryConstructors;
    // Never raised.
    engine::Event<> OnEntryCreated{"HomeEntryConstructor.OnEntryCreated"};
    engine::Event<> OnEntryUpdated{"HomeEntryConstructor.OnEntryUpdated"};

    // The registered constructor's CreateEntry / UpdateEntry; a kind without
    // one is logged as "Key [<kind>] does not exist." and nothing else happens.
    void CreateEntry(const EntryPtr& e);
    void UpdateEntry(const EntryPtr& e);

private:
    IEntryController* Find(const EntryPtr& e);
};

}  // namespace Vornak
