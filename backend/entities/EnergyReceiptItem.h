#pragma once
// One row of the energy history.
#include "backend/entities/Shared.h"

namespace Vornak::Entities {

struct EnergyReceiptItem {
    Map<Text> Description;   // language name to text
    int AmountReceived = 0;  // negative for spent energy
    int AmountTotal = 0;     // the balance after this row
    DateTime Date;
};
VORNAK_JSON(EnergyReceiptItem, void, Description, AmountReceived, AmountTotal, Date);

}  // namespace Vornak::Entities
