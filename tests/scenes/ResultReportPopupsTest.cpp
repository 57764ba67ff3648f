// The real-result popups as "Main" builds them, sent to the local back end:
// a verifier's double entry, what the report carries, and the reply.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/ui/UiSystem.h"
#include "feed/GuestCardFixture.h"
#include "prediction/IntegerWinnerInputResultPopup.h"
#include "prediction/SimpleWinnerInputResultPopup.h"
#include "scenes/ResultReportPopups.h"

namespace Vornak::FeedTests {
namespace {

using E::Entries::EventEntry;

// The game manager as the popups see it: its restarts and the next fetch's wait.
class RecordingGame final : public GameFace {
public:
    // Points at the fixture's own pointer instead of copying it, so a dashboard replaced there is
    // seen here too. HeldDashboard dereferences it unchecked, so it must be set before the
    // recorder is used.
    std::shared_ptr<E::Dashboard>* held = nullptr;
    // The -1 tells "no wait was ever asked for" from a real number of seconds. A later call
    // overwrites an earlier one.
    int restarts = 0, seconds = -1;
    // The restart and the two popup events land in this one list, which lets a test check their
    // order among each other and, when it is empty, that no success step ran.
    std::vector<std::string> order;
    void RestartCountdown() override {
        ++restarts;
        order.push_back("restart");
    }
    bool isOnline() const override { return true; }
    void CreateConciergeMessage(std::shared_ptr<ConciergeContent>, std::string) override {}
    void LowerUpdateHomeTicker() override {}
    void ClearAndUpdateHome() override {}
    std::shared_ptr<E::Dashboard> HeldDashboard() override { return *held; }
    bool HasSessionToken() const override { return true; }
    void SetSecondsToUpdateDashboard(int s) override { seconds = s; }
};

// Puts both popups into the guest card fixture's scene with a recorder in place of the game
// manager. A test sets up a popup, enters a result and sends it, then looks at three places: the
// requests the local server recorded, the popup's own state, and the order list of the recorder.
class ResultReportPopupsTest : public GuestCardFixture {
protected:
    void SetUp() override {
        GuestCardFixture::SetUp();
        // Set before faces.game can hand out the recorder, because HeldDashboard needs it.
        recording.held = &game.held;
        AppState::Get().faces.game = [this] { return &recording; };
        Scenes::AddResultReportPopups(*runtime.Scenes().ActiveScene());
        // A frame passes between adding the popups and asking for their instances. Both pointers
        // are used right below, hence the fatal check.
        runtime.Step();
        score = IntegerWinnerInputResultPopup::Instance();
        winner = SimpleWinnerInputResultPopup::Instance();
        ASSERT_TRUE(score && winner);
        // The casts give the two popups one common type, which the braced list needs for the loop.
        for (auto* popup :
             {static_cast<ResultReportPopup*>(score), static_cast<ResultReportPopup*>(winner)}) {
            popup->DisableMainButton.Add([this] { recording.order.push_back("disable"); });
            popup->SetEventAsAnswered.Add([this] { recording.order.push_back("answered"); });
        }
    }

    // The right is granted twice: in the back end, and in the held dashboard that the popups get
    // through the recorder. A failed ASSERT leaves only this helper and not the test that called
    // it.
    void MakeVerifier() {
        ASSERT_TRUE(server.AllowResultChecking(*game.held->_id, "trn-cup"));
        game.held->TournamentsAllowedForCheckingIds = std::vector<Json::Text>{"trn-cup"};
    }
    // A started winner event of the cup in the back end's and the held
    // dashboard, in place of the final: rounds and method as its options.
    std::shared_ptr<EventEntry> StartedFight(bool hasDraw) {
        auto e = HeldEvent("evt-final");
        // One hour in the past, so the event counts as started.
        e->Date = InHours(-1);
        auto main = std::make_shared<E::Goals::SimpleWinnerGoal>();
        main->_id = "goal-fight";
        main->IsMain = true;
        main->HasDraw = hasDraw;
        auto option = [](const char* id, const char* name, std::vector<Json::Text> values) {
            auto goal = std::make_shared<E::Goals::OptionGoal>();
            goal->_id = id;
            goal->OptionNameKey = Json::Text(name);
            goal->ValueKeys = std::move(values);
            return goal;
        };
        // The order matters: the report lists its answers as winner, rounds, method, and tests
        // read them by that index.
        e->Goals = std::vector<E::Ptr<E::Abstraction::Goal>>{
            main, option("goal-rounds", "Rounds", {"1", "2", "3"}),
            option("goal-method", "Method", {"KO", "Points", "Decision"})};
        // EXPECT and not ASSERT, because a fatal check cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(server.ReplaceEntry(*game.held->_id, e));
        return e;
    }

