#pragma once
// Common ground of every record: the member types and the identity base.
#include "backend/json/Json.h"

namespace Vornak::Entities {

using Json::DateTime;
using Json::List;
using Json::Map;
using Json::Ptr;
using Json::RawJson;
using Json::Text;

}  // namespace Vornak::Entities

namespace Vornak::Entities::MongoDB {

// The base of every record with an identity.
struct Shared {
    Text _id;  // the back end's identifier of the object
};
VORNAK_JSON(Shared, void, _id);

}  // namespace Vornak::Entities::MongoDB
