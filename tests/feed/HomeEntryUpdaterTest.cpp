/*
 * Checks when a change of dashboards makes the player see a prompt, using pairs of dashboards and
 * two visible effects: the prompt count on the fake game and the "Entry: " lines in the log ring.
 * The fixture installs the fake game and a feed with a settable card count, which the updater
 * reaches through global registration, not through arguments. One table calls the comparison
 * directly, while the last test goes through DashboardManager, so it also covers subscribing and
 * unsubscribing. The static helpers behind the comparison are tested without the fixture, since
 * they need only entries.
 */
#include "feed/HomeEntryUpdater.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CardFixture.h"
#include "feed/HomeFeedCalls.h"
#include "shell/core/AppState.h"
#include "shell/core/DashboardManager.h"
#include "shell/services/TestServices.h"

namespace Vornak {
namespace {

using Entities::Enums::EntryType;
using Entities::Enums::ShakeType;
using FeedTests::FakeGame;
using FeedTests::MakeEntry;
using EntryPtr = HomeEntryUpdater::EntryPtr;
using Entries = std::optional<std::vector<EntryPtr>>;
namespace E = Entities::Entries;

// A feed that only reports how many cards it lists.
class CountedFeed final : public HomeFeedCalls {
public:
    // Matters when both entry lists are empty: with 2 cards the updater prompts, with 0 it does
    // not.
    int cards = 0;
    void UpdateEntries(std::shared_ptr<Entities::Dashboard>,
                       std::shared_ptr<Entities::Datas::FavoriteCompetitorLastResult>) override {}
    void CheckAllEventsStates(int) override {}
    void CheckAndCloseOpenedEntries(const std::string&, bool) override {}
    void SetAllEntriesStatus(bool) override {}
    void ClearHome() override {}
    int TotalUpdateableEntries() const override { return cards; }
};

class HomeEntryUpdaterTest : public ::testing::Test {
protected:
    // The reset comes first so that nothing set by an earlier test survives; the fake game is
    // hooked in after the services are installed.
    void SetUp() override {
        AppState::Reset();
        TestServices::Install();
        AppState::Get().faces.game = [this] { return &game; };
        HomeFeedCalls::SetCurrent(&feed);
    }
    // Both globals point into this fixture, the feed by address and the game through a lambda
    // holding `this`, so they are dropped before the members are destroyed.
    void TearDown() override {
        HomeFeedCalls::Unregister(&feed);
        AppState::Reset();
    }

    // Filters by prefix because the ring also holds other lines, such as the updater's own start
    // message.
    static std::vector<std::string> EntryLines() {
        std::vector<std::string> lines;
        for (const auto& line : engine::Log::Recent())
            if (line.text.starts_with("Entry: ")) lines.push_back(line.text);
        return lines;
    }

