/*
 * Holds the JSON definition of one energy history row.
 */
#include "backend/entities/EnergyReceiptItem.h"

namespace Vornak::Entities {

VORNAK_JSON_DEFINE(EnergyReceiptItem)

}  // namespace Vornak::Entities
