/*
 * Drives a bare SimpleWinner module through set-up, picking, opening, closing and its result face,
 * and checks the answer, the callbacks and the look. BareWinner builds a card and wires the
 * module's views. Make instantiates that card, hands over the earlier guess, sets the module up
 * and then installs callbacks that write to `calls`. The order matters: the earlier guess has to
 * be there before set-up, and anything reported during set-up is not recorded. Answers and
 * callbacks are mostly read at once, while sizes are read after `runtime` has run past the tweens.
 */
#include "prediction/SimpleWinner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PredictionFixtures.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/ui/Group.h"
#include "engine/ui/Rect.h"
#include "shell/services/TestTerms.h"

namespace Vornak::PredictionTests {
namespace {

namespace ui = engine::ui;
using engine::Node;
using engine::Ref;

// A draw is stored as a winner id of its own, so the tables can use it both as an earlier guess
// and as an expected answer.
constexpr const char* kDraw = Entities::Answers::DrawWinnerId;

template <class T>
Ref<T> Add(Node& parent, const char* name) {
    Node& node = parent.AddChild(name);
    ui::RectOf(node);
    return Ref(node.AddComponent<T>());
}

// A picture view as the module grades it: image, loader and gradient on one node.
void Picture(Node& parent, const char* name, Ref<ui::Image>& image, Ref<ImageLoader>& loader,
             Ref<UIGradientController>* gradient = nullptr) {
    Node& node = parent.AddChild(name);
    ui::RectOf(node);
    image = Ref(node.AddComponent<ui::Image>());
    loader = Ref(node.AddComponent<ImageLoader>());
    // The contenders' pictures are graded and pass a gradient; the two pictures of the result face
    // leave it null and get none.
    if (gradient) *gradient = Ref(node.AddComponent<UIGradientController>());
}

// The module's views, bare, inside an input group standing for the card's.
Node& BareWinner(Node& parent) {
    Node& card = parent.AddChild("Card");
    ui::RectOf(card);
    // This group on the card, one level above the module, is what the demonstration locks and what
    // CardTakesInput reads.
    card.AddComponent<ui::Group>();
    Node& root = card.AddChild("Winner");
    auto& m = root.AddComponent<SimpleWinner>();
    m.thisModuleTranform = Ref(ui::RectOf(root));
    m.thisModuleTranform->extraSize = {996, 225};
    m.rectMask2D = Ref(root.AddComponent<ui::Mask>());
    // The mask starts off because it belongs to the open state: opening switches it on, and
    // closing has to switch it off again.
    m.rectMask2D->SetEnabled(false);
    m.instructionTabTransform = Ref(ui::RectOf(root.AddChild("Tab")));
    m.instructionTextLoader = Add<TranslationLoader>(m.instructionTabTransform->GetNode(), "Text");
    m.tournamentNameText = Add<ui::Text>(root, "Tournament");
    m.eventTimeText = Add<ui::Text>(root, "Time");
    // Wires one contender. The views come in as references to the module's fields, so the order of
    // arguments in the two calls below decides which field gets which view.
    auto side = [&](const char* name, Ref<ui::Rect>& square, Ref<ui::Group>& group,
                    Ref<ui::Image>& image, Ref<ImageLoader>& loader,
                    Ref<UIGradientController>& gradient, Ref<ui::Image>& shine,
                    Ref<ui::Image>& ribbon, Ref<ui::Text>& ribbonText, Ref<ui::Text>& caption) {
        group = Add<ui::Group>(root, name);
        Node& node = group->GetNode();
        square = Ref(ui::RectOf(node));
        // This offset of 35 and the 300 square are the closed placement that a normal event has to
        // return to after it has been opened.
        square->anchorOffset = {0, 35};
        square->extraSize = {300, 300};
        Picture(node, "Picture", image, loader, &gradient);
        shine = Add<ui::Image>(node, "Shine");
        shine->GetNode().SetActive(false);
        ribbon = Add<ui::Image>(node, "Ribbon");
        ribbonText = Add<ui::Text>(node, "RibbonName");
        caption = Add<ui::Text>(node, "Caption");
    };
    side("Left", m.leftContenderImageTransform, m.leftContenderGroup, m.leftContenderImage,
         m.leftContenderImageLoader, m.leftContenderGradient, m.leftContenderShine,
         m.leftContenderRibbon, m.leftContenderRibbonText, m.leftContenderCaption);
    side("Right", m.rightContenderImageTransform, m.rightContenderGroup, m.rightContenderImage,
         m.rightContenderImageLoader, m.rightContenderGradient, m.rightContenderShine,
         m.rightContenderRibbon, m.rightContenderRibbonText, m.rightContenderCaption);
    m.buttonsGroup = Add<ui::Group>(root, "Buttons");
    m.drawButtonRibbon = Add<ui::Image>(m.buttonsGroup->GetNode(), "Draw");
    m.drawButtonObject = Ref(m.drawButtonRibbon->GetNode());
    m.drawText = Add<ui::Text>(*m.drawButtonObject, "Text");
    m.vsBigGroup = Add<ui::Group>(root, "VsBig");
    m.vsBigTransform = Ref(ui::RectOf(m.vsBigGroup->GetNode()));
    m.vsSectionGroup = Add<ui::Group>(root, "Vs");
    m.resultModeGroup = Add<ui::Group>(root, "Result");
    Node& result = m.resultModeGroup->GetNode();
    result.SetActive(false);
    // On the result face the left fields hold the loser and the right fields the winner, whichever
    // side the contender stands on in the event.
    Picture(result, "Loser", m.leftResultModeContenderImage, m.leftResultModeImageLoader);
    Picture(result, "Winner", m.rightResultModeContenderImage, m.rightResultModeImageLoader);
    m.leftResultModeContenderName = Add<ui::Text>(result, "LoserName");
    m.rightResultModeContenderName = Add<ui::Text>(result, "WinnerName");
    m.loserContenderImageRectTransform = Ref(ui::RectOf(m.leftResultModeContenderImage->GetNode()));
    m.winnerContenderImageRectTransform =
        Ref(ui::RectOf(m.rightResultModeContenderImage->GetNode()));
    m.winnerContenderShineImage = Add<ui::Image>(result, "WinnerShine");
    m.winnerContenderShineRectTransform = Ref(ui::RectOf(m.winnerContenderShineImage->GetNode()));
    m.loserContenderBackSliceRectTransform = Ref(ui::RectOf(result.AddChild("BackSlice")));
    m.winnerContenderCanvasGroup = Add<ui::Group>(result, "WinnerGroup");
    m.drawBackground = Ref(result.AddChild("DrawBackground"));
    m.drawBackground->SetActive(false);
    m.optionsSectionResultMode = Ref(result.AddChild("Options"));
    ui::RectOf(*m.optionsSectionResultMode);
    m.leftOptionNameText = Add<ui::Text>(*m.optionsSectionResultMode, "LeftName");
    m.leftOptionValueText = Add<ui::Text>(*m.optionsSectionResultMode, "LeftValue");
    m.rightOptionNameText = Add<ui::Text>(*m.optionsSectionResultMode, "RightName");
    m.rightOptionValueText = Add<ui::Text>(*m.optionsSectionResultMode, "RightValue");
    return card;
}

enum class Old { None, Left, Right, Draw, Unknown };

// Gives null for None, which Make takes as no earlier guess at all. The two contender ids repeat
// those in Match, so they have to change together.
const char* OldId(Old old) {
    switch (old) {
        case Old::Left:
            return "cmp-lions";
        case Old::Right:
            return "cmp-eagles";
        case Old::Draw:
            return kDraw;
        case Old::Unknown:
            return "cmp-replaced";
        case Old::None:
            break;
    }
    return nullptr;
}

class SimpleWinnerTest : public CanvasTest {
protected:
    // The order makes Lions the left side and Eagles the right, and the two pure colours let a
    // test recognise whose colour a view has taken.
    static std::shared_ptr<EventEntry> Match() {
        return MakeEvent({MakeCompetitor("cmp-lions", "#00FF00", "Lions"),
                          MakeCompetitor("cmp-eagles", "#0000FF", "Eagles")});
    }