    FakeGame game;
    CountedFeed feed;
};

// A nullopt stays an absent list, which differs from an empty one: two empty lists can prompt, an
// absent one does not.
std::shared_ptr<Entities::Dashboard> Dash(Entries entries, int version = 3) {
    auto dashboard = std::make_shared<Entities::Dashboard>();
    dashboard->Entries = std::move(entries);
    dashboard->Version = version;
    return dashboard;
}

// Shared by the tests below, so they must not be changed there; a test that needs a special entry
// makes its own.
const EntryPtr kEventA = MakeEntry<E::EventEntry>("A");
const EntryPtr kEventB = MakeEntry<E::EventEntry>("B");
const EntryPtr kEventC = MakeEntry<E::EventEntry>("C");
const EntryPtr kPrize = MakeEntry<E::PrizeEntry>("P");
const EntryPtr kEnvelope = MakeEntry<E::EnvelopeEntry>("E");

TEST_F(HomeEntryUpdaterTest, PromptsOnlyWhenAnUpdateableEntryCameOrWent) {
    struct Case {
        const char* name;
        bool previous, current;
        Entries before, after;
        int version, cards;
        int prompts;
        std::vector<std::string> lines;
    };
    // A leftover that cannot be updated is logged by kind and does not end the check. With E gone
    // and C new, the envelope gives "Entry: Envelope", then the added event gives the prompt. With
    // A, B becoming A, C, the missing B already prompts, so the count is 1 and not 2.
    const Case cases[] = {
        {"version 0", true, true, Entries{{kEventA}}, Entries{{kEventB, kEventC}}, 0, 1, 0, {}},
        {"an event removed",
         true,
         true,
         Entries{{kEventA, kEventB}},
         Entries{{kEventA}},
         3,
         2,
         1,
         {}},
        {"a prize added",
         true,
         true,
         Entries{{kEventA}},
         Entries{{kEventA, kPrize}},
         3,
         1,
         0,
         {"Entry: Prize"}},
        {"an event added",
         true,
         true,
         Entries{{kEventA}},
         Entries{{kEventA, kEventC}},
         3,
         1,
         1,
         {}},
        {"an envelope removed",
         true,
         true,
         Entries{{kEventA, kEnvelope}},
         Entries{{kEventA}},
         3,
         2,
         0,
         {"Entry: Envelope"}},
        // Removed first: an event gone asks once, and what came is not looked at.
        {"one gone and one new",
         true,
         true,
         Entries{{kEventA, kEventB}},
         Entries{{kEventA, kEventC}},
         3,
         2,
         1,
         {}},
        {"an envelope gone, an event new",
         true,
         true,
         Entries{{kEnvelope}},
         Entries{{kEventC}},
         3,
         1,
         1,
         {"Entry: Envelope"}},
        {"both empty, cards listed",
         true,
         true,
         Entries{std::in_place},
         Entries{std::in_place},
         3,
         2,
         1,
         {}},
        {"both empty, no cards",
         true,
         true,
         Entries{std::in_place},
         Entries{std::in_place},
         3,
         0,
         0,
         {}},
        {"a duplicated id gone",
         true,
         true,
         Entries{{kEnvelope, kEnvelope, kEventA}},
         Entries{{kEventA}},
         3,
         2,
         0,
         {"Entry: Envelope"}},
        {"the same ids reordered",
         true,
         true,
         Entries{{kEventA, kEventB}},
         Entries{{kEventB, kEventA}},
         3,
         2,
         0,
         {}},
        {"no previous dashboard", false, true, std::nullopt, Entries{{kEventA}}, 3, 1, 0, {}},
        {"no current dashboard", true, false, Entries{{kEventA}}, std::nullopt, 3, 1, 0, {}},
        {"no previous entry list", true, true, std::nullopt, Entries{{kEventA}}, 3, 1, 0, {}},
        {"no current entry list", true, true, Entries{{kEventA}}, std::nullopt, 3, 1, 0, {}},
        {"an absent element",
         true,
         true,
         Entries{{kEventA, nullptr}},
         Entries{{kEventA}},
         3,
         1,
         0,
         {}},
    };
    // One updater serves all rows, so a row would fail if an earlier comparison left something
    // behind in it.
    HomeEntryUpdater detector;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The ring and the prompt count add up across calls, so both are cleared to make each
        // row's numbers its own.
        engine::Log::ClearRing();
        game.prompts = 0;
        feed.cards = c.cards;
        // The row's version goes to the current dashboard alone; the previous one keeps 3. The
        // version 0 row therefore shows that the new dashboard's version can stop the check.
        detector.CheckHomeEntries(c.previous ? Dash(c.before) : nullptr,
                                  c.current ? Dash(c.after, c.version) : nullptr);
        EXPECT_EQ(game.prompts, c.prompts);
        EXPECT_EQ(EntryLines(), c.lines);
    }
}

TEST(HomeEntryUpdaterTables, ShakesFollowTheirKindAndAnUnknownKindIsNotUpdateable) {
    struct Case {
        ShakeType kind;
        bool updateable;
    };
    // The value 9 is outside the listed kinds and stands for one that the lookup has no row for;
    // it must give false, not throw.
    const Case cases[] = {{ShakeType::Sponsored, true}, {ShakeType::Event, true},
                          {ShakeType::Question, true},  {ShakeType::Time, true},
                          {ShakeType::Lightning, true}, {static_cast<ShakeType>(9), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // A new shake for each row, because the next line writes the kind into it.
        auto shake = MakeEntry<E::ShakeEntry>("S");
        shake->ShakeType = c.kind;
        EXPECT_EQ(HomeEntryUpdater::IsEntryGoingToUpdate({shake}), c.updateable);
    }
    // Every kind the entry converter reads has a row.
    for (int kind = 0; kind <= 8; ++kind)
        EXPECT_TRUE(HomeEntryUpdater::entryUpdateTable.contains(static_cast<EntryType>(kind)));
}

// The leftover entries as "<id>@<object>", so equal ids from other objects show.
std::vector<std::string> Named(const std::vector<EntryPtr>& entries,
                               const std::vector<EntryPtr>& objects) {
    std::vector<std::string> names;
    for (const auto& entry : entries) {
        // Compares pointers, not ids, and takes the first match. An entry that is not in `objects`
        // would show as the list's size.
        std::size_t at = 0;
        while (at < objects.size() && objects[at] != entry) ++at;
        names.push_back(entry->_id.value_or("?") + "@" + std::to_string(at));
    }
    return names;
}

TEST(HomeEntryUpdaterLeftovers, KeepsTheFirstOrderAndEachIdOnce) {
    auto again = MakeEntry<E::EventEntry>("B");   // another object with B's id
    auto lowerA = MakeEntry<E::EventEntry>("a");  // ids compare by case
    // Without A, the leftovers are C, B, B, C, a. The second B and C are dropped as repeated ids,
    // and "B@1" rather than "B@3" proves that the first object was kept.
    const std::vector<EntryPtr> objects{kEventC, kEventB, kEventA, again, kEventC, lowerA};
    auto first = Dash(Entries{objects});
    auto second = Dash(Entries{{kEventA}});
    EXPECT_EQ(Named(HomeEntryUpdater::GetLeftoverEntries(*first, *second), objects),
              (std::vector<std::string>{"C@0", "B@1", "a@5"}));
    EXPECT_TRUE(HomeEntryUpdater::GetLeftoverEntries(*second, *first).empty());
}

TEST_F(HomeEntryUpdaterTest, ListensToTheDashboardSetWhileItLives) {
    // Set before the updater exists, so it causes no prompt and serves as the previous dashboard
    // for the next set.
    DashboardManager::SetDashboard(Dash(Entries{{kEventA}}));
    {
        HomeEntryUpdater detector;
        EXPECT_TRUE(engine::Log::Contains("Home entry updater initialized."));
        DashboardManager::SetDashboard(Dash(Entries{{kEventA, kEventB}}));
        EXPECT_EQ(game.prompts, 1);

        // Removing B would normally prompt, as the table shows, so an unchanged count means the
        // updater no longer hears the event.
        detector.StopListening();
        DashboardManager::SetDashboard(Dash(Entries{{kEventA}}));
        EXPECT_EQ(game.prompts, 1);
    }
    {
        // This one is never told to stop; leaving the block must unsubscribe it.
        HomeEntryUpdater detector;
        DashboardManager::SetDashboard(Dash(Entries{{kEventA, kEventC}}));
        EXPECT_EQ(game.prompts, 2);
    }
    DashboardManager::SetDashboard(Dash(Entries{{kEventA}}));
    EXPECT_EQ(game.prompts, 2);
    // A listener left here would point at a destroyed updater.
    EXPECT_EQ(DashboardManager::OnDashboardSet().Count(), 0u);
}

}  // namespace
}  // namespace Vornak
