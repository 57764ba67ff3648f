// Home as a new guest reaches it, the headless player against the local back
// end: the feed shows the served dashboard's cards in the feed's order, and
// an edit of one entry on the back end's side reaches that card through the
// dashboard loop, in place, without a rebuild or the update-home prompt.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "../engine/ServicesTempDir.h"
#include "HeadlessRun.h"
#include "PictureChecks.h"
#include "TreeDumps.h"
#include "backend/entities/Dashboard.h"
#include "backend/json/Json.h"
#include "devserver/DevServer.h"
#include "engine/ui/TextFormat.h"
#include "feed/EntryTypeName.h"

#ifdef VORNAK_HEADLESS_PLAYER
namespace {

namespace fs = std::filesystem;
using playertest::At;
using playertest::DumpNode;
using playertest::ReadDump;
using Vornak::Entities::Dashboard;
using Vornak::Entities::Abstraction::Entry;
using Vornak::Entities::Enums::EntryType;

constexpr const char* kFeed = "Screens/HomeCanvas/Home/EventScroll/Content";
constexpr const char* kRenamed = "Opener, moved to the new stadium";

std::string CardName(const Entry& entry) {
    return engine::ui::TextFormat::ToUpperInvariant(Vornak::EntryTypeName(entry.EntryType)) + ": " +
           entry._id.value_or("");
}

// The cards the feed should list for the dashboard, top to bottom: dated
// entries by date, then campaign entries by position, both keeping the
// dashboard's order on ties; no card for envelopes, for shakes this player
// has already shaken, or for a second entry with an id already listed.
std::vector<std::string> ExpectedCards(const Dashboard& dashboard) {
    std::vector<std::shared_ptr<Entry>> entries;
    for (const auto& e : dashboard.Entries.value_or(std::vector<std::shared_ptr<Entry>>{}))
        if (e && e->_id) entries.push_back(e);
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        if (a->CampaignPosition.has_value() != b->CampaignPosition.has_value())
            return !a->CampaignPosition.has_value();
        if (a->CampaignPosition) return *a->CampaignPosition < *b->CampaignPosition;
        return a->Date.Ticks() < b->Date.Ticks();
    });
    std::vector<std::string> cards;
    std::set<std::string> listed;
    for (const auto& e : entries) {
        if (e->EntryType == EntryType::Envelope) continue;
        if (auto* shake = dynamic_cast<const Vornak::Entities::Entries::ShakeEntry*>(e.get());
            shake && shake->DashboardIds &&
            std::count(shake->DashboardIds->begin(), shake->DashboardIds->end(), dashboard._id))
            continue;
        if (listed.insert(*e->_id).second) cards.push_back(CardName(*e));
    }
    return cards;
}

// The feed's cards in a dump, top to bottom (the pull indicator left out).
std::vector<std::string> ShownCards(const DumpNode& root) {
    std::vector<std::string> cards;
    if (const DumpNode* content = At(root, kFeed))
        for (const DumpNode& c : content->children)
            // The past results above the feed's cards have tests of their own.
            if (c.name != "PullReload" && c.name != "LoadMorePastEvents" &&
                !c.name.starts_with("RESULT: "))
                cards.push_back(c.name);
    return cards;
}

std::optional<std::string> CardTitle(const DumpNode& root, const std::string& card) {
    const DumpNode* content = At(root, kFeed);
    const DumpNode* node = content ? content->Child(card) : nullptr;
    const DumpNode* title = node ? node->Named("Title") : nullptr;
    return title ? title->FirstText() : std::nullopt;
}