    // A module set up for `event` with that earlier guess; its callbacks are
    // recorded from here on.
    SimpleWinner& Make(Old old, std::shared_ptr<EventEntry> event = Match()) {
        card = &engine::Instantiate(BareWinner, *canvas);
        SimpleWinner& m = *card->FindInSubtree<SimpleWinner>();
        // With no id the record is not set at all, so the module is also tested without any call
        // to SetOldAnswerRecord.
        if (const char* id = OldId(old)) {
            auto answer = std::make_shared<SimpleWinner::Answer>();
            answer->WinnerId = std::string(id);
            m.SetOldAnswerRecord(answer);
        }
        m.SetupModuleNew(std::move(event));
        // The three callbacks write to one list, which lets a test check their order as well as
        // their number. "check off" stands for CheckMainButton called with false.
        m.SetIsDrawValue = [this](bool draw) { calls.push_back(draw ? "draw" : "not draw"); };
        m.DisableMainButton = [this] { calls.push_back("disable"); };
        m.CheckMainButton = [this](bool main) { calls.push_back(main ? "check" : "check off"); };
        return m;
    }
    bool CardTakesInput() const { return card->GetComponent<ui::Group>()->interactable; }

    // Holds the card made last, so a test that makes several has to destroy the current one before
    // the next Make overwrites the pointer.
    Node* card = nullptr;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(SimpleWinnerTest, ChoicesAgainstTheEarlierGuess) {
    // The two usual reactions to picking a side. A pick that differs from the earlier guess checks
    // the main button; one that equals it disables the button and then checks it with false, as
    // there is nothing new to send.
    const Calls changed{"not draw", "check"}, same{"not draw", "disable", "check off"};
    struct Case {
        Old old;
        // 0 is the left side, 1 the right and 2 the draw. 5 is outside the range and has to leave
        // both the answer and the callbacks alone.
        int choice;
        Json::Text winner;
        Calls calls;
    };
    const Case cases[] = {
        {Old::None, 0, "cmp-lions", changed},
        {Old::None, 1, "cmp-eagles", changed},
        {Old::None, 2, kDraw, {"draw", "check"}},
        {Old::None, 5, {}, {}},
        {Old::Left, 0, "cmp-lions", same},
        {Old::Left, 1, "cmp-eagles", changed},
        {Old::Left, 2, kDraw, {"draw", "check"}},
        {Old::Left, 5, "cmp-lions", {}},
        {Old::Right, 0, "cmp-lions", changed},
        {Old::Right, 1, "cmp-eagles", same},
        {Old::Right, 2, kDraw, {"draw", "check"}},
        {Old::Right, 5, "cmp-eagles", {}},
        {Old::Draw, 0, "cmp-lions", changed},
        {Old::Draw, 1, "cmp-eagles", changed},
        {Old::Draw, 2, kDraw, {"draw", "disable", "check off"}},
        {Old::Draw, 5, kDraw, {}},
        // An earlier winner that is no contender any more: nothing is picked,
        // and every pick differs from it.
        {Old::Unknown, 0, "cmp-lions", changed},
        {Old::Unknown, 1, "cmp-eagles", changed},
        {Old::Unknown, 2, kDraw, {"draw", "check"}},
        {Old::Unknown, 5, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(OldId(c.old) ? OldId(c.old) : "no guess") + " choice " +
                     std::to_string(c.choice));
        calls.clear();
        SimpleWinner& m = Make(c.old);
        m.SetChoice(c.choice);
        // With the left side guessed earlier, choice 5 still gives "cmp-lions": set-up has already
        // copied the earlier guess into the current answer.
        EXPECT_EQ(m.thisAnswer->WinnerId, c.winner);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(m.thisAnswer->AnswerType, Entities::Enums::AnswerType::SimpleWinner);
        engine::Destroy(card);
        runtime.Step();
    }
}

TEST_F(SimpleWinnerTest, TheSameSideTwiceReportsBothTimes) {
    SimpleWinner& m = Make(Old::Left);
    m.SetChoice(0);
    // Picking the same side again is not skipped as unchanged; it repeats all three reports, so
    // the button state is set afresh by every pick here.
    m.SetChoice(0);
    EXPECT_EQ(calls,
              (Calls{"not draw", "disable", "check off", "not draw", "disable", "check off"}));
}

TEST_F(SimpleWinnerTest, ResultModeIgnoresChoices) {
    SimpleWinner& m = Make(Old::Left);
    // Four empty options are enough to enter result mode; the option texts are not needed for it.
    m.SetInProgress(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    m.SetChoice(1);
    m.SetChoice(2);
    EXPECT_EQ(m.thisAnswer->WinnerId, "cmp-lions");
    EXPECT_TRUE(calls.empty());
}

TEST_F(SimpleWinnerTest, OpeningReappliesTheEarlierGuess) {
    struct Case {
        Old old;
        Calls calls;
        Json::Text winner;
    };
    const Case cases[] = {
        {Old::Left, {"not draw", "disable", "check off"}, "cmp-lions"},
        {Old::Right, {"not draw", "disable", "check off"}, "cmp-eagles"},
        {Old::Draw, {"draw", "disable", "check off"}, kDraw},
        // Neither contender nor the draw: the neutral look, and the send button stays off.
        {Old::Unknown, {}, {}},
        {Old::None, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(OldId(c.old) ? OldId(c.old) : "no guess");
        calls.clear();
        SimpleWinner& m = Make(c.old);
        m.DoTweens(0.5f);
        EXPECT_TRUE(m.IsModuleOpen());
        // No time has run since DoTweens, so the earlier guess is picked again within the call
        // itself and not when the opening tweens end.
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(m.thisAnswer->WinnerId, c.winner);
        // The demonstration runs only when there is no usable earlier guess, which includes a
        // guess whose contender is no longer in the event.
        EXPECT_EQ(m.IsDemonstrating(), c.old == Old::None || c.old == Old::Unknown);
        engine::Destroy(card);
        runtime.Step();
    }
}

TEST_F(SimpleWinnerTest, ClosingWhileEditingReturnsToTheEarlierGuess) {
    SimpleWinner& guessed = Make(Old::Right);
    guessed.DoTweens(0.5f);
    guessed.SetChoice(0);
    // The second DoTweens closes the module with an unsent pick of Lions, and the answer has to
    // fall back to Eagles at once.
    guessed.DoTweens(0.5f);
    EXPECT_FALSE(guessed.IsModuleOpen());
    EXPECT_EQ(guessed.thisAnswer->WinnerId, "cmp-eagles");
    runtime.RunFor(1);
    EXPECT_EQ(guessed.leftContenderImageTransform->extraSize.Get(), (ui::Vec2{300, 300}));
    EXPECT_EQ(guessed.leftContenderImageTransform->anchorOffset.Get().y, 35);
    EXPECT_FALSE(guessed.rectMask2D->Enabled());
    // The shine has to follow the answer back: the right side, guessed earlier, shines again and
    // the side picked in between does not.
    EXPECT_TRUE(guessed.rightContenderShine->GetNode().ActiveSelf());
    EXPECT_FALSE(guessed.leftContenderShine->GetNode().ActiveSelf());
    engine::Destroy(card);

    SimpleWinner& fresh = Make(Old::None);
    fresh.DoTweens(0.5f);
    // Without an earlier guess opening starts the demonstration, so 2 s are run to get past it
    // before a choice is made.
    runtime.RunFor(2);
    fresh.SetChoice(2);
    fresh.DoTweens(0.5f);
    // With no earlier guess to return to, closing has to empty the answer and not leave the draw
    // in it.
    EXPECT_FALSE(fresh.thisAnswer->WinnerId.has_value());
}

TEST_F(SimpleWinnerTest, OpenAndClosedSizes) {
    SimpleWinner& m = Make(Old::Left);
    runtime.RunFor(0.2);
    // Closed, the earlier pick is bigger, in colour and shining.
    EXPECT_EQ(m.leftContenderImageTransform->extraSize.Get().x, 320);
    // The closed sizes lie 20 either side of the plain 300: 320 for the picked side and 280 for
    // the other.
    EXPECT_EQ(m.rightContenderImageTransform->extraSize.Get().x, 280);
    EXPECT_EQ(m.leftContenderGradient->Saturation(), 1);
    EXPECT_EQ(m.rightContenderGradient->Saturation(), 0);
    EXPECT_TRUE(m.leftContenderShine->GetNode().ActiveSelf());

    m.DoTweens(0.5f);
    runtime.RunFor(1.5);
    // Opening changes the height alone, from 225 to 430; the width of 996 stays.
    EXPECT_EQ(m.thisModuleTranform->extraSize.Get(), (ui::Vec2{996, 430}));
    EXPECT_EQ(m.leftContenderImageTransform->extraSize.Get().x, 420);
    EXPECT_EQ(m.rightContenderImageTransform->extraSize.Get().x, 360);
    EXPECT_EQ(m.leftContenderImageTransform->anchorOffset.Get().y, 0);
    EXPECT_TRUE(m.buttonsGroup->interactable);
    EXPECT_EQ(m.vsBigGroup->alpha, 1);
    EXPECT_TRUE(m.rectMask2D->Enabled());
    EXPECT_TRUE(m.instructionTabTransform->GetNode().ActiveSelf());
    EXPECT_EQ(m.leftContenderGradient->GradientMultiply(), 2);

    m.DoTweens(0.5f);
    runtime.RunFor(1.5);
    EXPECT_EQ(m.thisModuleTranform->extraSize.Get(), (ui::Vec2{996, 225}));
    // The buttons must stop taking input when closed, or a touch on the closed module could still
    // change the pick.
    EXPECT_FALSE(m.buttonsGroup->interactable);
    EXPECT_FALSE(m.instructionTabTransform->GetNode().ActiveSelf());
    EXPECT_EQ(m.leftContenderGradient->GradientMultiply(), 5);
}

TEST_F(SimpleWinnerTest, HotSizesFollowTheScreenWidth) {
    struct Case {
        int width;
        float closed, smaller, bigger, pictureY;
    };
    // For a hot event the screen width sets the closed pictures: 1125 and 1440 give 300 at height
    // 0, while 1080 gives 360 at height 35. The smaller and bigger sizes again lie 20 either side,
    // so 360 goes with 340 and 380.
    const Case cases[] = {
        {1125, 300, 280, 320, 0},
        {1440, 300, 280, 320, 0},
        {1080, 360, 340, 380, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        engine::Screen::SetSize(c.width, 1920);
        auto event = Match();
        // Being hot raises the closed height from the template's 225 to 300, at each of these
        // widths.
        event->IsHot = true;
        SimpleWinner& m = Make(Old::None, event);
        EXPECT_EQ(m.iniModuleSize, 300);
        EXPECT_EQ(m.thisModuleTranform->extraSize.Get().y, 300);
        EXPECT_EQ(m.iniContenderImageSize, c.closed);
        EXPECT_EQ(m.iniContenderSmallerImageSize, c.smaller);
        EXPECT_EQ(m.iniContenderBiggerImageSize, c.bigger);
        EXPECT_EQ(m.iniContenderImagePosY, c.pictureY);
        EXPECT_EQ(m.rightContenderImageTransform->anchorOffset.Get().y, c.pictureY);
        // The open sizes are the same for every screen.
        EXPECT_EQ(m.finalContenderImageSize, 390);
        EXPECT_EQ(m.finalContenderBiggerImageSize, 420);
        runtime.RunFor(0.2);
        EXPECT_EQ(m.leftContenderImageTransform->extraSize.Get().x, c.closed);
        engine::Destroy(card);
        runtime.Step();
    }
    // The width is set again so that this check does not depend on which case ran last. A normal
    // event keeps 225 and 300 even at 1080, so the 360 above needs a hot event as well as that
    // width.
    engine::Screen::SetSize(1080, 1920);
    SimpleWinner& normal = Make(Old::None);
    EXPECT_EQ(normal.thisModuleTranform->extraSize.Get().y, 225);
    EXPECT_EQ(normal.iniContenderImageSize, 300);
}

TEST_F(SimpleWinnerTest, HeaderAndContenderTexts) {
    auto event = Match();
    event->Date = Json::DateTime::FromParts(2024, 5, 1, 18, 30, 0, Json::DateTimeKind::Utc);
    event->Tournament = std::make_shared<Entities::Tournament>();
    event->Tournament->NameKey = std::string("istanbul");
    (*event->Competitors)[0]->Alias = "ñan";
    (*event->Competitors)[1]->IconUrl = "http://127.0.0.1:1/eagles.png";
    // The tournament text has letters outside ASCII, including a dotless i, so the expected
    // capitals prove that upper-casing handles more than plain Latin letters.
    TestTerms::SetEnglish({{event->Tournament->NameKey(), "Çukurova kupası"}, {"At", "at"}});
    SetOwnTexts(*event, {{"NameKey", "Final"}, {"LocationKey", "Wembley"}});
    SimpleWinner& m = Make(Old::None, event);
    // The event's own name keeps its case and comes first; the tournament's name is put in
    // capitals after it.
    EXPECT_EQ(m.tournamentNameText->GetText(), "Final - ÇUKUROVA KUPASI");
    EXPECT_EQ(m.eventTimeText->GetText(), "Wembley at 18:30");
    // The alias replaces the contender's name, so "ñan" is shown and not Lions. The right side has
    // no alias set here and shows its name, EAGLES.
    EXPECT_EQ(m.leftContenderRibbonText->GetText(), "ÑAN");
    EXPECT_EQ(m.rightContenderCaption->GetText(), "EAGLES");
    EXPECT_EQ(m.thisRightImageURL, "http://127.0.0.1:1/eagles.png");
    // "#00FF00" becomes full green with full alpha. It colours the ribbon, while the caption stays
    // white.
    EXPECT_EQ(m.leftContenderRibbon->color, (ui::Color{0, 1, 0, 1}));
    EXPECT_EQ(m.rightContenderCaption->color, ui::Color::White());

    event->Date = Json::DateTime::FromParts(2024, 5, 1, 20, 0, 0, Json::DateTimeKind::Utc);
    m.ChangeMainEntryTime(event);
    // After a change of time the text holds the time alone, without the location that set-up had
    // put before it.
    EXPECT_EQ(m.eventTimeText->GetText(), "at 20:00");
}

TEST_F(SimpleWinnerTest, TheResultFaceShowsTheSentGuess) {
    TestTerms::SetEnglish({{"YourGuess", "Your guess"},
                           {"YouHaventGuessed", "No guess"},
                           {"[Option_Name]Goals", "Goals"},
                           {"[Option_Value]Two", "Two"}});
    struct Case {
        Old old;
        // The left option value decides whether the options section shows: an empty text hides it
        // just as a missing value does. The right value is "Two" in all cases.
        std::optional<std::string> leftValue;
        std::string tournament, key, winner, loser;
        bool options, drawBackground;
        // 0 means that the winner's size is not checked in that case; the other values belong to
        // the faces that have no real winner.
        float winnerSize;
    };
    const Case cases[] = {
        {Old::Left, "Two", "YOUR GUESS", "YourGuess", "LIONS", "EAGLES", true, false, 0},
        {Old::Right, "Two", "YOUR GUESS", "YourGuess", "EAGLES", "LIONS", true, false, 0},
        {Old::Left, "", "YOUR GUESS", "YourGuess", "LIONS", "EAGLES", false, false, 0},
        {Old::Right, std::nullopt, "YOUR GUESS", "YourGuess", "EAGLES", "LIONS", false, false, 0},
        {Old::Draw, "Two", "YOUR GUESS", "YourGuess", "EAGLES", "LIONS", false, true, 200},
        {Old::None, "Two", "NO GUESS", "YouHaventGuessed", "EAGLES", "LIONS", false, false, 250},
        {Old::Unknown, "Two", "NO GUESS", "YouHaventGuessed", "EAGLES", "LIONS", false, false, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(OldId(c.old) ? OldId(c.old) : "no guess") + " value " +
                     c.leftValue.value_or("none"));
        SimpleWinner& m = Make(c.old);
        m.SetInProgress("[Option_Name]Goals", c.leftValue, "[Option_Name]Goals", "Two");
        EXPECT_TRUE(m.InResultMode());
        EXPECT_EQ(m.tournamentNameText->GetText(), c.tournament);
        EXPECT_FALSE(m.eventTimeText->GetNode().ActiveSelf());
        EXPECT_EQ(m.instructionTextLoader->translationKey, c.key);
        // Without a picked side the places are still filled: Eagles, the right contender, goes to
        // the winner's place and Lions to the loser's.
        EXPECT_EQ(m.rightResultModeContenderName->GetText(), c.winner);
        EXPECT_EQ(m.leftResultModeContenderName->GetText(), c.loser);
        EXPECT_EQ(m.optionsSectionResultMode->ActiveSelf(), c.options);
        EXPECT_EQ(m.drawBackground->ActiveSelf(), c.drawBackground);
        if (c.options) {
            EXPECT_EQ(m.leftOptionNameText->GetText(), "Goals");
            EXPECT_EQ(m.rightOptionValueText->GetText(), "Two");
        }
        // For a draw or no guess the winner's place must not look like a win, so it is faded to
        // 0.7 and has no shine. The size still differs: 200 for a draw and 250 for no guess.
        if (c.winnerSize > 0) {
            EXPECT_EQ(m.winnerContenderImageRectTransform->extraSize.Get().x, c.winnerSize);
            EXPECT_EQ(m.winnerContenderCanvasGroup->alpha, 0.7f);
            EXPECT_FALSE(m.winnerContenderShineImage->GetNode().ActiveSelf());
            EXPECT_EQ(m.loserContenderBackSliceRectTransform->anchorOffset.Get().y, -40);
        }
        // Opened, the result face replaces the contenders.
        m.DoTweens(0.5f);
        runtime.RunFor(1);
        EXPECT_TRUE(m.resultModeGroup->GetNode().ActiveSelf());
        EXPECT_FALSE(m.leftContenderGroup->GetNode().ActiveSelf());
        // Closing brings the contenders back even though the module is still in result mode; the
        // result face belongs to the open state.
        m.DoTweens(0.5f);
        runtime.RunFor(1);
        EXPECT_FALSE(m.resultModeGroup->GetNode().ActiveSelf());
        EXPECT_TRUE(m.leftContenderGroup->GetNode().ActiveSelf());
        engine::Destroy(card);
        runtime.Step();
    }
}

TEST_F(SimpleWinnerTest, AnUnsentPickNeverReachesTheResultFace) {
    SimpleWinner& m = Make(Old::Left);
    m.DoTweens(0.5f);
    m.SetChoice(1);
    m.SetInProgress(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    // The pick of Eagles was not sent, so the face must take its winner from the earlier guess and
    // not from the current answer.
    EXPECT_EQ(m.rightResultModeContenderName->GetText(), "LIONS");
    m.DoTweens(0.5f);
    EXPECT_EQ(m.thisAnswer->WinnerId, "cmp-eagles") << "closing in result mode keeps the pick";
}

TEST_F(SimpleWinnerTest, TheDemonstrationChangesNoAnswer) {
    SimpleWinner& m = Make(Old::None);
    m.DoTweens(0.5f);
    // The card is locked as soon as the opening call returns, before any time has run.
    EXPECT_FALSE(CardTakesInput());
    // Real time: the whole demonstration is 1.43 s.
    runtime.RunFor(0.9);
    EXPECT_TRUE(m.IsDemonstrating());
    EXPECT_FALSE(CardTakesInput());
    // This brings the total to 1.9 s, past the 1.43 s of the demonstration, so the lock has to be
    // gone.
    runtime.RunFor(1);
    EXPECT_FALSE(m.IsDemonstrating());
    EXPECT_TRUE(CardTakesInput());
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(m.thisAnswer->WinnerId.has_value());
    runtime.RunFor(0.5);
    // Both pictures end at the neutral open size of 390, between the 360 and 420 of a made pick,
    // so the demonstration leaves nothing that looks chosen.
    EXPECT_EQ(m.leftContenderImageTransform->extraSize.Get().x, 390);
    EXPECT_EQ(m.rightContenderImageTransform->extraSize.Get().x, 390);
    EXPECT_FALSE(m.leftContenderShine->GetNode().ActiveSelf());
}

TEST_F(SimpleWinnerTest, AStoppedDemonstrationLeavesTheCardTakingTouches) {
    SimpleWinner& closed = Make(Old::None);
    closed.DoTweens(0.5f);
    runtime.RunFor(0.6);
    // At 0.6 s the demonstration is still running. Closing has to stop it and unlock the card
    // within the call, as the next checks run at once.
    closed.DoTweens(0.5f);
    EXPECT_FALSE(closed.IsDemonstrating());
    EXPECT_TRUE(CardTakesInput());
    // Long enough for the rest of the demonstration to have played; a step that was still pending
    // could leave the picture at another size than 300.
    runtime.RunFor(2);
    EXPECT_EQ(closed.leftContenderImageTransform->extraSize.Get().x, 300);
    engine::Destroy(card);
    runtime.Step();

    SimpleWinner& hidden = Make(Old::None);
    hidden.DoTweens(0.5f);
    runtime.RunFor(0.6);
    // Making the module inactive is another way to cut the demonstration short, and the card is an
    // outside node that would stay locked if the module did not release it.
    hidden.GetNode().SetActive(false);
    EXPECT_TRUE(CardTakesInput());
}

TEST_F(SimpleWinnerTest, OldAnswersOfAnotherKindAreIgnored) {
    SimpleWinner& m = Make(Old::Left);
    // A record of another answer type does not leave the earlier Lions guess standing; it is
    // replaced by an answer without a winner.
    m.SetOldAnswerRecord(std::make_shared<Entities::Answers::IntegerWinnerAnswer>());
    EXPECT_FALSE(m.oldAnswer->WinnerId.has_value());
    m.SetOldAnswerRecord(nullptr);
    // Even a null record leaves an answer object in place, so code that reads oldAnswer can count
    // on it being there after this call.
    ASSERT_TRUE(m.oldAnswer);
    EXPECT_FALSE(m.oldAnswer->WinnerId.has_value());
}

TEST_F(SimpleWinnerTest, ThinEventsShowWhatTheyCan) {
    // The event has no competitors, so the earlier guess of Lions matches nobody and is not taken
    // over as the answer.
    SimpleWinner& m = Make(Old::Left, MakeEvent({}));
    EXPECT_FALSE(m.thisAnswer->WinnerId.has_value());
    m.DoTweens(0.5f);
    calls.clear();
    m.SetChoice(0);
    EXPECT_FALSE(m.thisAnswer->WinnerId.has_value());
    EXPECT_TRUE(calls.empty()) << "no side to pick, nothing to send";
    // The remaining calls have no checks of their own; the test asks that they and the 2 s after
    // them run through without contenders, and at the end with a null event.
    m.SetInProgress(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    m.CheckImageLoaders();
    m.SetupModuleNew(nullptr);
    runtime.RunFor(2);
}

TEST_F(SimpleWinnerTest, TheDrawButtonFollowsTheGoal) {
    // Built without Make, because hasDraw has to be set between creating the module and setting it
    // up, and Make does both in one go.
    card = &engine::Instantiate(BareWinner, *canvas);
    SimpleWinner& m = *card->FindInSubtree<SimpleWinner>();
    m.hasDraw = false;
    m.SetupModuleNew(Match());
    EXPECT_FALSE(m.drawButtonObject->ActiveSelf());
}

}  // namespace
}  // namespace Vornak::PredictionTests
