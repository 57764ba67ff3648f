// The event card's guess against the local back end: the reply decides, and
// only a sent and accepted guess reaches the held and stored dashboards.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/Preferences.h"
#include "feed/GuestCardFixture.h"

namespace Vornak::FeedTests {
namespace {

using E::Entries::EventEntry;

constexpr const char* kEvent = "evt-final";

class NewEventEntryGuessTest : public GuestCardFixture {
protected:
    // The base set-up runs first because the lines after it write to the dashboard it holds. The
    // password is there so that a stored copy can be seen to lack it, and "before" marks the
    // preference as untouched: a test that still reads it knows that nothing was stored.
    void SetUp() override {
        GuestCardFixture::SetUp();
        game.held->Player->Password = "secret";
        engine::Preferences::Current()->SetString(NewEventEntry::serializedDashboardKey, "before");
    }

    std::shared_ptr<EventEntry> HeldEvent() const { return GuestCardFixture::HeldEvent(kEvent); }
    // The held event's card, opened with the winner picked.
    NewEventEntry& OpenedWithPick(const std::string& winner) {
        NewEventEntry& card = Build(HeldEvent());
        card.StartAnimationSequence();
        Winner(card)->Pick(winner);
        return card;
    }
    // True means that no guess is in flight any more, not that one was accepted. It is also true
    // at once, without a frame, when OnSubmit sent nothing, so callers check the outcome
    // themselves.
    bool Send(NewEventEntry& card) {
        card.OnSubmit();
        return Wait([&] { return !card.GuessInFlight(); });
    }
    std::size_t Guesses() const {
        std::size_t n = 0;
        for (const auto& r : server.Requests()) n += r.path.starts_with("/api/guess");
        return n;
    }
    // Reads the first answer of the first guess, so the event must already have one. An answer of
    // another kind gives a readable text instead of a null access, and the comparison then fails
    // with a clear message.
    static Json::Text SentWinner(const EventEntry& e) {
        auto pick = std::dynamic_pointer_cast<E::Answers::SimpleWinnerAnswer>(
            (*(*e.PlayersAnswers)[0]->Answers)[0]);
        return pick ? pick->WinnerId : Json::Text("(no winner pick)");
    }
    std::string Stored() const {
        return engine::Preferences::Current()->GetString(NewEventEntry::serializedDashboardKey);
    }
    // The count covers everything the logger holds, earlier rows included, so a test compares it
    // before and after a send.
    std::size_t GuessErrors() const {
        std::size_t n = 0;
        for (const auto& log : ErrorLogger::Instance()->errorLog()) n += log.Method == "Guess";
        return n;
    }
};

TEST_F(NewEventEntryGuessTest, AFirstGuessIsHeldStoredAndRewarded) {
    NewEventEntry& card = OpenedWithPick("cmp-lions");
    ASSERT_TRUE(card.mainButton->interactable);
    // OnSubmit is called directly here, not through Send, because the overlay and the opened flag
    // must be seen while the reply is still outstanding.
    card.OnSubmit();
    EXPECT_TRUE(Loading());
    EXPECT_EQ(engine::Preferences::Current()->GetInt(NewEventEntry::AlreadyOpenedEventKey), 1);
    ASSERT_TRUE(Wait([&] { return !card.GuessInFlight(); }));

    EXPECT_FALSE(Loading());
    auto held = HeldEvent();
    ASSERT_TRUE(held->PlayersAnswers);
    ASSERT_EQ(held->PlayersAnswers->size(), 1u);
    EXPECT_EQ(SentWinner(*held), "cmp-lions");
    // The stored text is parsed back into a dashboard to show that it is whole and readable. An
    // unset password and an empty one both pass, but "secret" does not.
    auto stored = Json::Read<Json::Ptr<E::Dashboard>>(Stored());
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)->Player->Password.value_or(""), "");
    EXPECT_EQ(ticker.energy, std::vector<int>{card.EnergyReward});
    EXPECT_EQ(card.mainButtonText->GetText(), "EDITVERB");
    EXPECT_TRUE(card.hasOldAnswer);
    EXPECT_FALSE(card.isOpen);

    // What the back end got: the session's ids, the pick and the player's name.
    const auto requests = server.Requests();
    // Takes the earliest guess request, as the server's list also holds the requests made for
    // other things, such as the guest's registration.
    auto guess = std::find_if(requests.begin(), requests.end(),
                              [](const auto& r) { return r.path.starts_with("/api/guess"); });
    ASSERT_NE(guess, requests.end());
    EXPECT_EQ(guess->authorization, game.held->Player->TokenSession);
    auto body = Json::Read<E::Answers::PlayerAnswers>(guess->body);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->DashboardId, game.held->_id);
    EXPECT_EQ(body->EventId, kEvent);
    EXPECT_EQ(body->PlayerName, game.held->Player->Name);

    // A later pick that is never sent changes nothing held.
    card.StartAnimationSequence();
    // If the held record shared its answer object with the card's module, this pick would change
    // it without a send.
    Winner(card)->Pick("cmp-eagles");
    EXPECT_EQ(SentWinner(*HeldEvent()), "cmp-lions");

    // An edit replaces the guess and earns nothing more.
    ASSERT_TRUE(Send(card));
    // Size 1 shows that the edit took the old guess's place instead of being added behind it. The
    // reward list also stays at the one entry from the first send.
    EXPECT_EQ(HeldEvent()->PlayersAnswers->size(), 1u);
    EXPECT_EQ(SentWinner(*HeldEvent()), "cmp-eagles");
    EXPECT_EQ(ticker.energy.size(), 1u);
}