    bool Settled(ResultReportPopup& popup) {
        Settle(0.6);
        return !popup.ReportInFlight();
    }
    // Waits for the flag instead of a fixed time, since the reply comes over a real connection. An
    // entry that ended in a conflict has nothing in flight, so the condition already holds for it.
    bool Replied(ResultReportPopup& popup) {
        return Wait([&] { return !popup.ReportInFlight(); });
    }
    // Holds every report since the server began recording, not just the latest, so a test with
    // several rounds compares against the count from the round before.
    std::vector<devserver::RecordedRequest> Reports() const {
        std::vector<devserver::RecordedRequest> out;
        for (auto& r : server.Requests())
            if (r.path == "/api/event/reportresult") out.push_back(r);
        return out;
    }
    static bool Shown(const engine::Component& popup) { return popup.GetNode().ActiveSelf(); }
    // Counts over the whole log, adding 1 for each match, so in a loop the number grows from case
    // to case.
    std::size_t ReportErrors() const {
        std::size_t n = 0;
        for (const auto& log : ErrorLogger::Instance()->errorLog())
            n += log.Method == "ReportResult";
        return n;
    }
    // The score popup with these pages on screen, left and right.
    void Scores(int left, int right) {
        // Page n stands for the score n, so Scores(2, 1) enters 2 on the left and 1 on the right,
        // whichever competitors are there at the time.
        score->leftScrollSnap->GoToPage(left, false);
        score->rightScrollSnap->GoToPage(right, false);
    }
    // The pages count from 0 and belong to a side, not to a goal: the first entry has the rounds
    // on the left and the method on the right, and the confirm entry has them the other way round.
    void Options(int left, int right) {
        winner->leftOptionScrollSnap->GoToPage(left, false);
        winner->rightOptionScrollSnap->GoToPage(right, false);
    }

    RecordingGame recording;
    // Neither popup is owned here; both pointers are the popups' own instances, fetched in SetUp.
    IntegerWinnerInputResultPopup* score = nullptr;
    SimpleWinnerInputResultPopup* winner = nullptr;
};

TEST_F(ResultReportPopupsTest, AVerifiersSwappedScoreIsSentOnceInTheEventsOrder) {
    // The right must be there before the popup is set up, as isVerifier is expected as soon as it
    // is shown.
    MakeVerifier();
    auto semi = HeldEvent("evt-semifinal");
    score->SetupIntegerWinnerInputResultPopup(semi, nullptr, nullptr);
    Settle(0.5);
    ASSERT_TRUE(Shown(*score));
    EXPECT_TRUE(score->isVerifier);
    EXPECT_EQ(score->leftNameText->GetText(), "LIO");
    EXPECT_FALSE(score->sendButton->interactable) << "nothing entered yet";
    // Lions 2 on the left, Eagles 1 on the right. Moving the pickers is what unlocks the send
    // button.
    Scores(2, 1);
    EXPECT_TRUE(score->sendButton->interactable);
    // For a verifier the first send only keeps the entry and asks for it again with the sides
    // swapped, so no request may be recorded yet.
    score->SendIntegerWinnerResult();
    Settle(0.6);
    EXPECT_TRUE(score->isConfirmingResult);
    EXPECT_EQ(score->leftNameText->GetText(), "EAG") << "the sides swapped";
    // The pickers are back at 0 and the button is locked, so the first entry cannot be confirmed
    // by merely tapping again.
    EXPECT_EQ(score->leftScrollSnap->CurrentPage(), 0);
    EXPECT_FALSE(score->sendButton->interactable);
    EXPECT_TRUE(Reports().empty());

    Scores(1, 2);  // Eagles 1 on the left, Lions 2 on the right
    score->SendIntegerWinnerResult();
    ASSERT_TRUE(Replied(*score));
    auto reports = Reports();
    // Fatal, as the next line reads the first element.
    ASSERT_EQ(reports.size(), 1u);
    auto sent = Json::Read<E::Answers::PlayerAnswers>(reports[0].body);
    ASSERT_TRUE(sent && sent->Answers && sent->Answers->size() == 1);
    auto answer =
        std::dynamic_pointer_cast<E::Answers::IntegerWinnerAnswer>(sent->Answers->front());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->_id, "goal-semi-score");
    // The second entry had the Eagles on the left with 1:2, yet the report must name the Lions on
    // the left with 2:1, which is the event's own order.
    EXPECT_EQ(answer->LeftContenderId, "cmp-lions");
    EXPECT_EQ(answer->LeftContenderScore, 2);
    EXPECT_EQ(answer->RightContenderScore, 1);
    EXPECT_EQ(sent->DashboardId, game.held->_id);
    EXPECT_EQ(reports[0].authorization.value_or(""), game.held->Player->TokenSession.value_or(""));

