#pragma once
// One row of the ticket statement: what the energy was for, the amount, the
// balance after it and the day it happened. Main thread only.
#include <memory>

#include "backend/entities/EnergyReceiptItem.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

namespace Vornak {

class EnergyItemController : public engine::Component {
public:
    static constexpr const char* kDoneInTerm = "(TicketReceipt)DoneIn";
    // What a row shows for an item without a description in the stored language.
    static constexpr const char* kUnknownDescription = "?????";
    static constexpr const char* kUnknownAmount = "+??";
    static constexpr const char* kUnknownTotal = "??";

    // Set in the scene.
    engine::Ref<engine::ui::Text> descriptionText;
    engine::Ref<engine::ui::Text> amountText;
    engine::Ref<engine::ui::Text> totalText;
    engine::Ref<engine::ui::Text> dateText;

    // Fills the row; a missing item reads as one without a description.
    void OnInit(std::shared_ptr<Entities::EnergyReceiptItem> energyReceiptItem);
};

}  // namespace Vornak
