// The shake card's and the vote screen's templates as "Main" builds them: the
// references their components read, the app's look, and what each state of
// the card shows inside the card.
#include "scenes/ShakeCard.h"

#include <gtest/gtest.h>

#include "ContentCanvas.h"
#include "ThemeColours.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiSystem.h"
#include "feed/ShakeEntry.h"
#include "feed/VoteShakeManager.h"
#include "feed/VoteShakeResultController.h"
#include "prediction/QuestionFixtures.h"
#include "scenes/VoteShakeScreen.h"
#include "shell/services/TestTerms.h"

namespace Vornak::Scenes {
namespace {

namespace E = Entities;
namespace ui = engine::ui;
using E::Enums::ShakeType;
using PredictionTests::MakeQuestion;
using PredictionTests::TextOption;
using Record = E::Entries::ShakeEntry;

// Instantiates the templates on a bare content canvas and feeds the card records built in memory.
// Shake or Vote makes a record, Ranked adds the player's answer and the counts, and Make creates
// the card, initialises it and steps once, which leaves it shut. From there StartAnimationSequence
// opens the card and a second call shuts it again, so a test calls it, lets the animation run, and
// then compares heights, texts, colours and bounds.
class ShakeCardTest : public ContentCanvasTest {
protected:
    void SetUp() override {
        ContentCanvasTest::SetUp();
        // The records carry only keys, so the exact texts expected below, such as "Total votes 4"
        // and "Which colour?", depend on these terms.
        TestTerms::SetEnglish({{"[Question_Instruction]WhoWins", "Which colour?"},
                               {"(VoteShake)Result", "Result"},
                               {"(VoteShake)TotalVotes", "Total votes"},
                               {"(VoteShake)SeeResults", "See results"},
                               {"(VoteShake)VotingEndsIn", "Voting ends in"},
                               {"[TextTarget_Name]Red", "Red"},
                               {"[TextTarget_Name]Blue", "Blue"}});
    }
    // The entry type is the same for each card; the shake type passed in is what tells a
    // sponsor's, an event's and a vote's card apart.
    static std::shared_ptr<Record> Shake(ShakeType type) {
        auto e = std::make_shared<Record>();
        e->_id = "shk";
        e->EntryType = E::Enums::EntryType::Shake;
        e->ShakeType = type;
        e->NameKey = Json::Text("Colours");
        e->ImageSponsoredUrl = "pic://sponsor";
        return e;
    }
    static std::shared_ptr<Record> Vote() {
        // A vote is a shake of type Question with two options. The identifiers "red" and "blue"
        // matter, because Ranked refers to them.
        auto e = Shake(ShakeType::Question);
        e->Question = MakeQuestion(
            {TextOption("red", "Red", "pic://red"), TextOption("blue", "Blue", "pic://blue")});
        // This is the start of the year 2100 in UTC, far enough ahead that the vote has not closed
        // when the tests run.
        e->CloseDate =
            Json::DateTime::FromUnixMilliseconds(4'102'444'800'000LL, Json::DateTimeKind::Utc);
        return e;
    }
    static void Ranked(Record& e) {
        // Expects a record from Vote, since the answer and the ranking name its options. The
        // player chose blue; red has 1 vote and blue 3, so the total is 4 and blue's share is 3 /
        // 4, or 75%.
        auto answer = std::make_shared<E::Answers::MultipleChoiceQuestionAnswer>();
        answer->TargetIdentifier = "blue";
        e.Answers = ShakeEntry::Answers{answer};
        // The ranking is absent at first and has to be created before rows can be pushed into it.
        e.VoteShakeRanking.emplace();
        for (auto [id, count] : {std::pair{"red", 1}, std::pair{"blue", 3}}) {
            auto row = std::make_shared<E::Entries::VoteShakeRankingItem>();
            row->TargetIdentifier = id;
            row->Count = count;
            e.VoteShakeRanking->push_back(row);
        }
    }
    ShakeEntry& Make(std::shared_ptr<Record> e) {
        // The node must exist before OnInit can fill it, and the step afterwards lets the runtime
        // settle the result. The card belongs to the content node, so the returned reference is
        // good only while that tree lives.
        engine::Node& node = engine::Instantiate(ShakeEntryTemplate(), *content);
        auto& card = *node.GetComponent<ShakeEntry>();
        card.OnInit(std::move(e));
        runtime.Step();
        return card;
    }
    static float Height(const ShakeEntry& card) { return card.shakeEntryRect->Height(); }
    // Whether a node shows and lies inside the card.
    static bool ShowsInside(ShakeEntry& card, engine::Node& node) {
        // Layout is run first because the rectangles may still be those from before the last
        // change.
        ui::UiSystem::Current().RunLayout();
        const ui::Bounds box = ui::RectOf(card.GetNode()).WorldRect();
        const ui::Bounds b = ui::RectOf(node).WorldRect();
        // An inactive node fails even if its box would fit. Half a unit is allowed on each side
        // for rounding: in a card reaching from 0 to 100, a node from -0.4 to 100.4 passes and one
        // ending at 100.6 does not.
        return node.ActiveInHierarchy() && b.y >= box.y - 0.5f &&
               b.y + b.height <= box.y + box.height + 0.5f && b.x >= box.x - 0.5f &&
               b.x + b.width <= box.x + box.width + 0.5f;
    }
};

TEST_F(ShakeCardTest, EveryReferenceTheComponentsReadIsSet) {
    ShakeEntry& card = Make(Shake(ShakeType::Sponsored));
    // Related references share one flag, so a single missing one turns the whole group false. The
    // failure message then names the group, not the member.
    const std::pair<const char*, bool> references[] = {
        {"shakeEntryRect", bool(card.shakeEntryRect)},
        {"shakeRibbonRect", bool(card.shakeRibbonRect)},
        {"shakeIconRect", bool(card.shakeIconRect)},
        {"shakeIconEventRect", bool(card.shakeIconEventRect)},
        {"eventImg01Rect", bool(card.eventImg01Rect)},
        {"eventImg02Rect", bool(card.eventImg02Rect)},
        {"openCloseButtonRect", bool(card.openCloseButtonRect)},
        {"openCloseBackSliceRect", bool(card.openCloseBackSliceRect)},
        {"openCloseImg", bool(card.openCloseImg)},
        {"loaders", card.shakeImg1Loader && card.shakeImg2Loader && card.shakeImg3Loader &&
                        card.backgroundImgLoader && card._voteShakeIconLeft &&
                        card._voteShakeIconCenter && card._voteShakeIconRight},
        {"nodes", card.shakeIconsEventGO && card.vsForeTxt && card.vsBgTxt &&
                      card.VoteShakeIconContainer && card.shakeInstructions && card.openCloseTab &&
                      card.mainEntryBackgroundSliceObj && card.votingEndsInHolder &&
                      card.totalVotesBG && card.yourTimeTxt && card.internalMaskObject &&
                      card.voteShakeResultView},
        {"graphics", card.vsTxtShadow && card.arrowImg && card.lowerFadeImg && card.backgroundImg},
        {"texts", card._voteTxtSlice && card.shakeNameCloseTxt && card.shakeNameOpenTxt &&
                      card.statusOpenTxt && card.statusClosedTxt && card.openCloseTxt &&
                      card.lightningEnergyText && card.yourVoteWasText && card.ShakeEndTimeText &&
                      card.resultText && card.totalVotesText && card.CronometerTxt},
        {"status",
         card.statusOpenImg && card.statusClosedImg && card.statusGrp && card.openedContentGrp},
        {"button", card.shakeButton && card.mainButtonForegroundController &&
                       card.mainButtonBackgroundController},
        {"materials", card._standardShakeMat && card._voteShakeMat && card._timeShakeMat &&
                          card.lightningShakeUI && !card.modularUIParts.empty()},
        {"results", card.voteShakeResultController &&
                        card.voteShakeResultView->GetComponent<ui::LayoutElement>() &&
                        card.voteShakeResultController->answerPrefab &&
                        card.voteShakeResultController->resultHolder},
    };
    // EXPECT rather than ASSERT lets the loop go on, so one run reports every group with something
    // missing.
    for (const auto& [name, set] : references) EXPECT_TRUE(set) << name;

    // Result rows and option pages have templates of their own, so the card's check does not cover
    // their references and each is instantiated here separately.
    engine::Node& row = engine::Instantiate(VoteShakeResultRowTemplate(), *content);
    auto* answer = row.GetComponent<VoteShakeRankingAnswerController>();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->optionName && answer->percentileText && answer->targetIcon &&
                answer->percentileForeground);

