#pragma once
// The consents the player gave, and the reply of withdrawing one.
#include "backend/entities/Shared.h"

namespace Vornak::Entities {

struct ConsentsResponse {
    Text id;
    Text type;
    Text name;  // shown as sent
};
VORNAK_JSON(ConsentsResponse, void, id, type, name);

struct RemoveConsentResponse {
    bool ok = false;
};
VORNAK_JSON(RemoveConsentResponse, void, ok);

}  // namespace Vornak::Entities
