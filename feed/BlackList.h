#pragma once
// The feed's block list: the entries whose live cards are no longer updated in
// place because the card has done its job and hidden itself (a shake shaken,
// an envelope opened). An entry is its (_id, kind) pair; ids compare byte for
// byte. It lives as long as the feed's updater and is never stored.
// Main thread only.
#include <memory>
#include <utility>
#include <vector>

#include "backend/entities/Entry.h"

namespace Vornak {

class BlackList {
public:
    using Entry = Entities::Abstraction::Entry;
    using BlockedPair = std::pair<Json::Text, Entities::Enums::EntryType>;

    bool IsAllowed(const Entry& entry) const;
    // Blocks the entry; blocking it again changes nothing.
    void Disallow(const Entry& entry);
    // Unblocks the entry; nothing when it was not blocked.
    void Allow(const Entry& entry);

    // An absent entry is allowed and is never blocked.
    bool IsAllowed(const std::shared_ptr<Entry>& entry) const {
        return !entry || IsAllowed(*entry);
    }
    void Disallow(const std::shared_ptr<Entry>& entry) {
        if (entry) Disallow(*entry);
    }
    void Allow(const std::shared_ptr<Entry>& entry) {
        if (entry) Allow(*entry);
    }

    // The blocked pairs, in the order blocked.
    const std::vector<BlockedPair>& Pairs() const { return blackList_; }

private:
    std::vector<BlockedPair>::const_iterator Find(const Entry& entry) const;

    std::vector<BlockedPair> blackList_;
};

}  // namespace Vornak