// An event whose name comes from its key (no per-entry translations), which
// the back end then renames.
// A prize's card shows its name itself (an event card shows it through its modules).
std::shared_ptr<Vornak::Entities::Entries::PrizeEntry> RenameablePrize(const Dashboard& dashboard) {
    for (const auto& e : dashboard.Entries.value_or(std::vector<std::shared_ptr<Entry>>{})) {
        auto event = std::dynamic_pointer_cast<Vornak::Entities::Entries::PrizeEntry>(e);
        auto raw = event ? event->NameKey.Raw() : std::nullopt;
        if (event && event->_id && !event->TranslationsBundle && raw && !raw->empty()) return event;
    }
    return nullptr;
}

class HomeFeedRoadTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Start()); }

    // Runs `script` in the headless player on fresh folders; true when every
    // step held.
    bool Launch(const std::string& script) {
        return playertest::RunHeadless(server, dir.path, script, log);
    }

    static bool WaitForFile(const fs::path& file, std::chrono::seconds bound) {
        const auto end = std::chrono::steady_clock::now() + bound;
        while (!fs::exists(file)) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    servicestest::TempDir dir;
    devserver::DevServer server;
    std::string log;
};

TEST_F(HomeFeedRoadTest, TheFeedShowsTheServedCardsInOrderAndAnEditReachesItsCardInPlace) {
    // The back end sends the key with its prefix; a name the dictionary lacks shows bare.
    const std::string renamedTitle = kRenamed;
    const fs::path before = dir.path / "before.json", after = dir.path / "after.json";
    const std::string script = std::string("wait-route /shake/normal 20\n") +
                               "shake 0.5\n"
                               "wait-route /auth/setupName 20\n"
                               "advance 1\n"
                               "tap Screens/AuthCanvas/SetupName/GuestButton\n"
                               "wait-route /home 20\n"
                               "advance 1.5\n"
                               "dump " +
                               before.string() + "\nwait-text " + renamedTitle +
                               "\n"
                               "advance 1\n"
                               "dump " +
                               after.string() + "\n";
    bool ok = false;
    std::thread player([&] { ok = Launch(script); });

    // Once home's tree is dumped, the back end renames one event while the
    // app's check is held open.
    std::shared_ptr<Dashboard> served;
    std::string renamedCard;
    if (WaitForFile(before, std::chrono::seconds(90)) && !server.GuestsCreated().empty()) {
        const std::string id = server.GuestsCreated().front();
        served = server.DashboardOf(id);
        auto event = served ? RenameablePrize(*served) : nullptr;
        if (event && server.WaitForHeldPolls(1, std::chrono::seconds(30))) {
            renamedCard = CardName(*event);
            auto renamed = std::make_shared<Vornak::Entities::Entries::PrizeEntry>(*event);
            renamed->NameKey = Vornak::Json::Text(kRenamed);
            EXPECT_TRUE(server.ReplaceEntry(id, renamed));
        }
    }
    player.join();
    ASSERT_TRUE(served) << log;
    ASSERT_FALSE(renamedCard.empty()) << "a prize whose card shows its name key\n" << log;
    EXPECT_TRUE(ok) << log;
    auto shown = ReadDump(before);
    ASSERT_TRUE(shown) << log;
    const auto titleBefore = CardTitle(*shown, renamedCard);
    ASSERT_TRUE(titleBefore && !titleBefore->empty()) << renamedCard;
    EXPECT_NE(*titleBefore, renamedTitle);

    const std::vector<std::string> expected = ExpectedCards(*served);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(ShownCards(*shown), expected);

    auto later = ReadDump(after);
    ASSERT_TRUE(later) << log;
    EXPECT_EQ(ShownCards(*later), expected) << "no card came or went";
    EXPECT_EQ(CardTitle(*later, renamedCard), renamedTitle);
    for (const std::string& card : expected) {
        if (card == renamedCard) continue;
        EXPECT_EQ(CardTitle(*later, card), CardTitle(*shown, card)) << card;
    }
    const DumpNode* prompt = later->Named("UpdateHomeButton");
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(prompt->active) << "a content change brings no update-home prompt";
    EXPECT_EQ(log.find("the home is rebuilt"), std::string::npos) << log;
}

}  // namespace
#endif