    // Success: the loop is asked for the report soon, the card is told, the
    // thanks are shown and the popup closes.
    EXPECT_EQ(recording.seconds, 5);
    EXPECT_EQ(recording.order, (std::vector<std::string>{"restart", "disable", "answered"}));
    EXPECT_EQ(Popup().headerText->GetText(), "SendRealResultSuccessHeader");
    Settle(0.5);
    EXPECT_FALSE(Shown(*score));
    // Both flags are cleared on closing, so the next opening begins with a first entry again.
    EXPECT_FALSE(score->isVerifier || score->isConfirmingResult);
}

TEST_F(ResultReportPopupsTest, AVerifiersUnswappedRepeatIsAConflictAndNothingIsSent) {
    MakeVerifier();
    score->SetupIntegerWinnerInputResultPopup(HeldEvent("evt-semifinal"), nullptr, nullptr);
    Settle(0.5);
    Scores(2, 1);
    score->SendIntegerWinnerResult();
    Settle(0.6);
    // The same pages now mean something else: with the Eagles on the left, 2:1 gives them 2 and
    // the Lions 1, while the first entry gave the Lions 2 and the Eagles 1.
    Scores(2, 1);
    score->SendIntegerWinnerResult();
    Settle(0.5);
    EXPECT_EQ(Popup().headerText->GetText(), "FinalResultConflictHeader");
    EXPECT_TRUE(Reports().empty());
    Popup().OnYesClick();
    Settle(0.5);
    EXPECT_FALSE(Shown(*score)) << "OK closes the report";
    // A conflict must leave no trace outside the popup: no restart, no disabled button, no
    // answered event.
    EXPECT_TRUE(recording.order.empty());
}

// Winner popup entries: the first entry's pick and option pages (left, right),
// then the confirm entry's on the swapped screen.
struct WinnerCase {
    const char* what;
    bool hasDraw;
    // A choice is 0 for the left side, 1 for the right and 2 for the draw. As the sides swap,
    // naming the same competitor twice takes 0 and then 1, or 1 and then 0. The option pages have
    // to be crossed in the same way.
    int firstChoice, firstLeft, firstRight;
    int confirmChoice, confirmLeft, confirmRight;
    bool sent;
    // Compared only when a report is expected; the draw is reported with an empty id.
    const char* winnerId;
};

TEST_F(ResultReportPopupsTest, AVerifiersWinnerEntriesAreComparedWithTheirOptions) {
    MakeVerifier();
    // Rounds 1-3 and methods KO, Points, Decision, both pickers starting in
    // the middle; the confirm entry shows the method on the left.
    const WinnerCase cases[] = {
        {"winner differs", true, 0, 0, 0, 0, 0, 0, false, ""},
        {"both the draw", true, 2, 0, 0, 2, 0, 0, true, ""},
        {"options agree crosswise", true, 0, 0, 1, 1, 1, 0, true, "cmp-lions"},
        {"an option disagrees", true, 0, 0, 1, 1, 0, 0, false, ""},
        {"no draw, options still compared", false, 1, 1, 0, 0, 1, 0, false, ""},
    };
    // The number of reports at the end of the previous case. The server's record grows through the
    // loop, so each case is judged by the difference.
    std::size_t reports = 0;
    for (const WinnerCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The goals are built anew for each case, because only some of the cases allow a draw.
        auto fight = StartedFight(c.hasDraw);
        winner->SetupSimpleWinnerInputResultPopup(fight, nullptr, nullptr, nullptr, nullptr,
                                                  c.hasDraw);
        Settle(0.5);
        ASSERT_EQ(winner->OptionGoalCount(), 2);
        winner->SetChoice(c.firstChoice);
        // "options agree crosswise" picks the left side, then page 0 of the rounds, "1", and page
        // 1 of the methods, "Points". For a draw the pickers are left where they start.
        if (c.firstChoice != 2) Options(c.firstLeft, c.firstRight);
        winner->SendSimpleWinnerResult();
        Settle(0.6);
        ASSERT_TRUE(winner->isConfirmingResult);
        EXPECT_FALSE(winner->HasPicked()) << "the confirm entry starts empty";
        EXPECT_EQ(winner->leftOptionNameText->GetText(), "[Option_Name]Method");
        winner->SetChoice(c.confirmChoice);
        // In the crosswise case the left page 1 is now the method "Points" and the right page 0
        // the round "1", so everything agrees. With the left page 0, as in "an option disagrees",
        // the method would be "KO" against "Points", which is a conflict.
        if (c.confirmChoice != 2) Options(c.confirmLeft, c.confirmRight);
        winner->SendSimpleWinnerResult();
        ASSERT_TRUE(Replied(*winner));
        auto all = Reports();
        if (!c.sent) {
            EXPECT_EQ(all.size(), reports);
            EXPECT_EQ(Popup().headerText->GetText(), "FinalResultConflictHeader");
        } else {
            ASSERT_EQ(all.size(), reports + 1);
            auto sent = Json::Read<E::Answers::PlayerAnswers>(all.back().body);
            // The winner and both options make three answers, for the draw as well.
            ASSERT_TRUE(sent && sent->Answers && sent->Answers->size() == 3);
            auto pick =
                std::dynamic_pointer_cast<E::Answers::SimpleWinnerAnswer>((*sent->Answers)[0]);
            ASSERT_TRUE(pick);
            EXPECT_EQ(pick->WinnerId, c.winnerId);
            // Wrapped in a string so that the text is compared and not the pointer.
            if (std::string(c.what) == "options agree crosswise") {
                auto rounds =
                    std::dynamic_pointer_cast<E::Answers::OptionAnswer>((*sent->Answers)[1]);
                auto method =
                    std::dynamic_pointer_cast<E::Answers::OptionAnswer>((*sent->Answers)[2]);
                ASSERT_TRUE(rounds && method);
                EXPECT_EQ(rounds->_id, "goal-rounds");
                EXPECT_EQ(rounds->ValueKey, "1");
                EXPECT_EQ(method->_id, "goal-method");
                EXPECT_EQ(method->ValueKey, "Points");
            }
        }
        // Updated after both outcomes, so a conflict carries the old count on and a sent report
        // raises it by one.
        reports = all.size();
        // The message on top, be it the conflict or the thanks, has to go before the next case
        // sets the popup up again. The winner popup is expected to be closed in either case.
        Popup().OnYesClick();
        Popup().CloseGeneralPopup();
        Settle(0.6);
        EXPECT_FALSE(Shown(*winner));
    }
}

TEST_F(ResultReportPopupsTest, TheDecisionLocksTheRoundsOnBothEntries) {
    MakeVerifier();
    auto fight = StartedFight(true);
    winner->SetupSimpleWinnerInputResultPopup(fight, nullptr, nullptr, nullptr, nullptr, true);
    Settle(0.5);
    winner->SetChoice(0);
    Settle(0.5);
    Options(0, 2);  // round 1, then "Decision" in the method picker on the right
    // The lock moves the other picker by itself, which takes some frames.
    Settle(0.3);
    EXPECT_EQ(winner->leftOptionScrollSnap->CurrentPage(), 2) << "moved to the final round";
    // The stored answer has to follow the picker: page 2 of the rounds is "3", although page 0 was
    // entered.
    EXPECT_EQ(winner->thisOptionAnswer1->ValueKey, "3");
    EXPECT_FALSE(winner->leftOptionGroup->interactable);
    // Only the rounds are locked. The method stays free, so the decision can still be changed.
    EXPECT_TRUE(winner->rightOptionGroup->interactable);
    winner->SendSimpleWinnerResult();
    Settle(0.6);

    // Swapped: the method on the left, the rounds on the right.
    winner->SetChoice(1);
    Settle(0.5);
    // Only the method is set, to page 2, "Decision". The rounds on the right are not touched, so
    // their move to page 2 can come only from the lock.
    winner->leftOptionScrollSnap->GoToPage(2, false);
    Settle(0.3);
    EXPECT_EQ(winner->rightOptionScrollSnap->CurrentPage(), 2);
    EXPECT_EQ(winner->thisOptionAnswer2->ValueKey, "3");
    EXPECT_FALSE(winner->rightOptionGroup->interactable);
    EXPECT_TRUE(winner->leftOptionGroup->interactable);
    winner->SendSimpleWinnerResult();
    ASSERT_TRUE(Replied(*winner));
    ASSERT_EQ(Reports().size(), 1u) << "both entries named Lions by decision in round 3";
}

TEST_F(ResultReportPopupsTest, ARefusedReportKeepsThePopupAndItsEntries) {
    // Not a verifier: one entry, and the local back end refuses it.
    auto opener = HeldEvent("evt-opener");
    winner->SetupSimpleWinnerInputResultPopup(opener, nullptr, nullptr, nullptr, nullptr, false);
    Settle(0.5);
    // A plain guest sees "Send"; a verifier opening the same event gets "Verify".
    EXPECT_EQ(winner->sendButtonText->GetText(), "Send");
    // This event has neither a draw nor options, so both parts of the popup are hidden.
    EXPECT_FALSE(winner->drawButtonGroup->GetNode().ActiveSelf());
    EXPECT_FALSE(winner->optionsSection->ActiveSelf());
    winner->SetChoice(0);
    EXPECT_TRUE(winner->sendButton->interactable);
    winner->SendSimpleWinnerResult();
    EXPECT_FALSE(winner->sendButton->interactable) << "no second tap while in flight";
    EXPECT_FALSE(winner->popupGroup->interactable);
    // A second call while the first is in flight must do nothing. The single report counted below
    // proves it, independently of the locked button.
    winner->SendSimpleWinnerResult();
    ASSERT_TRUE(Replied(*winner));

    auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    // Three slots: the winner, then null for the two options the event lacks.
    const std::string sent = reports[0].body;
    // The raw text is searched instead of parsed, so that a null which was written out can be told
    // from an entry that was left out.
    EXPECT_NE(sent.find(R"("WinnerId":"cmp-sharks"},null,null])"), std::string::npos) << sent;
    EXPECT_NE(sent.find(R"("OneSignalAppId":null)"), std::string::npos)
        << "the guest has no push id";

    EXPECT_EQ(ReportErrors(), 1u);
    EXPECT_TRUE(Popup().isPopupOpen);
    // None of the success steps may run after a refusal: the countdown is not restarted and the
    // card is not told.
    EXPECT_TRUE(recording.order.empty());
    EXPECT_TRUE(Shown(*winner));
    EXPECT_TRUE(winner->sendButton->interactable) << "the entry stays and may be sent again";
    EXPECT_EQ(winner->thisSimpleWinnerAnswer->WinnerId, "cmp-sharks");
}

TEST_F(ResultReportPopupsTest, FailuresWithoutAnAcceptingReplyAreFailures) {
    MakeVerifier();
    struct Case {
        const char* what;
        // Run just before the send, so that the fault meets the report and not the setup of the
        // popup.
        std::function<void()> arrange;
    } cases[] = {
        {"a text with a success status", [&] { server.FailNext(200, "nope", "/api/event"); }},
        {"a 500", [&] { server.FailNext(500, "", "/api/event"); }},
        {"no back end", [&] { Connect::ConnectConfig::SetUrlBase("http://127.0.0.1:1"); }},
    };
    // The log is not emptied between cases, so the expected total goes 1, 2, 3, one error for each
    // failed send.
    std::size_t errors = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        score->SetupIntegerWinnerInputResultPopup(HeldEvent("evt-semifinal"), nullptr, nullptr);
        Settle(0.5);
        score->isVerifier = false;  // one entry is enough here
        // Any move away from the starting pages makes an entry that can be sent; the score itself
        // plays no part here.
        Scores(1, 0);
        c.arrange();
        score->SendIntegerWinnerResult();
        ASSERT_TRUE(Replied(*score));
        EXPECT_EQ(ReportErrors(), ++errors);
        EXPECT_TRUE(Shown(*score));
        EXPECT_TRUE(recording.order.empty());
        // Needed after the last case, which points the client at an address with no back end;
        // after the others it changes nothing.
        Connect::ConnectConfig::SetUrlBase(server.BaseUrl());
        Popup().CloseGeneralPopup();
        // A failed report leaves the popup open, so the test closes it itself and waits before the
        // next case sets it up.
        score->CloseIntegerWinnerInputResultPopup();
        Settle(0.6);
    }
}

