/*
 * Checks the blocking popup inside the popup scene: its texts come from terms, a tap on its button
 * runs the given listeners and closes it, and a reopening starts without the old listeners. The
 * fixture installs the terms before any case calls Initialize, which takes term keys. Tap delivers
 * the press and runs one frame, so results can be read as soon as it returns.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupFixture.h"
#include "engine/ui/Image.h"
#include "shell/services/SinglePopupBlockManager.h"

namespace Vornak {
namespace {

using ::testing::ElementsAre;

class SinglePopupBlockTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        SetTerms({{"quizPopupDescription", "The quiz starts now"}, {"quizPopupButton", "PLAY"}});
        block = SinglePopupBlockManager::Instance();
    }
    SinglePopupBlockManager* block = nullptr;
};

TEST_F(SinglePopupBlockTest, StartsHiddenShowsTermsAndTheBuiltInLogoWithoutAPicture) {
    EXPECT_FALSE(block->IsShown());
    EXPECT_FLOAT_EQ(block->PopupMain->alpha, 0);
    block->Initialize("quizPopupDescription", "quizPopupButton", "");
    EXPECT_TRUE(block->IsShown());
    EXPECT_TRUE(block->PopupMain->blocksInput);
    EXPECT_EQ(block->CenterDescriptionText->GetText(), "The quiz starts now");
    EXPECT_EQ(block->PopupButtonText->GetText(), "PLAY");
    auto* logo = block->CenterLogo->GetNode().GetComponent<engine::ui::Image>();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->sprite, block->defaultLogo);
    EXPECT_TRUE(logo->Enabled());
}

TEST_F(SinglePopupBlockTest, ATapRunsTheListenersInOrderThenHidesAndAReopenDropsThem) {
    std::vector<std::string> calls;
    // The second listener notes whether the popup is still open when it runs; "late" in the list
    // would mean it was hidden before its listeners were done.
    block->Initialize("quizPopupDescription", "quizPopupButton", "",
                      {[&] { calls.push_back("first"); },
                       [&] { calls.push_back(block->IsShown() ? "second" : "late"); }});
    Tap("PopupCanvas/SinglePopupBlock/Button");
    EXPECT_THAT(calls, ElementsAre("first", "second"));
    EXPECT_FALSE(block->IsShown());

    // Reopened without listeners: the count must stay at 2, where kept ones would bring it to 4.
    block->Initialize("quizPopupDescription", "quizPopupButton", "");
    Tap("PopupCanvas/SinglePopupBlock/Button");
    EXPECT_EQ(calls.size(), 2u);
}

}  // namespace
}  // namespace Vornak
