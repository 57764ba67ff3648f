// The question card: its looks as built, the options' demonstration and the
// answer button, the answer against the local back end, and newer copies.
#include "feed/NewQuestionEntry.h"

#include <gtest/gtest.h>

#include <chrono>

#include "backend/connect/QuestionConnect.h"
#include "feed/EntryConstructors.h"
#include "feed/EventCardFixture.h"
#include "feed/LocalSession.h"
#include "prediction/QuestionFixtures.h"

namespace Vornak::FeedTests {
namespace {

using E::Entries::QuestionEntry;
using PredictionTests::Answer;
using PredictionTests::MakeQuestion;
using PredictionTests::MakeQuestionEntry;
using PredictionTests::Share;
using PredictionTests::TextOption;

// Returns a builder, not a card: each call adds a fresh QuestionCard node under the parent it is
// given and wires the component's references by hand. It leaves OnInit to the caller, so the card
// holds no entry until Build has run. A field the card reads in OnInit has to be wired here first.
inline engine::Template QuestionCardTemplate() {
    return [](engine::Node& parent) -> engine::Node& {
        engine::Node& root = parent.AddChild("QuestionCard");
        ui::Rect& rect = ui::RectOf(root);
        rect.extraSize = {996, 0};
        auto& card = root.AddComponent<NewQuestionEntry>();
        card.FeedEntryType = E::Enums::EntryType::Question;
        card.CanGuestEnter = true;
        card.thisEntryTransform = engine::Ref(rect);
        auto node = [&](engine::Node& under, const char* name) -> engine::Node& {
            return under.AddChild(name);
        };
        engine::Node& section = node(root, "Section");
        card._section = engine::Ref(section.AddComponent<ui::VerticalLayout>());
        card._questionNameTextSection = engine::Ref(node(section, "Name"));
        card.questionNameText =
            engine::Ref(card._questionNameTextSection->AddComponent<ui::Text>());
        engine::Node& content = node(section, "MainModuleContent");
        ui::RectOf(content);
        card.mainModuleContent = engine::Ref(content);
        card.mainModuleGroup = engine::Ref(content.AddComponent<ui::Group>());
        card._rewardsSection = engine::Ref(node(section, "Rewards"));
        card.rewardsSectionObj = engine::Ref(node(*card._rewardsSection, "RewardsRow"));
        card.rewardsText = engine::Ref(card.rewardsSectionObj->AddComponent<ui::Text>());
        card._mainButtonSection = engine::Ref(node(section, "MainButtonSection"));
        engine::Node& button = node(*card._mainButtonSection, "MainButton");
        card.mainButton = engine::Ref(button.AddComponent<ui::Button>());
        card.mainButtonText = engine::Ref(node(button, "Caption").AddComponent<ui::Text>());
        card._openCloseTab = engine::Ref(node(root, "Tab").AddComponent<ui::Group>());
        engine::Node& pictures = node(root, "Pictures");
        // There are three picture slots while a question can have four options, which is why the
        // first test expects the fourth option's address never to reach the log. The three nodes
        // share one name, so the card's fields are what tells them apart.
        for (auto* loader :
             {&card.externalIcon1Loader, &card.externalIcon2Loader, &card.externalIcon3Loader}) {
            *loader = engine::Ref(node(pictures, "Picture").AddComponent<ImageLoader>());
            (*loader)->testing = true;
        }
        // It starts hidden so that the check in the first test shows the card itself switched it
        // on.
        card.shine3Obj = engine::Ref(node(pictures, "Shine3"));
        card.shine3Obj->SetActive(false);
        card._questionOddsSection = engine::Ref(PredictionTests::StripOn(node(root, "Strip"), 16));
        // These two are templates, not instances. Until the card builds from them it has neither
        // an options module nor bars, and the tests read those null references as the sign of
        // which side of the card is showing.
        card.multipleChoiceQuestionModulePrefab = PredictionTests::OptionsTemplate;
        card.oddsModule = PredictionTests::BarsTemplate;
        return root;
    };
}

// Four text options, pictures at addresses that are never fetched.
std::shared_ptr<QuestionEntry> FourOptions() {
    std::vector<std::shared_ptr<E::Abstraction::Target>> targets;
    for (const char* id : {"a", "b", "c", "d"})
        targets.push_back(TextOption(id, "Option", std::string("pic://") + id));
    auto e = MakeQuestionEntry(MakeQuestion(targets));
    e->LightningEnergy = 5;
    return e;
}

// Builds an entry already answered with "b", where counts[i] is the share of option ids[i]. The
// options are cut to the number of counts: {2, 5, 1} leaves a, b and c with 2, 5 and 1 votes. Pass
// two to four counts, since "b" has to survive the cut and there are four ids to read from.
std::shared_ptr<QuestionEntry> AnsweredWithShares(std::vector<int> counts) {
    auto e = FourOptions();
    e->Question->Targets->resize(counts.size());
    std::vector<E::Ptr<E::OddsV2>> rows;
    const char* ids[] = {"a", "b", "c", "d"};
    for (std::size_t i = 0; i < counts.size(); ++i) rows.push_back(Share(ids[i], counts[i]));
    // With no rows the entry's odds stay as MakeQuestionEntry left them, rather than becoming an
    // empty list.
    if (!rows.empty()) e->QuestionEntryOdds = rows;
    Answer(*e, "b");
    return e;
}

// Builds cards from the hand-made template inside the shared feed fixture and gives the tests
// short ways to read their state. Height, bars and the button are read from the card's own nodes,
// so a test sees what the player would see.
class NewQuestionEntryTest : public EventCardFixture {
protected:
    void SetUp() override {
        EventCardFixture::SetUp();
        // The name and the caption are compared as translated texts, so a card that showed the
        // bare key would fail.
        TestTerms::SetEnglish({{"[Question_Instruction]WhoWins", "Who wins?"},
                               {"AnswerVerb", "Answer"},
                               {"TotalVotes", "Total votes"},
                               {"YouAreOfflineHeader", "Offline"}});
    }