    AddVoteShakeScreen(*content);
    auto* screen = content->FindInSubtree<VoteShakeManager>(true);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->Canvas && screen->voteQuestionTitle && screen->voteSectionGroup &&
                screen->confirmVoteSectionGroup && screen->voteOptionsScrollSnap &&
                screen->voteShakeContentRect && screen->paginationGroupRect &&
                screen->VoteShakeOptionPrefab && screen->PageTogglePrefab && screen->shakeBtn);
    engine::Node& page = engine::Instantiate(VoteShakeOptionTemplate(), *content);
    auto* option = page.GetComponent<VoteShakeOptionManager>();
    ASSERT_TRUE(option);
    EXPECT_TRUE(option->mainImage && option->secondaryImage && option->iconNextToText &&
                option->optionNameText);
}

TEST_F(ShakeCardTest, ColoursComeFromTheThemeOrTheCard) {
    auto ranked = Vote();
    Ranked(*ranked);
    // The skip rule passes over a graphic only if its node is named "Dot" and has a parent; a root
    // of that name would still be checked.
    const ThemeColourRules rules{.clearWithoutMaterial = false, .skip = [](const ui::Graphic& g) {
                                     // The status dots take the card's availability colours.
                                     return g.GetNode().Parent() && g.GetNode().Name() == "Dot";
                                 }};
    // The vote carries a ranking so that the colours of its result rows are checked too. Each card
    // is opened first, which brings the parts of its open state into view before the colours are
    // compared.
    for (auto e : {Shake(ShakeType::Sponsored), Shake(ShakeType::Event), ranked}) {
        ShakeEntry& card = Make(e);
        card.StartAnimationSequence();
        runtime.RunFor(1.5);
        ExpectThemeColours(card.GetNode(), rules);
    }
    AddVoteShakeScreen(*content);
    ExpectThemeColours(content->FindInSubtree<VoteShakeManager>(true)->GetNode(), rules);
}

