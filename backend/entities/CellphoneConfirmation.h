#pragma once
// The reply of the cellphone code check.
#include "backend/entities/Shared.h"

namespace Vornak::Entities {

struct CellphoneConfirmation {
    bool CorrectCode = false;
};
VORNAK_JSON(CellphoneConfirmation, void, CorrectCode);

}  // namespace Vornak::Entities
