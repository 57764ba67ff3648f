// The league section of an event card under way, against the local back end:
// opening the card asks for its leagues and builds the section, whose first
// league's guesses arrive as rows and grow the card; closing destroys it;
// reopening before it went reuses the leagues; and a reply that comes after
// the card closed, or to a section closed meanwhile, reaches nothing.
#include <gtest/gtest.h>

#include "feed/GuestCardFixture.h"
#include "prediction/LeagueFixtures.h"

namespace Vornak::FeedTests {
namespace {

using E::Entries::EventEntry;
using PredictionTests::HeldClient;
using PredictionTests::Person;
using PredictionTests::Score;

constexpr const char* kEvent = "evt-semifinal";

class NewEventEntryLeaguesTest : public GuestCardFixture {
protected:
    NewEventEntryLeaguesTest() { guestName = "Me"; }

    // The started event's card, with the section's requests held when `held`.
    NewEventEntry& Card(HeldClient* held = nullptr) {
        engine::Template tmpl = [held](engine::Node& parent) -> engine::Node& {
            engine::Node& node = CardTemplate()(parent);
            node.GetComponent<NewEventEntry>()->leagueTop10SectionPrefab =
                PredictionTests::Top10SectionTemplate(held);
            return node;
        };
        return Build(Started(), tmpl);
    }
    // Opens or closes the card and lets its tweens run.
    void Toggle(NewEventEntry& card, double settle = 1) {
        card.DoEntryTweens();
        Settle(settle);
    }
    std::shared_ptr<EventEntry> Started() const { return HeldEvent(kEvent); }
    std::size_t LeagueRequests() const {
        std::size_t n = 0;
        for (const auto& r : server.Requests())
            n += r.path == std::string("/api/event/leagues/") + kEvent;
        return n;
    }
    static std::vector<std::string> Names(const LeagueTop10Section& section) {
        std::vector<std::string> names;
        for (const auto& row : section.localTop10EntriesScripts)
            if (row) names.push_back(row->participantNameText->GetText());
        return names;
    }
    static float Height(const NewEventEntry& card) {
        return card.thisEntryTransform->extraSize.Get().y;
    }
};

TEST_F(NewEventEntryLeaguesTest, AnOpenedCardShowsItsLeaguesGuessesAndGrows) {
    NewEventEntry& card = Card();
    ASSERT_TRUE(card.isInProgress);
    ui::Group& home = card.GetNode().Parent()->AddComponent<ui::Group>();
    card.homeScreenCanvas = engine::Ref(home);
    card.DoEntryTweens();
    EXPECT_FALSE(home.interactable) << "the home waits while the card opens";
    ASSERT_TRUE(Wait([&] {
        return card.thisLeagueTop10SectionScript &&
               !card.thisLeagueTop10SectionScript->localTop10Entries.empty();
    }));
    Settle();
    LeagueTop10Section& section = *card.thisLeagueTop10SectionScript;
    EXPECT_EQ(LeagueRequests(), 1u);
    EXPECT_EQ(section.leagueSelectDropdown->Options().at(0).text, "WEEKEND PICKS");
    EXPECT_EQ(Names(section), (std::vector<std::string>{"Carla", "Dan", "Eve", "Me"}));
    // The player's own row, and the two scores of Carla's guess.
    EXPECT_EQ(section.localTop10EntriesScripts[3]->bandsToRecolor[0]->color,
              (ui::Color{0, 0, 1, 1}));
    EXPECT_TRUE(section.localTop10EntriesScripts[0]->leftParticipantGuessText->Bold());
    EXPECT_TRUE(section.localTop10EntriesScripts[2]->haventGuessedTextObject->ActiveSelf());
    // Last of the other modules, and the card grows by 145 + 4 × 85 + 25 − 135.
    EXPECT_EQ(&card.otherModulesContent->Child(card.otherModulesContent->ChildCount() - 1),
              &section.GetNode());
    EXPECT_FLOAT_EQ(Height(card), card.originalFinalEntryHeight + 375);
    EXPECT_FLOAT_EQ(card.finalEntryHeight, card.originalFinalEntryHeight);
    // The section's growth replaced the opening's size tween, and with it its end.
    EXPECT_TRUE(home.interactable) << "the home takes taps again";
}

TEST_F(NewEventEntryLeaguesTest, ClosingDestroysTheSectionAndReopeningSoonReusesItsLeagues) {
    NewEventEntry& card = Card();
    card.DoEntryTweens();
    ASSERT_TRUE(Wait([&] {
        return card.thisLeagueTop10SectionScript &&
               !card.thisLeagueTop10SectionScript->localTop10Entries.empty();
    }));
    engine::Ref<LeagueTop10Section> first = card.thisLeagueTop10SectionScript;
    card.DoEntryTweens();
    EXPECT_TRUE(first->isClosing);
    // Opened again before the section went: its leagues, no request.
    card.DoEntryTweens();
    EXPECT_EQ(LeagueRequests(), 1u);
    ASSERT_TRUE(card.thisLeagueTop10SectionScript);
    EXPECT_NE(card.thisLeagueTop10SectionScript.Get(), first.Get());
    ASSERT_TRUE(
        Wait([&] { return !card.thisLeagueTop10SectionScript->localTop10Entries.empty(); }));
    Settle();
    EXPECT_FALSE(first) << "the closed section went";

    Toggle(card);
    EXPECT_FALSE(card.localLeagueTop10Section);
    EXPECT_FALSE(card.thisLeagueTop10SectionScript);
    Toggle(card, 0);
    EXPECT_TRUE(Wait([&] { return LeagueRequests() == 2; }));
}

// Replies held until after the card closed, or until a new section replaced
// the one that asked, change nothing of the card or its section.
TEST_F(NewEventEntryLeaguesTest, ALateReplyReachesNothing) {
    HeldClient held;
    NewEventEntry& card = Card(&held);
    card.DoEntryTweens();
    ASSERT_TRUE(Wait([&] { return held.requests.size() == 1; }));
    Toggle(card);
    const float closed = Height(card);
    held.Answer(0, {Person(1, "Late", {Score(1, 0)})});
    Settle();
    EXPECT_FLOAT_EQ(Height(card), closed);
    EXPECT_FALSE(card.localLeagueTop10Section);

    card.DoEntryTweens();
    ASSERT_TRUE(Wait([&] { return held.requests.size() == 2; }));
    engine::Ref<LeagueTop10Section> old = card.thisLeagueTop10SectionScript;
    card.DoEntryTweens();
    card.DoEntryTweens();
    ASSERT_EQ(held.requests.size(), 3u) << "the new section asks for itself";
    // The old section closing, its reply arrives: the open card keeps its size.
    held.Answer(1, {Person(1, "Old", {Score(1, 0)})});
    Settle();
    EXPECT_FALSE(old);
    EXPECT_TRUE(card.thisLeagueTop10SectionScript->localTop10Entries.empty());
    EXPECT_FLOAT_EQ(Height(card), card.originalFinalEntryHeight);
    // And once it has gone, still nothing.
    held.Answer(1, {Person(1, "Old", {Score(1, 0)})});
    held.Answer(2, {Person(1, "New", {Score(1, 0)})});
    Settle();
    EXPECT_EQ(Names(*card.thisLeagueTop10SectionScript), std::vector<std::string>{"New"});
    EXPECT_FLOAT_EQ(Height(card), card.originalFinalEntryHeight + 145 + 85 + 25 - 135);
}

TEST_F(NewEventEntryLeaguesTest, AFailedListIsLoggedAndShownAndKeepsTheRows) {
    HeldClient held;
    NewEventEntry& card = Card(&held);
    card.DoEntryTweens();
    ASSERT_TRUE(Wait([&] { return held.requests.size() == 1; }));
    held.Answer(0, {Person(1, "Ana", {Score(1, 0)}), Person(2, "Ben", {Score(0, 0)})});
    Settle();
    LeagueTop10Section& section = *card.thisLeagueTop10SectionScript;
    const float grown = Height(card);

    section.ShowLeagueTop10s();
    held.Fail(1, "Player is not a member of this league");
    Settle();
    EXPECT_TRUE(Popup().isPopupOpen);
    std::size_t logged = 0;
    for (const auto& log : ErrorLogger::Instance()->errorLog()) logged += log.Method == "GetTopTen";
    EXPECT_EQ(logged, 1u);
    EXPECT_EQ(Names(section), (std::vector<std::string>{"Ana", "Ben"}));
    EXPECT_FLOAT_EQ(Height(card), grown);
    Popup().CloseGeneralPopup();

    section.ShowLeagueTop10s();
    held.Empty(2);
    Settle();
    EXPECT_TRUE(section.localTop10Entries.empty());
    EXPECT_FLOAT_EQ(Height(card), card.originalFinalEntryHeight + 35);
}

}  // namespace
}  // namespace Vornak::FeedTests
