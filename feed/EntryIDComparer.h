#pragma once
// The identity of feed entries for set operations on entry lists: the same
// object, or two entries whose _id texts are equal byte for byte.
#include <cstddef>
#include <memory>

#include "backend/entities/Entry.h"

namespace Vornak {

class EntryIDComparer {
public:
    using EntryPtr = std::shared_ptr<Entities::Abstraction::Entry>;

    // True for the same object; false when exactly one is absent; otherwise
    // whether the _ids are equal (two absent _ids are equal).
    static bool Equals(const Entities::Abstraction::Entry* firstEntry,
                       const Entities::Abstraction::Entry* x2);
    // The hash of the _id; 0 for an absent entry.
    static std::size_t GetHashCode(const Entities::Abstraction::Entry* entry);

    // The forms the standard containers take.
    bool operator()(const EntryPtr& a, const EntryPtr& b) const { return Equals(a.get(), b.get()); }
    std::size_t operator()(const EntryPtr& entry) const { return GetHashCode(entry.get()); }
};

}  // namespace Vornak
