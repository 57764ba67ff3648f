/*
 * Compares and hashes feed entries by _id alone, so two entries that compare equal also hash
 * alike, as hash containers require.
 */
#include "feed/EntryIDComparer.h"

#include <functional>
#include <string>

namespace Vornak {

bool EntryIDComparer::Equals(const Entities::Abstraction::Entry* firstEntry,
                             const Entities::Abstraction::Entry* x2) {
    if (firstEntry == x2) return true;
    // Two nulls already matched above.
    if (!firstEntry || !x2) return false;
    return firstEntry->_id == x2->_id;
}

std::size_t EntryIDComparer::GetHashCode(const Entities::Abstraction::Entry* entry) {
    if (!entry) return 0;
    return std::hash<Json::Text>{}(entry->_id);
}

}  // namespace Vornak