TEST_F(NewEventEntryGuessTest, ARefusedOrFailedGuessChangesNothingHeldOrStored) {
    struct Row {
        const char* name;
        std::function<void()> arrange;
    };
    // Kept because one row overwrites the session token, and each later row needs the good one
    // back.
    const std::string token = game.held->Player->TokenSession.value_or("");
    // The started event last: from then on the back end refuses every guess.
    const std::vector<Row> rows = {
        {"a 500", [&] { server.FailNext(500, "boom", "/api/guess"); }},
        {"a body with a success status",
         [&] { server.FailNext(200, "{\"ok\":true}", "/api/guess"); }},
        {"a token error", [&] { game.held->Player->TokenSession = "not-a-token"; }},
        {"no back end", [&] { Connect::ConnectConfig::SetUrlBase("http://127.0.0.1:1"); }},
        {"the event has started on the back end",
         [&] {
             // The date is changed on a copy, so only the server's event has started. The held one
             // keeps its later start, the card still lets the guess go out, and the refusal comes
             // from the back end.
             auto started = std::make_shared<EventEntry>(*HeldEvent());
             started->Date =
                 Json::DateTime::FromParts(2020, 1, 1, 0, 0, 0, Json::DateTimeKind::Utc);
             ASSERT_TRUE(server.ReplaceEntry(*game.held->_id, started));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Undoes what the previous row may have broken, before the new card is opened. The
        // server's started event is the one change that is not undone.
        Connect::ConnectConfig::SetUrlBase(server.BaseUrl());
        game.held->Player->TokenSession = token;
        NewEventEntry& card = OpenedWithPick("cmp-lions");
        // The failure is arranged after the card is open with its pick, so it can affect the send
        // but not the building of the card.
        row.arrange();
        const std::size_t errors = GuessErrors();
        ASSERT_TRUE(Send(card));
        EXPECT_FALSE(Loading());
        EXPECT_FALSE(HeldEvent()->PlayersAnswers && !HeldEvent()->PlayersAnswers->empty());
        EXPECT_EQ(Stored(), "before");
        // Exactly one more than before the send: a failure is logged, and logged once.
        EXPECT_EQ(GuessErrors(), errors + 1);
        EXPECT_TRUE(Popup().isPopupOpen);
        EXPECT_TRUE(ticker.energy.empty());
        EXPECT_FALSE(card.hasOldAnswer);
        EXPECT_EQ(card.mainButtonText->GetText(), "GUESSVERB");
        // A pick after the failure must stay in the card as well, as the held event still has no
        // guess of its own.
        Winner(card)->Pick("cmp-eagles");
        EXPECT_FALSE(HeldEvent()->PlayersAnswers && !HeldEvent()->PlayersAnswers->empty());
        // A popup left open would let the next row's popup check pass without a new error, and a
        // card left alive would still be in the scene beside the next one.
        Popup().CloseGeneralPopup();
        Settle();
        card.DestroyCard();
    }
}

TEST_F(NewEventEntryGuessTest, AGuessWhoseEventLeftTheDashboardStillGivesTheEditLook) {
    NewEventEntry& card = OpenedWithPick("cmp-lions");
    // The delay leaves time to remove the event between the submit and the reply.
    server.SetDelay(std::chrono::milliseconds(200));
    card.OnSubmit();
    auto& entries = *game.held->Entries;
    // Removes the event from the held dashboard while the card keeps its own pointer to it. The
    // null test is needed because the list holds pointers.
    std::erase_if(entries, [](const auto& e) { return e && e->_id == kEvent; });
    ASSERT_TRUE(Wait([&] { return !card.GuessInFlight(); }));
    EXPECT_NE(Stored(), "before");
    EXPECT_EQ(card.mainButtonText->GetText(), "EDITVERB");
    EXPECT_FALSE(card.thisEventEntry->PlayersAnswers &&
                 !card.thisEventEntry->PlayersAnswers->empty())
        << "the card's record is not the dashboard's any more";
}

TEST_F(NewEventEntryGuessTest, NoEnergyRewardIsQueuedForAnEventWithoutOne) {
    // Set before the card is built from this event, so no reward is shown or sent from an older
    // value.
    HeldEvent()->LightningEnergy = 0;
    NewEventEntry& card = OpenedWithPick("cmp-lions");
    ASSERT_TRUE(Send(card));
    EXPECT_TRUE(card.hasOldAnswer);
    EXPECT_TRUE(ticker.energy.empty());
}

TEST_F(NewEventEntryGuessTest, NothingIsSentWhileTheTickerPlaysOrOffline) {
    NewEventEntry& card = OpenedWithPick("cmp-lions");
    ticker.ticking = true;
    card.OnSubmit();
    EXPECT_FALSE(card.GuessInFlight());
    // Cleared again so that the second submit is stopped by being offline and by nothing else.
    ticker.ticking = false;
    SetOnline(false, true);
    card.OnSubmit();
    EXPECT_FALSE(card.GuessInFlight());
    // Frames run before the count, so a request that was merely started late would still be found.
    Settle();
    EXPECT_EQ(Guesses(), 0u);
}

TEST_F(NewEventEntryGuessTest, ACardGoneBeforeItsReplyReleasesTheOverlay) {
    NewEventEntry& card = OpenedWithPick("cmp-lions");
    server.SetDelay(std::chrono::milliseconds(200));
    card.OnSubmit();
    EXPECT_TRUE(Loading());
    card.DestroyCard();
    runtime.Step();
    EXPECT_FALSE(Loading());
    // Twice the server's delay, so the reply has had time to come. The frames after it would then
    // deliver it, and the held event must stay without a guess.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    Settle();
    EXPECT_FALSE(HeldEvent()->PlayersAnswers && !HeldEvent()->PlayersAnswers->empty());
}

}  // namespace
}  // namespace Vornak::FeedTests