TEST_F(ResultReportPopupsTest, TheCardsReportButtonOpensThePopupAndStaysOffOnceReported) {
    MakeVerifier();
    auto opener = HeldEvent("evt-opener");
    // The popup is reached through a real card here, so the way from the button to the popup and
    // back to the card is covered as well.
    NewEventEntry& card = Build(opener);
    ASSERT_TRUE(card.isInProgress);
    // Has the card decide afresh whether its button is usable; for a running event that a verifier
    // may report it must be.
    card.MainButtonCheck(true);
    ASSERT_TRUE(card.mainButton->interactable);
    // Runs the button's current action, just as a tap would.
    card.MainButtonAction.Invoke();
    Settle(0.5);
    ASSERT_TRUE(Shown(*winner));
    EXPECT_EQ(winner->currentEvent, opener);
    EXPECT_EQ(winner->leftNameText->GetText(), "SHA");
    EXPECT_EQ(winner->sendButtonText->GetText(), "Verify");
    // The Sharks are on the left, so 1 names the Lions.
    winner->SetChoice(1);
    winner->SendSimpleWinnerResult();
    Settle(0.6);
    winner->SetChoice(0);  // the Lions again, now on the left
    winner->SendSimpleWinnerResult();
    ASSERT_TRUE(Replied(*winner));
    ASSERT_EQ(Reports().size(), 1u);

    // The test has not touched the card since its button was used, so this state can only have
    // come from the accepted report.
    EXPECT_TRUE(card.hasBeenAnswered);
    EXPECT_FALSE(card.mainButton->interactable);
    // The check that enabled the button before the report must not enable it again.
    card.MainButtonCheck(true);
    EXPECT_FALSE(card.mainButton->interactable) << "the report button stays off";
    Popup().CloseGeneralPopup();
    Settle(0.6);
    // Goes round the button and calls the card directly: the popup has to stay shut because the
    // event is reported, not merely because the button is off.
    card.OpenResultInputPopup();
    Settle(0.5);
    EXPECT_FALSE(Shown(*winner));
}

}  // namespace
}  // namespace Vornak::FeedTests
