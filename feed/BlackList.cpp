/*
 * Keeps the blocked entries as unique pairs in a vector, which every query and change searches
 * from the front through Find.
 */
#include "feed/BlackList.h"

#include <algorithm>

namespace Vornak {

std::vector<BlackList::BlockedPair>::const_iterator BlackList::Find(const Entry& entry) const {
    return std::find_if(blackList_.begin(), blackList_.end(), [&](const BlockedPair& pair) {
        // Both parts must match: the same _id under another kind stays allowed.
        return pair.second == entry.EntryType && pair.first == entry._id;
    });
}

bool BlackList::IsAllowed(const Entry& entry) const {
    return Find(entry) == blackList_.end();
}

void BlackList::Disallow(const Entry& entry) {
    // Adding only what is absent keeps the pairs unique, so Allow unblocks an entry by erasing one
    // element.
    if (IsAllowed(entry)) blackList_.emplace_back(entry._id, entry.EntryType);
}

void BlackList::Allow(const Entry& entry) {
    auto pair = Find(entry);
    if (pair != blackList_.end()) blackList_.erase(pair);
}

}  // namespace Vornak
