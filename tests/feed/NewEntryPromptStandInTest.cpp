/*
 * Checks when a newer dashboard deserves a prompt: an id among the current entries that the
 * previous ones lacked, with both dashboards present. Each table row gives two id lists,
 * WithEntries turns them into dashboards or the row passes null instead, and HasNewEntry judges
 * the pair.
 */
#include "feed/NewEntryPromptStandIn.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vornak {
namespace {

using Ids = std::optional<std::vector<std::string>>;

DashboardManager::DashboardPtr WithEntries(const Ids& ids) {
    auto dashboard = std::make_shared<Entities::Dashboard>();
    // Without ids the Entries field stays unset, which is a different input from a list that is
    // there but empty.
    if (!ids) return dashboard;
    dashboard->Entries.emplace();
    for (const auto& id : *ids) {
        auto entry = std::make_shared<Entities::Entries::ShakeEntry>();
        entry->_id = id;
        dashboard->Entries->push_back(entry);
    }
    return dashboard;
}

TEST(NewEntryPromptStandIn, APromptOnlyForAnEntryThePreviousDashboardLacked) {
    struct Case {
        const char* name;
        bool previous, current;
        Ids before, after;
        bool prompt;
    };
    // Going from {a} to {a, c} prompts because of c, while {a, b} to {b, a} does not: order is
    // ignored.
    const Case cases[] = {
        {"the same entries", true, true, Ids{{"a", "b"}}, Ids{{"b", "a"}}, false},
        {"one entry gone", true, true, Ids{{"a", "b"}}, Ids{{"a"}}, false},
        {"one entry new", true, true, Ids{{"a"}}, Ids{{"a", "c"}}, true},
        {"entries where there were none", true, true, std::nullopt, Ids{{"a"}}, true},
        {"no entries now", true, true, Ids{{"a"}}, std::nullopt, false},
        {"no previous dashboard", false, true, std::nullopt, Ids{{"a"}}, false},
        {"no current dashboard", true, false, Ids{{"a"}}, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto previous = c.previous ? WithEntries(c.before) : nullptr;
        auto current = c.current ? WithEntries(c.after) : nullptr;
        EXPECT_EQ(NewEntryPromptStandIn::HasNewEntry(previous, current), c.prompt);
    }
}

}  // namespace
}  // namespace Vornak