TEST_F(ShakeCardTest, OpenTheSponsorCardShowsItsPictureAndButtonInside) {
    ShakeEntry& card = Make(Shake(ShakeType::Sponsored));
    // The shut height is checked before anything moves, so the later change is known to come from
    // opening.
    EXPECT_FLOAT_EQ(Height(card), kShakeCardClosedHeight);
    EXPECT_TRUE(ShowsInside(card, card.shakeImg1Loader->GetNode()));
    EXPECT_FALSE(card.VoteShakeIconContainer->ActiveInHierarchy());
    card.StartAnimationSequence();
    // The wait has to outlast the opening animation, as the height is compared with its end value
    // and the opened content with full alpha.
    runtime.RunFor(1.2);
    EXPECT_FLOAT_EQ(Height(card), card.finalEntryHeight);
    EXPECT_TRUE(ShowsInside(card, card.shakeImg1Loader->GetNode()));
    EXPECT_TRUE(ShowsInside(card, card.shakeButton->GetNode()));
    EXPECT_TRUE(ShowsInside(card, card.shakeNameOpenTxt->GetNode()));
    EXPECT_FLOAT_EQ(card.openedContentGrp->alpha, 1);
    // A pointer on the open card's button reaches it, and shut it no longer does.
    engine::Node& button = card.shakeButton->GetNode();
    // Casts a ray at the button's centre and climbs from the node it meets, because the topmost
    // node may be a child of the button. The climb ends at null when nothing was hit or when
    // something outside the button lies on top.
    auto hit = [&] {
        ui::UiSystem::Current().RunLayout();
        engine::Node* n = ui::UiSystem::Current().Raycast(ui::RectOf(button).WorldRect().Centre());
        while (n && n != &button) n = n->Parent();
        return n == &button;
    };
    EXPECT_TRUE(hit());
    // The second call shuts the card, after which the same point must no longer lead to the
    // button.
    card.StartAnimationSequence();
    runtime.RunFor(1.2);
    EXPECT_FALSE(hit());
}

TEST_F(ShakeCardTest, TheResultsOpenToEveryRowInsideTheCard) {
    auto e = Vote();
    Ranked(*e);
    ShakeEntry& card = Make(e);
    // The total is already shown on the shut card: 1 vote for red and 3 for blue.
    EXPECT_EQ(card.totalVotesText->GetText(), "Total votes 4");
    EXPECT_TRUE(ShowsInside(card, *card.totalVotesBG));
    EXPECT_TRUE(ShowsInside(card, card._voteShakeIconRight->GetNode()));
    card.StartAnimationSequence();
    runtime.RunFor(1.5);
    auto rows = card.GetNode().FindAllInSubtree<VoteShakeRankingAnswerController>(false);
    ASSERT_EQ(rows.size(), 2u);
    // Unlike the sponsor's card, which stops exactly at finalEntryHeight, this one must grow past
    // it to make room for the rows.
    EXPECT_GT(Height(card), card.finalEntryHeight);
    // Together with the height check this catches a card that grew, but not enough for its last
    // row.
    for (auto* row : rows) EXPECT_TRUE(ShowsInside(card, row->GetNode()));
    // The rows keep the order of the ranking, red before blue, although blue has more votes; the
    // share below is therefore read from the second row.
    EXPECT_EQ(rows[0]->optionName->GetText(), "Red");
    EXPECT_EQ(rows[1]->percentileText->GetText(), "75%");
    // For a vote the open title is the question's instruction, not the entry's own name key
    // "Colours".
    EXPECT_EQ(card.shakeNameOpenTxt->GetText(), "Which colour?");
    // Nothing of the shake button, its panel or the energy lies over the rows.
    EXPECT_FALSE(card.mainButtonBackgroundController->GetNode().ActiveInHierarchy());
    EXPECT_FALSE(card.lightningEnergyText->GetNode().ActiveInHierarchy());
    EXPECT_FALSE(card.mainEntryBackgroundSliceObj->ActiveInHierarchy());
}

}  // namespace
}  // namespace Vornak::Scenes
