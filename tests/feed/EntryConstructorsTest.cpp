/*
 * Sends records of each kind through the registry and checks which card comes out, how the feed
 * lists it and what an update does when there is no card. The registry picks a constructor by the
 * record's type; the constructor makes a card from its template under the content node, hands it
 * the record and lists it in the feed. Counting cards take the place of the real ones, so results
 * are read from node names, stored entries, counters and the log. The later tests need no registry
 * and cover the id comparison, the inset setters and the plain card's texts.
 */
#include "feed/HomeEntryConstructor.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "backend/entities/QuizEntry.h"
#include "feed/CardFixture.h"
#include "feed/EntryConstructors.h"
#include "feed/EntryIDComparer.h"
#include "feed/PlainFeedCard.h"
#include "feed/RectTransformExtensions.h"

namespace Vornak::FeedTests {
namespace {

using namespace Entities::Entries;
using Entities::Enums::EntryType;

class EntryConstructorsTest : public CardFixture {
protected:
    void SetUp() override {
        CardFixture::SetUp();
        // Each pair holds a pointer to a template member and the kind its card should report. The
        // first one spells out std::pair to give the list its type, and the others convert to it.
        // Envelope is left out, as it has no template.
        for (auto [prefab, kind] :
             {std::pair{&HomeCardTemplates::newEventEntryPrefab, EntryType::Event},
              {&HomeCardTemplates::newHighlightEntryPrefab, EntryType::Highlight},
              {&HomeCardTemplates::newShakeEntryPrefab, EntryType::Shake},
              {&HomeCardTemplates::newQuestionEntryPrefab, EntryType::Question},
              {&HomeCardTemplates::newPrizeEntryPrefab, EntryType::Prize},
              {&HomeCardTemplates::quizEntryPrefab, EntryType::Quiz},
              {&HomeCardTemplates::EnvelopeFeedEntryPrefab, EntryType::ShakeEnvelope},
              {&HomeCardTemplates::campaignEntryPrefab, EntryType::Campaign}})
            templates.*prefab = CountingTemplate(kind);
        // The registry is optional because it can only be built here, once the base has made the
        // content node.
        registry.emplace(templates);
    }
    // Counts nodes under the content, whether or not the feed lists them.
    std::size_t Children() const { return templates.eventListContent->ChildCount(); }

