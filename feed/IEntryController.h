#pragma once
// The card constructor of one entry kind. Constructors keep no state of
// their own.
#include <memory>

#include "backend/entities/Entry.h"

namespace Vornak {

class IEntryController {
public:
    using EntryPtr = std::shared_ptr<Entities::Abstraction::Entry>;
    virtual ~IEntryController() = default;
    // Makes the card of e.
    virtual void CreateEntry(EntryPtr e) = 0;
    // Brings the live card of e's _id up to date.
    virtual void UpdateEntry(EntryPtr e) = 0;
};

}  // namespace Vornak
