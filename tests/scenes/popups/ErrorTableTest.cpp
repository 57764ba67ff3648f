/*
 * Feeds error identifiers to the error table and checks whether each ends as a popup, a log line,
 * both or nothing. An entry's target decides between USER for the popup, CONSOLE for the log and
 * ALL for both. An identifier without an entry falls back to ServerConnectionError, and is dropped
 * when that is missing too.
 */
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "shell/services/ErrorHandlingManager.h"

namespace Vornak {
namespace {

using namespace ErrorHandler::Managers;

class ErrorTableTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        SetTerms({{"FallbackBody", "Server trouble"},
                  {"FallbackTitle", "Sorry"},
                  {"SentBody", "Mail sent"}});
        table = ErrorHandlingManager::Instance();
        // Emptied so that the table holds just the three entries below, which the size check
        // relies on.
        table->ErrorMessages.clear();
        table->AddError({"ServerConnectionError", USER, "FallbackBody", "FallbackTitle", {}});
        table->AddError({"EmailResent", ALL, "SentBody", "SentTitle", [this] { ++submits; }});
        table->AddError({"Quiet", CONSOLE, "QuietBody", "QuietTitle", {}});
    }
    ErrorHandlingManager* table = nullptr;
    int submits = 0;
};

TEST_F(ErrorTableTest, AListedIdentifierWinsOverTheFallbackAndShowsAModalMessage) {
    table->HandleError("EmailResent");
    EXPECT_EQ(Body(), "Mail sent");
    // SentTitle has no term, so the key itself is shown.
    EXPECT_EQ(Header(), "SentTitle");
    EXPECT_TRUE(engine::Log::Contains(
        "[Error] Error ID [EmailResent] with body key: SentBody and title: SentTitle"));
    EXPECT_FALSE(Popup().noButtonObj->ActiveSelf());
    EXPECT_EQ(Popup().bodyText->color, Popup().grayNormalColor) << "a message, not an error form";
    runtime.RunFor(0.4);
    TapOutside();
    Settle();
    EXPECT_TRUE(Popup().isPopupOpen) << "outside tap ignored";
    TapYes();
    EXPECT_EQ(submits, 1);
}

TEST_F(ErrorTableTest, TargetsAndTheFallbackDecideWhatHappens) {
    table->HandleError("Quiet");
    EXPECT_FALSE(Popup().isPopupOpen);
    EXPECT_TRUE(engine::Log::Contains("Error ID [Quiet]"));

    // This text matches no identifier, so the fallback entry supplies the popup.
    table->HandleError("{\"message\":\"user not found\"}");
    EXPECT_EQ(Body(), "Server trouble");
    EXPECT_FALSE(engine::Log::Contains("Error ID [ServerConnectionError]"))
        << "USER only: no log line";
    TapYes();
    Settle();

    // The fallback was added first in SetUp, so the first entry is the one to erase.
    table->ErrorMessages.erase(table->ErrorMessages.begin());
    table->HandleError("unknown");
    EXPECT_FALSE(Popup().isPopupOpen) << "no fallback entry: dropped";
}

TEST_F(ErrorTableTest, AddErrorSkipsAnEqualEntry) {
    table->AddError({"Quiet", CONSOLE, "QuietBody", "QuietTitle", {}});
    // Differs from the listed entry only in its target, which is enough to count as new: three
    // entries, none for the equal one, one for this, makes four.
    table->AddError({"Quiet", ALL, "QuietBody", "QuietTitle", {}});
    EXPECT_EQ(table->ErrorMessages.size(), 4u);
}

}  // namespace
}  // namespace Vornak
