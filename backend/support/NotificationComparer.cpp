/*
 * Matches notifications by _id, with Equals and GetHashCode agreeing as unordered containers
 * require: equal items hash alike.
 */
#include "backend/support/NotificationComparer.h"

#include <functional>
#include <string>

namespace Vornak::Support {

bool NotificationComparer::Equals(const Item& a, const Item& b) {
    if (a == b) return true;
    if (!a || !b) return false;
    return a->_id == b->_id;
}

std::size_t NotificationComparer::GetHashCode(const Item& n) {
    // Absent records and absent _ids share 0 but remain unequal.
    if (!n || !n->_id) return 0;
    return std::hash<std::string>{}(*n->_id);
}

}  // namespace Vornak::Support
