#pragma once
// The version file: whether this build may run and where its back end is.
#include "backend/entities/Shared.h"

namespace Vornak::Entities {

struct Version {
    bool Released = false;
    Text Url;  // the REST API's base address for this version
};
VORNAK_JSON(Version, void, Released, Url);

}  // namespace Vornak::Entities
