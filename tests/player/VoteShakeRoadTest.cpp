// A vote shake played from its card, the headless player against the local
// back end: a swipe and the chevron bring the third option to the pager, the
// vote and a shake send it, the back end holds it for the token's player, and
// the card waits in its voted state once the next dashboard has come in.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../engine/ServicesTempDir.h"
#include "HeadlessRun.h"
#include "Scripts.h"
#include "TreeDumps.h"
#include "backend/entities/Dashboard.h"
#include "backend/entities/ShakePackage.h"
#include "devserver/DevServer.h"

#ifdef VORNAK_HEADLESS_PLAYER
namespace {

namespace fs = std::filesystem;
namespace E = Vornak::Entities;
using playertest::At;
using playertest::ReadDump;

const std::string kCard = "Screens/HomeCanvas/Home/EventScroll/Content/SHAKE: shk-vote-open";
const std::string kButton = kCard + "/Inner/OpenedContent/MainButtonBand/ShakeButton";
const std::string kVote = "Screens/VoteShakeCanvas/VoteShake";
constexpr const char* kVotePath = "/vnext/api/shake/shk-vote-open";

TEST(VoteShakeRoadTest, AShakenVoteIsHeldForThePlayerAndTheCardShowsItVoted) {
    servicestest::TempDir dir;
    devserver::DevServer server;
    ASSERT_TRUE(server.Start());
    // Guests may not enter a vote shake.
    server.RegisterNewPlayers();
    const fs::path card = dir.path / "card.json", choosing = dir.path / "choosing.json",
                   voted = dir.path / "voted.json";
    const std::string script =
        std::string(playertest::kRegisteredToHome) + "reveal " + kCard + "\nadvance 0.5\ndump " +
        card.string() + "\ntap " + kCard + "/Inner/OpenCloseButton\nadvance 1.5\nreveal " +
        kButton + "\ntap " + kButton + "\nwait-route /shake/vote 10\nadvance 1\n" +
        "swipe -700 0 " + kVote + "/VoteSection/Options\nadvance 1\ntap " + kVote +
        "/VoteSection/NextPage\nadvance 1\ndump " + choosing.string() + "\ntap " + kVote +
        "/VoteSection/VoteButton\nadvance 0.6\nshake 0.5\nwait-route /home 20\n" +
        "wait-log Updated player dashboard\nadvance 2\ndump " + voted.string() + "\n";
    std::string log;
    ASSERT_TRUE(playertest::RunHeadless(server, dir.path, script, log)) << log;
    ASSERT_EQ(server.GuestsCreated().size(), 1u);
    const std::string id = server.GuestsCreated().front();

    // The card names itself from the fixtures' texts.
    auto before = ReadDump(card);
    ASSERT_TRUE(before) << log;
    const auto* name = At(*before, kCard + "/Inner/NameClosed");
    ASSERT_TRUE(name && name->FirstText());
    EXPECT_EQ(*name->FirstText(), "TEAM COLOUR VOTE");

    // One page an option, in the question's order: the third is green.
    auto chosen = ReadDump(choosing);
    ASSERT_TRUE(chosen) << log;
    const auto* question = At(*chosen, kVote + "/Question");
    ASSERT_TRUE(question && question->FirstText());
    EXPECT_EQ(*question->FirstText(), "Which colour should the team wear?");
    const auto* content = At(*chosen, kVote + "/VoteSection/Options/Content");
    ASSERT_TRUE(content);
    ASSERT_EQ(content->children.size(), 3u);
    const auto* third = content->children[2].Child("Name");
    ASSERT_TRUE(third && third->FirstText());
    EXPECT_EQ(*third->FirstText(), "Green");

    // One vote went out, for the page shown, under the player's own token.
    int votes = 0;
    for (const auto& r : server.Requests()) {
        if (r.method != "POST" || r.path != kVotePath) continue;
        ++votes;
        EXPECT_EQ(r.status, 200) << r.body;
        EXPECT_EQ(server.DashboardIdOf(r.authorization.value_or("")), id);
        auto package = Vornak::Json::Read<E::Packages::ShakePackage>(r.body);
        ASSERT_TRUE(package && package->ShakeQuestionAnswers) << r.body;
        EXPECT_EQ(package->ShakeQuestionAnswers->DashboardId.value_or(""), id);
    }
    EXPECT_EQ(votes, 1);

    // The back end holds it: the player has shaken, and voted green.
    auto held = server.DashboardOf(id);
    ASSERT_TRUE(held && held->Entries);
    std::shared_ptr<E::Entries::ShakeEntry> shake;
    for (const auto& e : *held->Entries)
        if (e && e->_id == "shk-vote-open")
            shake = std::dynamic_pointer_cast<E::Entries::ShakeEntry>(e);
    ASSERT_TRUE(shake && shake->DashboardIds && shake->Answers);
    ASSERT_EQ(shake->DashboardIds->size(), 1u);
    EXPECT_EQ(shake->DashboardIds->front().value_or(""), id);
    ASSERT_EQ(shake->Answers->size(), 1u);
    EXPECT_EQ(shake->Answers->front()->TargetIdentifier.value_or(""), "green");

    // The card after the next dashboard: voted, counting down, no way back in.
    auto after = ReadDump(voted);
    ASSERT_TRUE(after) << log;
    const auto* endsIn = At(*after, kCard + "/Inner/VotingEndsIn");
    ASSERT_TRUE(endsIn);
    EXPECT_TRUE(endsIn->active);
    const auto* countdownText = endsIn->Child("Text");
    ASSERT_TRUE(countdownText);
    const auto countdown = countdownText->FirstText();
    ASSERT_TRUE(countdown);
    EXPECT_EQ(countdown->rfind("Voting ends in ", 0), 0u) << *countdown;
    const auto* yourVote = At(*after, kCard + "/Inner/YourVoteWas");
    ASSERT_TRUE(yourVote);
    EXPECT_TRUE(yourVote->active);
    const auto* open = At(*after, kCard + "/Inner/OpenCloseButton");
    ASSERT_TRUE(open);
    EXPECT_FALSE(open->active);
}

}  // namespace
#endif