    std::optional<HomeEntryConstructor> registry;
};

// EntryType is not set here, so it comes from the class that is made. The type must be one of
// those in the switch: there is no default, and any other value would leave the pointer null when
// _id is set.
EntryPtr EntryOf(EntryType type, std::string id) {
    EntryPtr e;
    switch (type) {
        case EntryType::Event:
            e = std::make_shared<EventEntry>();
            break;
        case EntryType::Highlight:
            e = std::make_shared<HighlightEntry>();
            break;
        case EntryType::Prize:
            e = std::make_shared<PrizeEntry>();
            break;
        case EntryType::Question:
            e = std::make_shared<QuestionEntry>();
            break;
        case EntryType::Shake:
            e = std::make_shared<ShakeEntry>();
            break;
        case EntryType::Envelope:
            e = std::make_shared<EnvelopeEntry>();
            break;
        case EntryType::Quiz:
            e = std::make_shared<QuizEntry>();
            break;
        case EntryType::ShakeEnvelope:
            e = std::make_shared<ShakeEnvelopeEntry>();
            break;
        case EntryType::Campaign:
            e = std::make_shared<CampaignEntry>();
            break;
    }
    e->_id = std::move(id);
    return e;
}

TEST_F(EntryConstructorsTest, EveryKindReachesItsOwnTemplateAndEnvelopeNone) {
    struct Case {
        EntryType type;
        const char* name;  // from the kind's own template
    };
    // The digit is the kind's enum value, because the id is built from it below: Quiz is 6, so its
    // id is x6 and its node is named QUIZ: x6.
    const Case cases[] = {{EntryType::Event, "EVENT: x0"},
                          {EntryType::Highlight, "HIGHLIGHT: x1"},
                          {EntryType::Prize, "PRIZE: x2"},
                          {EntryType::Question, "QUESTION: x3"},
                          {EntryType::Shake, "SHAKE: x4"},
                          {EntryType::Quiz, "QUIZ: x6"},
                          {EntryType::ShakeEnvelope, "SHAKEENVELOPE: x7"},
                          {EntryType::Campaign, "CAMPAIGN: x8"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old count is also the index of the next child: with 3 nodes present, the new one is
        // at index 3.
        std::size_t before = Children();
        auto entry = EntryOf(c.type, "x" + std::to_string(static_cast<int>(c.type)));
        registry->CreateEntry(entry);
        // This has to stop the test, as Child(before) below needs that node to exist.
        ASSERT_EQ(Children(), before + 1);
        auto& node = templates.eventListContent->Child(before);  // the last child
        EXPECT_EQ(node.Name(), c.name);
        auto* card = node.GetComponent<CountingCard>();
        ASSERT_NE(card, nullptr);
        // Compares pointers, so the card must hold this very record and not one equal to it.
        EXPECT_EQ(card->LocalEntry, entry);

        registry->UpdateEntry(entry);
        // One update in the list shows that the record went to the card already there, and went
        // once. Creating the card must not count as an update.
        EXPECT_EQ(card->updates, std::vector<EntryPtr>{entry});
    }
    EXPECT_EQ(feed.cards.size(), 8u);
    EXPECT_FALSE(registry->EntryConstructors.contains(EntryType::Envelope));

    // An envelope: no card, one line per build and one per update.
    engine::Log::ClearRing();
    auto envelope = EntryOf(EntryType::Envelope, "env");
    registry->CreateEntry(envelope);
    EXPECT_EQ(engine::Log::Count("Key [Envelope] does not exist."), 1u);
    registry->UpdateEntry(envelope);
    EXPECT_EQ(engine::Log::Count("Key [Envelope] does not exist."), 2u);
    EXPECT_EQ(Children(), 8u);

    // A kind the app does not know, and no entry at all.
    auto unknown = EntryOf(EntryType::Event, "odd");
    // The object is still an EventEntry, so a card would appear if the registry went by class. It
    // goes by this field, and the log gives a value without a name as its number.
    unknown->EntryType = static_cast<EntryType>(42);
    registry->CreateEntry(unknown);
    // A null entry must neither crash nor add a card.
    registry->CreateEntry(nullptr);
    EXPECT_EQ(engine::Log::Count("Key [42] does not exist."), 1u);
    EXPECT_EQ(Children(), 8u);
}

TEST_F(EntryConstructorsTest, TheFirstEventOrShakeCardHidesTheNoEntriesText) {
    // These three kinds get their cards but leave the text showing.
    for (EntryType type : {EntryType::Question, EntryType::Prize, EntryType::Campaign})
        registry->CreateEntry(EntryOf(type, "q" + std::to_string(static_cast<int>(type))));
    EXPECT_TRUE(templates.noEntriesText->ActiveSelf());
    registry->CreateEntry(EntryOf(EntryType::Shake, "s"));
    EXPECT_FALSE(templates.noEntriesText->ActiveSelf());
    // Shown again, so that the event card has to hide it by itself and cannot pass on what the
    // shake card did.
    templates.noEntriesText->SetActive(true);
    registry->CreateEntry(EntryOf(EntryType::Event, "e"));
    EXPECT_FALSE(templates.noEntriesText->ActiveSelf());
}

TEST_F(EntryConstructorsTest, CreatingTwiceListsTheFirstCardOnly) {
    auto entry = EntryOf(EntryType::Event, "same");
    registry->CreateEntry(entry);
    // A second record with the same _id, so comparing pointers tells which of the two cards was
    // listed.
    registry->CreateEntry(EntryOf(EntryType::Event, "same"));
    ASSERT_EQ(feed.cards.size(), 1u);
    EXPECT_EQ(feed.cards[0]->LocalEntry, entry);
    EXPECT_EQ(feed.GetEntry("same"), feed.cards[0]);
}

// The player's own dashboard id in DashboardIds means it was shaken already.
TEST_F(EntryConstructorsTest, ShakeCardByDashboardIds) {
    struct Case {
        const char* what;
        std::optional<std::vector<Json::Text>> ids;
        bool card;
    };
    // The fixture's dashboard is dash-own. Only the last list holds it, so only that shake gets no
    // card; the null beside it must do no harm.
    const Case cases[] = {
        {"absent", std::nullopt, true},
        {"empty", std::vector<Json::Text>{}, true},
        {"others only", std::vector<Json::Text>{"dash-other-1"}, true},
        {"own among others", std::vector<Json::Text>{"dash-other-1", "dash-own", std::nullopt},
         false}};
    engine::Log::ClearRing();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has an _id of its own, so a card from an earlier case cannot affect the next.
        auto shake = MakeEntry<ShakeEntry>("shk" + std::to_string(n++));
        shake->DashboardIds = c.ids;
        std::size_t before = Children();
        registry->CreateEntry(shake);
        EXPECT_EQ(Children(), before + (c.card ? 1 : 0));
    }
    // Dashboard ids must stay out of the log, so every line written since the clearing is searched
    // for both.
    for (const auto& line : engine::Log::Recent()) {
        EXPECT_EQ(line.text.find("dash-other-1"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("dash-own"), std::string::npos) << line.text;
    }

    // Without a held dashboard id nothing matches.
    SetPlayer(false, "");
    // Now the held id is absent, and so is the single item in the list below. Comparing the two as
    // optionals would call them equal and refuse the card, so an absent id has to be ruled out
    // first.
    DashboardManager::CurrentDashboard()->_id.reset();
    auto shake = MakeEntry<ShakeEntry>("shk-free");
    shake->DashboardIds = std::vector<Json::Text>{std::nullopt};
    std::size_t before = Children();
    registry->CreateEntry(shake);
    EXPECT_EQ(Children(), before + 1);
}

TEST_F(EntryConstructorsTest, AnUpdateWithoutALiveCard) {
    // For these six kinds an update without a card is dropped: no prompt, no rebuild and no new
    // card.
    for (EntryType type : {EntryType::Event, EntryType::Highlight, EntryType::Shake,
                           EntryType::Question, EntryType::Prize, EntryType::Quiz})
        registry->UpdateEntry(EntryOf(type, "gone"));
    EXPECT_EQ(game.prompts, 0);
    EXPECT_EQ(game.rebuilds, 0);
    EXPECT_EQ(Children(), 0u);

    registry->UpdateEntry(EntryOf(EntryType::Campaign, "gone"));
    EXPECT_EQ(game.prompts, 1);

    // The shake envelope rebuilds the home once per dashboard version, and
    // only once the feed has been built.
    auto envelope = EntryOf(EntryType::ShakeEnvelope, "senv");
    // The update refused here must not use up the dashboard's version, or the next one, after the
    // feed is built, would be taken for a repeat.
    feed.built = false;
    registry->UpdateEntry(envelope);
    EXPECT_EQ(game.rebuilds, 0);
    feed.built = true;
    registry->UpdateEntry(envelope);
    // The same version again, so it adds no rebuild.
    registry->UpdateEntry(envelope);
    EXPECT_EQ(game.rebuilds, 1);
    // The held dashboard is changed in place. The new version allows one more rebuild, and the
    // second update after it is a repeat again, which makes 2 in all.
    DashboardManager::CurrentDashboard()->Version = 5;
    registry->UpdateEntry(envelope);
    registry->UpdateEntry(envelope);
    EXPECT_EQ(game.rebuilds, 2);
}

TEST_F(EntryConstructorsTest, MissingTemplateOrCardIsLoggedAndLeavesNothing) {
    // Two different failures: here there is no template to run, while the question's template
    // below runs and gives a node without a card.
    templates.newEventEntryPrefab = nullptr;
    templates.newQuestionEntryPrefab = [](engine::Node& parent) -> engine::Node& {
        return parent.AddChild("NotACard");
    };
    engine::Log::ClearRing();
    registry->CreateEntry(EntryOf(EntryType::Event, "e"));
    registry->CreateEntry(EntryOf(EntryType::Question, "q"));
    EXPECT_EQ(engine::Log::Count("no card for Event e"), 1u);
    EXPECT_EQ(engine::Log::Count("made no card for Question q"), 1u);
    // The node made for the question is checked after a step, which leaves room for its removal to
    // take effect.
    runtime.Step();
    EXPECT_EQ(Children(), 0u);
    EXPECT_TRUE(feed.cards.empty());
}

TEST(EntryIDComparerTest, Cases) {
    auto a = MakeEntry<EventEntry>("abc");
    // Another class with the same _id: the comparison looks at the id alone, so the two are equal.
    auto sameId = MakeEntry<QuestionEntry>("abc");
    // Ids are compared with their case, so ABC is not abc.
    auto otherCase = MakeEntry<EventEntry>("ABC");
    auto noId = std::make_shared<EventEntry>();
    EXPECT_TRUE(EntryIDComparer::Equals(a.get(), a.get()));
    EXPECT_TRUE(EntryIDComparer::Equals(nullptr, nullptr));
    EXPECT_FALSE(EntryIDComparer::Equals(a.get(), nullptr));
    EXPECT_FALSE(EntryIDComparer::Equals(nullptr, a.get()));
    EXPECT_TRUE(EntryIDComparer::Equals(a.get(), sameId.get()));
    EXPECT_FALSE(EntryIDComparer::Equals(a.get(), otherCase.get()));
    EXPECT_FALSE(EntryIDComparer::Equals(a.get(), noId.get()));
    EXPECT_EQ(EntryIDComparer::GetHashCode(nullptr), 0u);
    // Equal entries must have equal hashes, or a hashed container would keep both.
    EXPECT_EQ(EntryIDComparer::GetHashCode(a.get()), EntryIDComparer::GetHashCode(sameId.get()));
}

TEST(RectTransformExtensionsTest, EachSetterMovesOneInset) {
    engine::Runtime runtime;
    // Stretched to its parent, so the offsets are distances from the parent's edges.
    runtime.Scenes().Register("S", [](engine::Scene& s) { ui::RectOf(s.Add("R")).Stretch(); });
    runtime.Scenes().Load("S");
    ui::Rect& rt = ui::RectOf(*runtime.Find("R"));
    RectTransformExtensions::SetLeft(rt, 10);
    RectTransformExtensions::SetRight(rt, 20);
    RectTransformExtensions::SetTop(rt, 30);
    RectTransformExtensions::SetBottom(rt, 40);
    // Left and bottom go into the lower corner as they are. The upper corner is measured from the
    // parent's top right, where inward is negative, so the right inset of 20 becomes -20 and the
    // top inset of 30 becomes -30.
    EXPECT_EQ(rt.OffsetMin(), (ui::Vec2{10, 40}));
    EXPECT_EQ(rt.OffsetMax(), (ui::Vec2{-20, -30}));
}

TEST(PlainFeedCardTextTest, KindTitleAndDates) {
    // The texts depend on the language, so it is set before any of them is read.
    TestServices::Install()->SetString(LanguageManager::kLanguageKey, "en");
    auto event = MakeEntry<EventEntry>("evt");
    event->NameKey = Json::Text("CupFinal");
    event->Date = Json::DateTime::FromParts(2099, 6, 1, 18, 0, 0, Json::DateTimeKind::Utc, 0);
    event->EndDate = Json::DateTime::FromParts(2099, 6, 1, 20, 0, 0, Json::DateTimeKind::Utc, 0);
    EXPECT_EQ(PlainFeedCard::KindText(*event), "EVENT");
    EXPECT_EQ(PlainFeedCard::TitleText(*event), "CupFinal");
    // The day comes before the month, so this is the first of June, and seconds are left out.
    EXPECT_EQ(PlainFeedCard::DatesText(*event), "01/06/2099 18:00 - 01/06/2099 20:00");

    // A key reads from the dictionary, and as its bare name when the dictionary lacks it.
    TestTerms::SetEnglish({{"[EventEntry_Name]Opener", "The opener"}});
    auto opener = MakeEntry<EventEntry>("op");
    opener->NameKey = Json::Text("[EventEntry_Name]Opener");
    EXPECT_EQ(PlainFeedCard::TitleText(*opener), "The opener");
    // The dictionary has no such key, so the bracketed part is cut off and the rest is shown.
    opener->NameKey = Json::Text("[EventEntry_Name]Closer");
    EXPECT_EQ(PlainFeedCard::TitleText(*opener), "Closer");

    // The bundle's translation wins over the raw key.
    auto translation = std::make_shared<Entities::Translation<Json::Text>>();
    // Ties the translation to the event's NameKey; the text is then chosen by language, here "en".
    translation->FieldName = "NameKey";
    translation->Translations.emplace();
    translation->Translations->Set("en", Json::Text("Cup final"));
    event->TranslationsBundle = std::make_shared<Entities::TranslationsBundle<Json::Text>>();
    event->TranslationsBundle->Translations.emplace();
    event->TranslationsBundle->Translations->push_back(translation);
    EXPECT_EQ(PlainFeedCard::TitleText(*event), "Cup final");

    // A named kind, a kind without a name or an end, and no dates at all.
    auto question = MakeEntry<QuestionEntry>("qst");
    question->Name = "Player of the match";
    EXPECT_EQ(PlainFeedCard::TitleText(*question), "Player of the match");
    auto envelope = MakeEntry<ShakeEnvelopeEntry>("senv");
    envelope->Date = Json::DateTime::FromParts(2024, 6, 1, 0, 0, 0, Json::DateTimeKind::Utc, 0);
    EXPECT_EQ(PlainFeedCard::KindText(*envelope), "SHAKEENVELOPE");
    // With neither a key nor a name to show, the title falls back to the _id.
    EXPECT_EQ(PlainFeedCard::TitleText(*envelope), "senv");
    // Without an end date, only the start is shown, with no dash after it.
    EXPECT_EQ(PlainFeedCard::DatesText(*envelope), "01/06/2024 00:00");
    // A date that was never set holds the first day of year 1 and is printed as such, not left
    // blank.
    EXPECT_EQ(PlainFeedCard::DatesText(*MakeEntry<CampaignEntry>("c")), "01/01/0001 00:00");
}

}  // namespace
}  // namespace Vornak::FeedTests
