#pragma once
// Equality of notifications by identity: the same record, or two records
// with the same _id. Serves as both hasher and equality of unordered
// containers:
//
//     std::unordered_set<Ptr<Notification>, NotificationComparer, NotificationComparer>
#include <cstddef>

#include "backend/entities/Notification.h"

namespace Vornak::Support {

class NotificationComparer {
public:
    using Item = Entities::Ptr<Entities::Abstraction::Notification>;

    // True for the same record (two absent ones included) or equal _id texts
    // (two absent _id included); false when only one record is absent.
    static bool Equals(const Item& a, const Item& b);
    // The hash of the _id; 0 for an absent record or _id.
    static std::size_t GetHashCode(const Item& n);

    bool operator()(const Item& a, const Item& b) const { return Equals(a, b); }
    std::size_t operator()(const Item& n) const { return GetHashCode(n); }
};

}  // namespace Vornak::Support