    // Runs the order a card needs: instantiate, OnInit, then one frame. The card works on the very
    // entry passed in, not on a copy, so a test that keeps its own pointer can watch what OnInit
    // and OnUpdate write into it.
    NewQuestionEntry& Build(std::shared_ptr<QuestionEntry> e) {
        engine::Node& node =
            engine::Instantiate(QuestionCardTemplate(), *templates.eventListContent);
        auto* made = node.GetComponent<NewQuestionEntry>();
        made->OnInit(std::move(e));
        runtime.Step();
        return *made;
    }
    // Valid only while the card is unanswered: the module reference is null once the card shows an
    // answer, and this dereferences it unchecked.
    static MultipleChoiceAnswer& Options(NewQuestionEntry& card) {
        return *card.thisMultipleChoiceAnswer;
    }
    static float ContentHeight(NewQuestionEntry& card) {
        return ui::RectOf(*card.mainModuleContent).extraSize.Get().y;
    }
    // Zero also stands for a card whose bars have not been built, so a missing module gives a
    // failed comparison instead of a crash.
    static std::size_t Bars(NewQuestionEntry& card) {
        return card._questionOddsModule ? card._questionOddsModule->questionOddsComponents.size()
                                        : 0;
    }
    // Reads the button's own flag. This is not the same as MainButtonInteractable(), which turns
    // true when the demonstration ends, while the button still waits for a tap.
    static bool Alive(NewQuestionEntry& card) { return card.mainButton->interactable; }
};

// Checks the state right after Build for an unanswered card, then for answered ones, which are
// also opened to compare their closed and open heights.
TEST_F(NewQuestionEntryTest, BuiltUnansweredOrAnswered) {
    // The counts below are exact, so lines logged by earlier tests have to go before the card is
    // built.
    engine::Log::ClearRing();
    NewQuestionEntry& fresh = Build(FourOptions());
    EXPECT_EQ(Options(fresh).optionSlicesScripts.size(), 4u);
    for (const char* shown : {"pic://a", "pic://b", "pic://c"})
        EXPECT_EQ(engine::Log::Count(std::string("url: ") + shown), 1u) << shown;
    EXPECT_EQ(engine::Log::Count("url: pic://d"), 0u);
    EXPECT_TRUE(fresh.shine3Obj->ActiveSelf());
    // The final values are the height the card will have when opened; CardHeight is the height it
    // has now, still closed.
    EXPECT_FLOAT_EQ(fresh.finalScreenY, 1000);
    EXPECT_FLOAT_EQ(fresh.finalEntrySize.y, 1000);
    EXPECT_FLOAT_EQ(fresh.CardHeight(), 300);
    EXPECT_EQ(fresh.questionNameText->GetText(), "Who wins?");
    EXPECT_EQ(fresh.mainButtonText->GetText(), "Answer");
    EXPECT_FALSE(fresh._questionOddsSection->GetNode().ActiveSelf());
    EXPECT_FALSE(Alive(fresh));

    struct Case {
        const char* name;
        std::vector<int> counts;  // empty: the back end sent none
        std::size_t rows;
    } cases[] = {{"three shares", {2, 5, 1}, 3}, {"no shares: the defaults", {}, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empty counts would cut the question down to no options at all. The defaults case
        // therefore builds with four zeros to keep all four options and then drops the odds.
        auto e = c.counts.empty() ? AnsweredWithShares({0, 0, 0, 0}) : AnsweredWithShares(c.counts);
        if (c.counts.empty()) e->QuestionEntryOdds.reset();
        NewQuestionEntry& card = Build(e);
        Settle();
        EXPECT_FALSE(card.thisMultipleChoiceAnswer);
        // For the defaults case this also shows that the card wrote the rows into the entry, since
        // the odds were null before Build.
        ASSERT_EQ(e->QuestionEntryOdds->size(), c.rows);
        // Three rows give 3 × 187 + 260 = 821, four give 1008. The value is known while the card
        // is still closed at 280.
        EXPECT_FLOAT_EQ(card.finalScreenY, c.rows * 187.f + 260);
        EXPECT_FLOAT_EQ(card.CardHeight(), 280);
        EXPECT_EQ(Bars(card), c.rows);
        EXPECT_FLOAT_EQ(card._openCloseTab->alpha, 0);
        EXPECT_TRUE(card._questionOddsSection->GetNode().ActiveSelf());
        // The same call opens a closed card and closes an open one. Here the card is closed, so it
        // grows to finalScreenY, and the strip of shares gives way to the bars.
        card.StartAnimationSequence();
        Settle();
        EXPECT_FLOAT_EQ(card.CardHeight(), card.finalScreenY);
        // The content is lower than the card: 3 × 164 + 157 = 649 for three rows, 813 for four.
        EXPECT_FLOAT_EQ(ContentHeight(card), c.rows * 164.f + 157);
        EXPECT_FALSE(card._questionOddsSection->GetNode().ActiveSelf());
        EXPECT_FLOAT_EQ(card._section->padding.top, 80);
    }
    // The defaults: the player's option holds every vote.
    EXPECT_EQ(engine::Log::Count("names no option"), 0u);
}

// Follows two separate things, the choice and the button. A tap during the demonstration is kept
// as the choice but does not wake the button; a tap after it does both.
TEST_F(NewQuestionEntryTest, TheButtonWakesOnlyOnATapAfterTheDemonstration) {
    NewQuestionEntry& card = Build(FourOptions());
    card.StartAnimationSequence();
    // (4 + 1) × 0.2 s: a tap before it ends leaves the button dead.
    Settle(0.9);
    EXPECT_FALSE(card.MainButtonInteractable());
    Options(card).optionSlicesScripts[1]->OnButtonClick();
    EXPECT_FALSE(Alive(card));
    // Brings the total to 1.05 s, just past the 1.0 s of the demonstration for four options.
    Settle(0.15);
    EXPECT_TRUE(card.MainButtonInteractable());
    EXPECT_FALSE(Alive(card));
    for (auto& slice : Options(card).optionSlicesScripts) EXPECT_FALSE(slice->isSelected);
    // The choice made during the demonstration still counts as the answer.
    EXPECT_EQ(Options(card).thisAnswer->TargetIdentifier, "b");
    // The first tap after the end, on "c", replaces the earlier "b" and wakes the button.
    Options(card).optionSlicesScripts[2]->OnButtonClick();
    EXPECT_TRUE(Alive(card));

    // Closing and opening kill the button again, whatever was chosen before.
    card.StartAnimationSequence();
    EXPECT_FALSE(Alive(card));
    Settle();
    // The card was closed by the call before, so this one opens it and the demonstration runs
    // again. After 1.1 s it is over, yet the button stays dead although "c" is still the choice: a
    // new tap is needed.
    card.StartAnimationSequence();
    Settle(1.1);
    EXPECT_EQ(Options(card).thisAnswer->TargetIdentifier, "c");
    EXPECT_FALSE(Alive(card));
}

// Feeds one card a series of copies and tells apart changes taken in quietly, such as shares, from
// those that prompt the player. Each step builds on what the card kept from the one before, so
// their order matters.
TEST_F(NewQuestionEntryTest, NewerCopies) {
    // Shares that differ at index 2; a longer list is compared over the held length.
    auto held = AnsweredWithShares({2, 5, 1});
    NewQuestionEntry& card = Build(held);
    Settle();
    engine::Log::ClearRing();
    auto longer = AnsweredWithShares({2, 5, 1, 4});
    // Held 2, 5, 1 against 2, 5, 1, 4: the three positions in common agree, so no difference is
    // logged and the fourth row is not taken over.
    card.OnUpdate(longer);
    EXPECT_EQ(engine::Log::Count("are different on index"), 0u);
    EXPECT_EQ(held->QuestionEntryOdds->size(), 3u);

    card.OnUpdate(AnsweredWithShares({2, 5, 3}));
    EXPECT_EQ(engine::Log::Count("Odds for question qst are different on index 2"), 1u);
    // Read through the test's own pointer, which shows that the held entry itself was updated.
    EXPECT_EQ((*held->QuestionEntryOdds)[2]->Count, 3);
    Settle(1.1);
    // Three votes out of 2 + 5 + 3 = 10 make 30%.
    EXPECT_EQ(card._questionOddsSection->questionOddsEntryComponents[2]->_odds->GetText(), "30%");
    EXPECT_EQ(game.prompts, 0);

    // A new date or another question: the update prompt.
    auto moved = AnsweredWithShares({2, 5, 3});
    moved->Date = Json::DateTime::FromParts(2099, 1, 1, 0, 0, 0, Json::DateTimeKind::Utc);
    card.OnUpdate(moved);
    EXPECT_EQ(game.prompts, 1);
    auto other = AnsweredWithShares({2, 5, 3});
    // The copy carries the date of the previous one, so that the question's id is the change under
    // test and not the date.
    other->Date = moved->Date;
    other->Question->_id = "question-2";
    card.OnUpdate(other);
    EXPECT_EQ(game.prompts, 2);
    EXPECT_EQ(held->Question->_id, "question-2");

    auto rewarded = AnsweredWithShares({2, 5, 3});
    rewarded->Date = moved->Date;
    rewarded->Question->_id = "question-2";
    rewarded->Reward = 7;
    card.OnUpdate(rewarded);
    EXPECT_EQ(card.rewardsText->GetText(), "7");
}

// The held entry has no answer and the newer copy has one. The card drops its options, closes and
// has to be opened again to show the bars.
TEST_F(NewQuestionEntryTest, AnAnswerGivenElsewhereTurnsAnOpenUnansweredCardAnswered) {
    NewQuestionEntry& card = Build(FourOptions());
    card.StartAnimationSequence();
    Settle();
    ASSERT_TRUE(card.isOpen);
    auto answered = FourOptions();
    Answer(*answered, "c");
    card.OnUpdate(answered);
    Settle();
    EXPECT_FALSE(card.thisMultipleChoiceAnswer);
    EXPECT_FALSE(card.isOpen);
    EXPECT_FLOAT_EQ(card.CardHeight(), 280);
    ASSERT_EQ(card.thisQuestionEntry->QuestionEntryOdds->size(), 4u);
    // The copy brings no shares, so the defaults apply: the one vote goes to the answer "c", at
    // index 2, and the list still has a row for each of the four options.
    EXPECT_EQ((*card.thisQuestionEntry->QuestionEntryOdds)[2]->Count, 1);
    EXPECT_EQ(Bars(card), 4u);
    card.StartAnimationSequence();
    Settle();
    EXPECT_FLOAT_EQ(card.CardHeight(), 4 * 187.f + 260);
    EXPECT_FLOAT_EQ(ContentHeight(card), 4 * 164.f + 157);
}

TEST_F(NewQuestionEntryTest, TheConstructorMakesOneCardPerEntryAndHandsItTheHome) {
    templates.newQuestionEntryPrefab = QuestionCardTemplate();
    // The group is set before any entry is created, because the card is given it on creation.
    templates.homeCanvasGroup = engine::Ref(templates.eventListContent->AddComponent<ui::Group>());
    QuestionEntryConstructor constructor(templates);
    auto e = FourOptions();
    constructor.CreateEntry(e);
    // A second entry for the same question. One card in the feed's list and one in the node tree
    // show that no stray node was left behind either.
    constructor.CreateEntry(FourOptions());
    runtime.Step();
    ASSERT_EQ(feed.cards.size(), 1u);
    auto* card = dynamic_cast<NewQuestionEntry*>(feed.cards[0].Get());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(templates.eventListContent->FindAllInSubtree<NewQuestionEntry>(false).size(), 1u);
    EXPECT_EQ(card->homeScreenGroup, templates.homeCanvasGroup);
    EXPECT_EQ(card->CheckOpenEntries.Count(), 1u);

    // Opening holds the home's input until the card has grown.
    card->StartAnimationSequence();
    EXPECT_FALSE(templates.homeCanvasGroup->interactable);
    Settle();
    EXPECT_TRUE(templates.homeCanvasGroup->interactable);
}

// ---- against the local back end ---------------------------------------------------

constexpr const char* kQuestion = "qst-mvp";

// Runs the same card against a back end on this machine, with a newly registered guest whose
// dashboard supplies the question. Requests are checked as the server received them.
class NewQuestionEntryReplyTest : public WithLocalBackEnd<NewQuestionEntryTest> {
protected:
    // The base comes first, since registering the guest needs the back end it starts.
    void SetUp() override {
        WithLocalBackEnd::SetUp();
        HoldNewGuest("device-question");
    }

    // Gives null when the dashboard has no entry with this id, or when that entry is not a
    // question.
    std::shared_ptr<QuestionEntry> HeldQuestion() const {
        for (const auto& entry : *game.held->Entries)
            if (entry && entry->_id == kQuestion)
                return std::dynamic_pointer_cast<QuestionEntry>(entry);
        return nullptr;
    }
    // The held question's card, opened, its demonstration over and `option` tapped.
    NewQuestionEntry& OpenedWithChoice(int option) {
        NewQuestionEntry& card = Build(HeldQuestion());
        card.StartAnimationSequence();
        // Waits out the demonstration; a tap before its end would leave the button dead and
        // nothing could be sent.
        Settle();
        Options(card).optionSlicesScripts.at(option)->OnButtonClick();
        return card;
    }
    std::size_t Answers() const {
        std::size_t n = 0;
        for (const auto& r : server.Requests()) n += r.path.starts_with("/api/question/");
        return n;
    }
    // The log is shared through a singleton and may hold earlier errors, so compare the number
    // before and after instead of expecting a fixed one.
    std::size_t AnswerErrors() const {
        std::size_t n = 0;
        for (const auto& log : ErrorLogger::Instance()->errorLog())
            n += log.Method == "AnswerQuestion";
        return n;
    }

    // Sends the card's answer and checks the answered card: its shares, its
    // height, the reward and the answer it keeps.
    void ExpectAccepted(NewQuestionEntry& card, const std::string& chosen,
                        const std::vector<std::pair<std::string, int>>& expected) {
        // A failed assertion here leaves this helper only; the calling test runs on.
        ASSERT_TRUE(Alive(card));
        card.OnSubmit();
        EXPECT_TRUE(Loading());
        ASSERT_TRUE(Wait([&] { return !card.AnswerInFlight(); }));
        EXPECT_FALSE(Loading());
        EXPECT_TRUE(card.alreadyAnswered);
        EXPECT_FALSE(card.thisMultipleChoiceAnswer);
        EXPECT_FLOAT_EQ(card.finalScreenY, 1006);
        // Comparing the whole list proves that the reward of 5 was given exactly once.
        EXPECT_EQ(ticker.energy, std::vector<int>{5});
        std::vector<std::pair<std::string, int>> shares;
        for (const auto& row : *card.thisQuestionEntry->QuestionEntryOdds)
            shares.emplace_back(row->TargetId.value_or(""), row->Count);
        EXPECT_EQ(shares, expected);
        ASSERT_TRUE(card.thisOldAnswer);
        EXPECT_EQ(card.thisOldAnswer->QuestionId, kQuestion);
        EXPECT_EQ(card.thisOldAnswer->TargetIdentifier, chosen);
        // The answered card closes by itself once the reply is in, which is why the next call
        // opens it.
        Settle();
        EXPECT_FALSE(card.isOpen);
        EXPECT_FLOAT_EQ(card.CardHeight(), 280);
        EXPECT_EQ(card._questionOddsSection->questionOddsEntryComponents.size(), expected.size());
        card.StartAnimationSequence();
        Settle();
        EXPECT_FLOAT_EQ(card.CardHeight(), 1006);
        EXPECT_EQ(Bars(card), expected.size());
    }
};

TEST_F(NewQuestionEntryReplyTest, TheBackEndsCountsComeBackForAMixedQuestionsCompetitorOption) {
    // The question's options are texts but for the last, a competitor: the
    // choice is read by its own kind.
    NewQuestionEntry& card = OpenedWithChoice(2);
    ExpectAccepted(card, "cmp-lions", {{"goalkeeper", 4}, {"striker", 9}, {"cmp-lions", 1}});
    // A copy held in a local, so that both ends of the search belong to one list and the found
    // request stays valid for the checks.
    const auto requests = server.Requests();
    auto sent = std::find_if(requests.begin(), requests.end(),
                             [](const auto& r) { return r.path.starts_with("/api/question/"); });
    ASSERT_NE(sent, requests.end());
    EXPECT_EQ(sent->path, "/api/question/answerQuestion/" + *game.held->_id);
    EXPECT_EQ(sent->authorization, game.held->Player->TokenSession);
}

TEST_F(NewQuestionEntryReplyTest, AReplyWithoutCountsShowsTheDefaults) {
    // Despite the call's name the status is 200: the next answer request succeeds with empty
    // lists. It has to be set before the answer is sent, and the path keeps it from being used up
    // by other requests.
    server.FailNext(200, R"({"odds":[],"playerAnswers":[]})", "/api/question/");
    NewQuestionEntry& card = OpenedWithChoice(1);
    ExpectAccepted(card, "striker", {{"goalkeeper", 0}, {"striker", 1}, {"cmp-lions", 0}});
    // The player's own answer stands in for the missing list.
    ASSERT_TRUE(card.thisQuestionEntry->PlayersAnswers);
    EXPECT_EQ((*card.thisQuestionEntry->PlayersAnswers)[0]->DashboardId, game.held->_id);
    EXPECT_EQ((*card.thisQuestionEntry->PlayersAnswers)[0]->EventId, kQuestion);
}

TEST_F(NewQuestionEntryReplyTest, ACardClosedBeforeTheReplyStaysClosed) {
    NewQuestionEntry& card = OpenedWithChoice(0);
    // Holds the reply back long enough for the card to be closed while the answer is still on its
    // way.
    server.SetDelay(std::chrono::milliseconds(200));
    card.OnSubmit();
    card.StartAnimationSequence();
    ASSERT_TRUE(Wait([&] { return !card.AnswerInFlight(); }));
    Settle();
    EXPECT_TRUE(card.alreadyAnswered);
    EXPECT_FALSE(card.isOpen);
    EXPECT_FLOAT_EQ(card.CardHeight(), 280);
    // The reply still turned the card into its answered form: closed, it shows the strip of
    // shares.
    EXPECT_TRUE(card._questionOddsSection->GetNode().ActiveSelf());
}

TEST_F(NewQuestionEntryReplyTest, ARefusalKeepsTheOptionsAndOfflineSendsNothing) {
    NewQuestionEntry& card = OpenedWithChoice(1);
    // The player answered on another device first: the back end refuses this one.
    auto elsewhere = std::make_shared<E::Answers::MultipleChoiceQuestionAnswer>();
    elsewhere->QuestionId = kQuestion;
    elsewhere->TargetIdentifier = "goalkeeper";
    bool done = false;
    // Sent past the card with the same player's session, so the back end already holds
    // "goalkeeper" when the card submits "striker".
    Connect::QuestionConnect::AnswerQuestion(elsewhere, *game.held->_id,
                                             *game.held->Player->TokenSession,
                                             [&](std::string error, E::Answers::QuestionAnswer) {
                                                 EXPECT_EQ(error, "");
                                                 done = true;
                                             });
    // The callback writes to a local by reference, so the test must not go on before it has run.
    ASSERT_TRUE(Wait([&] { return done; }));

    const std::size_t errors = AnswerErrors();
    engine::Log::ClearRing();
    card.OnSubmit();
    ASSERT_TRUE(Wait([&] { return !card.AnswerInFlight(); }));
    EXPECT_FALSE(Loading());
    EXPECT_TRUE(Popup().isPopupOpen);
    EXPECT_EQ(AnswerErrors(), errors + 1);
    EXPECT_EQ(engine::Log::Count("Player has already answered this"), 1u);
    // A refusal leaves the card as it was, open with its options and without a reward, so the
    // player's choice is not lost.
    EXPECT_TRUE(card.thisMultipleChoiceAnswer);
    EXPECT_FALSE(card.alreadyAnswered);
    EXPECT_TRUE(card.isOpen);
    EXPECT_TRUE(ticker.energy.empty());
    // The popup has to be closed here, or the check for the offline popup further down would pass
    // on this one.
    Popup().CloseGeneralPopup();
    Settle();

    // Offline: the offline popup, no request, no overlay.
    const std::size_t sent = Answers();
    SetOnline(false, false);
    card.OnSubmit();
    EXPECT_FALSE(card.AnswerInFlight());
    EXPECT_FALSE(Loading());
    EXPECT_TRUE(Popup().isPopupOpen);
    // Gives a request sent by mistake time to reach the server before the count is compared.
    Settle();
    EXPECT_EQ(Answers(), sent);
}

}  // namespace
}  // namespace Vornak::FeedTests
