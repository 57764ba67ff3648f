#pragma once
// The home's list rows, in the app's look.
#include "engine/Template.h"

namespace Vornak::Scenes {

inline constexpr float kEnergyReceiptRowWidth = 984, kEnergyReceiptRowHeight = 144;

// One ticket statement row (EnergyItemController): the description and the
// date on the left, the amount and the balance after it on the right. Its
// layout element states its height, so the home can size the list.
engine::Template EnergyReceiptRowTemplate();

}  // namespace Vornak::Scenes
