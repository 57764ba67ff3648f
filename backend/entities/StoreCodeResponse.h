#pragma once
// The reply of a store code with its key.
#include "backend/entities/Entry.h"

namespace Vornak::Entities {

struct StoreCodeResponse {
    bool available = false;            // the key is accepted for this code
    Ptr<Entries::ShakeEntry> content;  // the shake to run; its object carries EntryType 4
};
VORNAK_JSON(StoreCodeResponse, void, available, content);

}  // namespace Vornak::Entities
