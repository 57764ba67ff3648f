// Home in "Main" against the local back end, once the guest's session runs:
// an edit of one entry on the back end's side reaches its card through the
// dashboard loop and changes it in place; every card stays the object it was,
// none is made, and no update-home prompt comes for a change of content.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/entities/Entry.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "feed/HomeScreenManager.h"
#include "feed/PlainFeedCard.h"
#include "scenes/MainFixture.h"
#include "shell/core/DashboardManager.h"
#include "shell/game/GameManager.h"

namespace Vornak {
namespace {

class HomeFeedUpdateTest : public MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        game = HandOverTheGuest();
        ASSERT_NE(game, nullptr);
        RouterManager::Instance()->GoTo("/home");
        home = HomeScreenManager::Instance();
        ASSERT_NE(home, nullptr);
        EXPECT_TRUE(RunUntil([&] { return home->IsFeedBuilt() && server.HeldPolls() == 1; }));
    }

    std::vector<engine::Node*> FeedChildren() const {
        std::vector<engine::Node*> nodes;
        engine::Node& content = home->eventListContent->GetNode();
        for (std::size_t i = 0; i < content.ChildCount(); ++i) nodes.push_back(&content.Child(i));
        return nodes;
    }

    GameManager* game = nullptr;
    HomeScreenManager* home = nullptr;
};

TEST_F(HomeFeedUpdateTest, AnEditedEntryChangesItsCardInPlaceAndNoCardIsMadeAgain) {
    std::vector<engine::Ref<FeedEntry>> cards;
    for (FeedEntry* card : home->Updater().GetEntries()) cards.emplace_back(card);
    ASSERT_GE(cards.size(), 3u);
    const std::vector<engine::Node*> nodes = FeedChildren();

    // The first prize card whose name is not in a bundle of its own gets a
    // new one (event cards show their names through their modules).
    PlainFeedCard* edited = nullptr;
    std::shared_ptr<Entities::Entries::PrizeEntry> prize;
    for (auto& card : cards) {
        auto* plain = dynamic_cast<PlainFeedCard*>(card.Get());
        auto entry =
            plain ? std::dynamic_pointer_cast<Entities::Entries::PrizeEntry>(plain->ShownEntry())
                  : nullptr;
        if (entry && !entry->TranslationsBundle) {
            edited = plain;
            prize = entry;
            break;
        }
    }
    ASSERT_NE(edited, nullptr);
    const engine::Ref<PlainFeedCard> editedRef(edited);
    std::vector<std::pair<engine::Ref<PlainFeedCard>, std::string>> others;
    for (auto& card : cards)
        if (auto* plain = dynamic_cast<PlainFeedCard*>(card.Get()); plain && plain != edited)
            others.emplace_back(engine::Ref(plain), plain->titleText->GetText());

    auto renamed = std::make_shared<Entities::Entries::PrizeEntry>(*prize);
    renamed->NameKey = Json::Text("A new name for this prize");
    const std::string dashboardId = *DashboardManager::CurrentDashboard()->_id;
    ASSERT_TRUE(server.ReplaceEntry(dashboardId, renamed));
    // A name the dictionary lacks shows bare, without its key's prefix.
    const std::string shown = "A new name for this prize";
    ASSERT_TRUE(RunUntil([&] { return editedRef && edited->titleText->GetText() == shown; }));
    runtime->RunFor(1);
    std::vector<FeedEntry*> now = home->Updater().GetEntries();
    ASSERT_EQ(now.size(), cards.size());
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_TRUE(cards[i]) << "card " << i << " was destroyed";
        EXPECT_EQ(now[i], cards[i].Get()) << "card " << i;
    }
    EXPECT_EQ(FeedChildren(), nodes) << "the same card objects, in the same places";
    for (auto& [plain, title] : others) {
        if (!plain) continue;
        EXPECT_EQ(plain->titleText->GetText(), title) << plain->GetNode().Name();
    }
    EXPECT_FALSE(game->IsUpdateHomeButtonShown()) << "a change of content brings no prompt";
    EXPECT_TRUE(RunUntil([&] { return server.HeldPolls() == 1; })) << "and the loop polls on";
}

}  // namespace
}  // namespace Vornak
