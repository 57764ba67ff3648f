/*
 * Puts one energy receipt row through a table of items and checks the four labels it writes. A
 * case stores its language in the preferences, parses its item from JSON and hands it to OnInit,
 * so parsing, language choice and number formatting are tested as one path. The row and its labels
 * are built once and reused, so a case starts from whatever the one before it left behind.
 */
#include "rewards/EnergyItemController.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "backend/json/Json.h"
#include "engine/Runtime.h"
#include "engine/ui/Text.h"
#include "shell/core/AppState.h"
#include "shell/services/TestServices.h"
#include "shell/services/TestTerms.h"

namespace Vornak {
namespace {

using Item = Entities::EnergyReceiptItem;

// Uses EXPECT rather than ASSERT because a function that returns a value can't hold an ASSERT.
// Unreadable JSON is therefore recorded with its text, and the case goes on with null, which
// OnInit takes as "no item".
std::shared_ptr<Item> Read(const std::string& json) {
    auto read = Json::Read<Json::Ptr<Item>>(json);
    EXPECT_TRUE(read) << json;
    return read ? *read : nullptr;
}

TEST(EnergyItemControllerTest, ARowShowsItsItemInTheStoredLanguage) {
    AppState::Reset();
    auto prefs = TestServices::Install();
    TestTerms::Set(
        {{EnergyItemController::kDoneInTerm, {{"en", "Done on"}, {"pt-BR", "Feito em"}}}});
    engine::Runtime runtime;
    engine::Node& node = runtime.CreateHiddenNode("Row");
    auto& row = node.AddComponent<EnergyItemController>();
    auto text = [&node](const char* name) -> engine::ui::Text& {
        return node.AddChild(name).AddComponent<engine::ui::Text>();
    };
    auto& description = text("Description");
    auto& amount = text("Amount");
    auto& total = text("Total");
    auto& date = text("Date");
    // The row writes through these references, so all four are set before the first OnInit.
    row.descriptionText = engine::Ref(description);
    row.amountText = engine::Ref(amount);
    row.totalText = engine::Ref(total);
    row.dateText = engine::Ref(date);

    // A fragment, not valid JSON alone: it ends in a comma and is spliced between "{" and the
    // remaining fields.
    const std::string both = R"("Description":{"en":"Welcome bonus","pt-BR":"Bônus"},)";
    struct Case {
        const char* what;
        const char* language;
        std::optional<std::string> item;  // absent: no item at all
        const char* description;
        const char* amount;
        const char* total;
        const char* date;
    } cases[] = {
        {"positive", "en",
         "{" + both + R"("AmountReceived":100,"AmountTotal":100,"Date":"2024-06-01T09:30:00Z"})",
         "Welcome bonus", "+100", "100", "Done on 01/06/2024"},
        {"zero", "en",
         "{" + both + R"("AmountReceived":0,"AmountTotal":100,"Date":"2024-12-31T23:00:00Z"})",
         "Welcome bonus", "+0", "100", "Done on 31/12/2024"},
        {"negative", "en",
         "{" + both + R"("AmountReceived":-5,"AmountTotal":95,"Date":"2024-06-02T10:00:00Z"})",
         "Welcome bonus", "-5", "95", "Done on 02/06/2024"},
        {"another language", "pt-BR",
         "{" + both + R"("AmountReceived":-5,"AmountTotal":95,"Date":"2024-06-02T10:00:00Z"})",
         "Bônus", "-5", "95", "Feito em 02/06/2024"},
        {"no description", "en",
         R"({"Description":null,"AmountReceived":7,"AmountTotal":9,"Date":"2024-06-02T10:00:00Z"})",
         "?????", "+??", "??", "Done on 02/06/2024"},
        {"none in the stored language", "pt-BR",
         R"({"Description":{"en":"Only English"},"AmountReceived":7,"AmountTotal":9,)"
         R"("Date":"2024-06-02T10:00:00Z"})",
         "?????", "+??", "??", "Feito em 02/06/2024"},
        {"no item", "en", std::nullopt, "?????", "+??", "??", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prefs->SetString(LanguageManager::kLanguageKey, c.language);
        // Makes a label that OnInit leaves alone show up as a failure; the case without an item
        // expects this text to be cleared.
        date.SetText("stale");
        row.OnInit(c.item ? Read(*c.item) : nullptr);
        EXPECT_EQ(description.GetText(), c.description);
        EXPECT_EQ(amount.GetText(), c.amount);
        EXPECT_EQ(total.GetText(), c.total);
        EXPECT_EQ(date.GetText(), c.date);
    }
    AppState::Reset();
}

}  // namespace
}  // namespace Vornak
