/*
 * Fills one row of the energy statement from a receipt item. OnInit asks DescriptionIn for the
 * text in the current language, and that result also decides whether the real amount and total
 * appear or their placeholders. The date depends on the item alone.
 */
#include "rewards/EnergyItemController.h"

#include <string>

#include "shell/services/DateManager.h"
#include "shell/services/LanguageManager.h"

namespace Vornak {

namespace {

void Show(const engine::Ref<engine::ui::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

// The result points into the item, so the item must stay alive and unchanged while it is used;
// OnInit's shared pointer sees to that.
const std::string* DescriptionIn(const Entities::EnergyReceiptItem& item,
                                 const std::string& language) {
    if (!item.Description) return nullptr;
    const Json::Text* text = item.Description->Find(language);
    return text && *text ? &**text : nullptr;
}

}  // namespace

void EnergyItemController::OnInit(std::shared_ptr<Entities::EnergyReceiptItem> energyReceiptItem) {
    const std::string* description =
        energyReceiptItem ? DescriptionIn(*energyReceiptItem, LanguageManager::CurrentLanguage())
                          : nullptr;
    if (description) {
        int amount = energyReceiptItem->AmountReceived;
        Show(descriptionText, *description);
        // A negative number brings its own sign: 5 gives "+5", 0 gives "+0" and -3 gives "-3".
        Show(amountText, (amount < 0 ? "" : "+") + std::to_string(amount));
        Show(totalText, std::to_string(energyReceiptItem->AmountTotal));
    } else {
        Show(descriptionText, kUnknownDescription);
        Show(amountText, kUnknownAmount);
        Show(totalText, kUnknownTotal);
    }
    if (energyReceiptItem)
        Show(dateText,
             LanguageManager::GetTranslation(kDoneInTerm) + " " +
                 DateManager::Format(DateManager::GetLocalDateTime(energyReceiptItem->Date),
                                     "dd/MM/yyyy"));
    else
        Show(dateText, "");
}

}  // namespace Vornak
