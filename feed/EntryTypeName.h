#pragma once
// The name of an entry kind as the logs and card names write it ("Event",
// "ShakeEnvelope"); a value outside the kinds gives its number.
#include <string>

#include "backend/entities/Enums.h"

namespace Vornak {

std::string EntryTypeName(Entities::Enums::EntryType type);

}  // namespace Vornak
