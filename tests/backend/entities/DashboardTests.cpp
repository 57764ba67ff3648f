// The dashboard and everything inside it: reading every entry type, the
// round trip, the stored copy and the failures that reject a whole dashboard.
#include <gtest/gtest.h>

#include "backend/Fixtures.h"
#include "backend/entities/Comparator.h"
#include "backend/entities/Dashboard.h"
#include "backend/entities/QuizEntry.h"

namespace {

using namespace Vornak;
using namespace Vornak::Entities;
using namespace Vornak::Entities::Entries;

// Reports a failed read with its error text and returns null. The check is an EXPECT because a
// gtest ASSERT can't be used in a function that returns a value, so callers assert on the pointer
// before using it.
Ptr<Dashboard> ReadDashboard(const std::string& json) {
    auto result = Json::Read<Ptr<Dashboard>>(json);
    EXPECT_TRUE(result) << result.error().ToString();
    return result ? *result : nullptr;
}

// Gives null when the entry is of another class, so checking the result for null also checks which
// class the reader chose.
template <class T>
Ptr<T> As(const Ptr<Abstraction::Entry>& entry) {
    return std::dynamic_pointer_cast<T>(entry);
}

// gtest builds a new fixture object for each test, so changes made to the dashboard in one test
// don't reach the next.
class FixtureDashboard : public ::testing::Test {
protected:
    // Keeps both the source text and the record read from it. A failed ASSERT in SetUp keeps the
    // test body from running, so the bodies can dereference the dashboard without checking it
    // again.
    void SetUp() override {
        text = ReadFixture("dashboard.json");
        ASSERT_FALSE(text.empty());
        dashboard = ReadDashboard(text);
        ASSERT_TRUE(dashboard);
    }
    std::string text;
    Ptr<Dashboard> dashboard;
};

// Walks the entry list by position, so the indexes below depend on the order of entries in
// dashboard.json. Inserting an entry there shifts the ones after it.
TEST_F(FixtureDashboard, EveryEntryReadsAsItsOwnRecord) {
    const auto& entries = *dashboard->Entries;
    // Must stop the test on a mismatch, since the entries are then indexed up to 8 without bounds
    // checks.
    ASSERT_EQ(entries.size(), 9u);
    EXPECT_EQ(dashboard->_id, "dash-1");
    EXPECT_EQ(dashboard->Version, 42);
    EXPECT_EQ(dashboard->UserRights, -1);
    EXPECT_EQ(dashboard->DashboardConfigs->GameUpdateTime, 30);

    auto event = As<EventEntry>(entries[0]);
    ASSERT_TRUE(event);
    // Calling a key member gives its raw text behind a fixed prefix that names the class and
    // member.
    EXPECT_EQ(event->NameKey(), "[EventEntry_Name]final");
    EXPECT_EQ(event->LocationKey(), "[EventEntry_Location]stadium");
    EXPECT_EQ(event->Tournament->NameKey(), "[Tournament_Name]Cup");
    EXPECT_EQ(event->Date.ToIso8601(), "2024-05-01T18:00:00Z");
    // The event read here has no value in this member, whereas a newly constructed EventEntry
    // starts with false.
    EXPECT_EQ(event->AwaitingAnswerConfirmationFromServer, std::nullopt);
    const auto& goals = *event->Goals;
    // Goals differ by class within one list, and their order matters to the indexes used below.
    EXPECT_TRUE(std::dynamic_pointer_cast<Goals::SimpleWinnerGoal>(goals[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<Goals::IntegerWinnerGoal>(goals[1]));
    auto option = std::dynamic_pointer_cast<Goals::OptionGoal>(goals[2]);
    ASSERT_TRUE(option);
    EXPECT_EQ(option->OptionNameKey(), "[Option_Name]corners");
    // The index counts from zero, so 1 asks for the second value key.
    EXPECT_EQ(option->ValueKeysGetter(1), "[Option_Value]many");
    EXPECT_TRUE(std::dynamic_pointer_cast<Goals::PodiumGoal>(goals[3]));
    const auto& answers = *event->PlayersAnswers->at(0)->Answers;
    EXPECT_EQ(std::dynamic_pointer_cast<Answers::SimpleWinnerAnswer>(answers[0])->WinnerId,
              Answers::DrawWinnerId);
    EXPECT_EQ(
        std::dynamic_pointer_cast<Answers::IntegerWinnerAnswer>(answers[1])->LeftContenderScore, 2);
    EXPECT_EQ(std::dynamic_pointer_cast<Answers::PodiumAnswer>(answers[3])->WinnersIds->at(0),
              "c-2");
    EXPECT_EQ(event->OddsV2->at(0)->TargetType, Enums::TargetType::Competitor);
    // Find returns a pointer to an optional text, hence the arrow before value().
    EXPECT_EQ(event->TranslationsBundle->Translations->at(0)->Translations->Find("pt-BR")->value(),
              "Final");

    auto question = As<QuestionEntry>(entries[1]);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->CampaignPosition, 2);
    const auto& targets = *question->Question->Targets;
    auto textTarget = std::dynamic_pointer_cast<Targets::TextTarget>(targets[0]);
    ASSERT_TRUE(textTarget);
    EXPECT_EQ(textTarget->Identifier, "1");  // sent unquoted
    EXPECT_TRUE(std::dynamic_pointer_cast<Targets::CompetitorTarget>(targets[1]));
    EXPECT_EQ(question->Question->TargetsType,
              Enums::TargetType::Text);  // as sent, whatever the targets
    // The date keeps its kind: this one has no zone, while the event's date above is written with
    // a Z.
    EXPECT_EQ(question->Date.Kind(), Json::DateTimeKind::Unspecified);

    auto prize = As<PrizeEntry>(entries[2]);
    ASSERT_TRUE(prize);
    ASSERT_EQ(prize->DashboardIds->size(), 3u);  // three chances, whatever their kinds
    // Elements of this list are kept as their JSON text, so an object can stand where an id is
    // expected and still be compared exactly.
    EXPECT_EQ(prize->DashboardIds->at(2).json, R"({"when":[1,true]})");
    EXPECT_TRUE(std::dynamic_pointer_cast<NegativePrize>(prize->EnvelopeNegative->Prize));

    auto shake = As<ShakeEntry>(entries[3]);
    ASSERT_TRUE(shake);
    EXPECT_EQ(shake->NameKey(), "[Shake_Name]vote");
    EXPECT_EQ(shake->ShakeType, Enums::ShakeType::Question);
    EXPECT_EQ(shake->Answers->at(0)->TargetIdentifier, "1");
    // The prize sits two levels down, inside the envelope that the shake embeds, and its class is
    // still chosen by its own type word.
    auto sticker =
        std::dynamic_pointer_cast<StickerPrize>(shake->EmbeddedEnvelope->Envelope->Prize);
    ASSERT_TRUE(sticker);
    EXPECT_EQ(sticker->Index, 12);
    EXPECT_EQ(sticker->Pieces->Total, 4);

    EXPECT_TRUE(As<EnvelopeEntry>(entries[4]));
    auto quiz = As<QuizEntry>(entries[5]);
    ASSERT_TRUE(quiz);
    EXPECT_EQ(quiz->Sponsor->Name, "Acme");
    EXPECT_TRUE(As<ShakeEnvelopeEntry>(entries[6]));

    auto campaign = As<CampaignEntry>(entries[7]);
    ASSERT_TRUE(campaign);
    // A campaign holds entries of its own, and these are turned into their classes just like the
    // top-level ones.
    const auto& nested = *campaign->Entries;
    ASSERT_EQ(nested.size(), 3u);
    EXPECT_TRUE(As<EventEntry>(nested[0]));
    EXPECT_TRUE(As<HighlightEntry>(nested[1]));
    EXPECT_TRUE(As<ShakeEntry>(nested[2]));
    // The outer list goes on after the campaign, with the nested entries not counted in it.
    EXPECT_TRUE(As<HighlightEntry>(entries[8]));

    const Player& player = *dashboard->Player;
    ASSERT_EQ(player.Logins->size(), 3u);
    // The three logins share one list and are told apart by class, in the order the player has
    // them.
    EXPECT_TRUE(std::dynamic_pointer_cast<Logins::GuestLogin>(player.Logins->at(0)));
    EXPECT_TRUE(std::dynamic_pointer_cast<Logins::VornakLogin>(player.Logins->at(1)));
    EXPECT_TRUE(std::dynamic_pointer_cast<Logins::FacebookLogin>(player.Logins->at(2)));
    // The product is reached through a purchase and must be a theme before its skin can be read.
    auto theme =
        std::dynamic_pointer_cast<Products::ThemeProduct>(player.Purchases->at(0)->ProductBought);
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->Skin->PrimaryColor, "R:0.1;G:0.2;B:0.3");
    EXPECT_EQ(player.FavoriteTournament->Sport->NameKey(), "[Sport_Name]soccer");
    EXPECT_EQ(player.Cellphone, std::nullopt);
}

TEST_F(FixtureDashboard, WrittenAndReadBackItIsTheSameMemberByMember) {
    // Explicit settings keep type names out, so this text can be compared with the second write
    // below.
    std::string written = Json::Write(dashboard, Json::WriteSettings{});
    Ptr<Dashboard> back = ReadDashboard(written);
    ASSERT_TRUE(back);
    EXPECT_TRUE(Comparator::Compare(dashboard, back));
    // Comparing the two texts as well catches a difference in what is written, such as member
    // order, that comparing values need not show.
    EXPECT_EQ(Json::Write(back, Json::WriteSettings{}), written);
    for (std::size_t i = 0; i < dashboard->Entries->size(); ++i) {
        // typeid gives the actual class only for a dereferenced polymorphic object; on the
        // pointers it would give the pointer type, which is the same for both.
        const auto& a = *dashboard->Entries->at(i);
        const auto& b = *back->Entries->at(i);
        EXPECT_EQ(typeid(a), typeid(b)) << i;
    }
    // With type names on, the text differs but reads back the same.
    Json::SetDefaultSettings({true});
    // Uses the process-wide default just set. It is restored on the next line, before the checks,
    // so that later writes are not affected.
    std::string typed = Json::Write(dashboard);
    Json::SetDefaultSettings({false});
    EXPECT_NE(typed.find(R"("$type":"Vornak.Entities.Entries.CampaignEntry, Vornak")"),
              std::string::npos);
    // The extra $type members must not disturb reading: the result still equals the dashboard from
    // the fixture.
    EXPECT_TRUE(Comparator::Compare(dashboard, ReadDashboard(typed)));
}

TEST_F(FixtureDashboard, TheStoredCopyBlanksThePasswordOnlyInTheText) {
    std::string stored = SerializeDashboardForStorage(*dashboard);
    // Storing must leave the password of the dashboard in memory as it was.
    EXPECT_EQ(dashboard->Player->Password, "secret");
    // Searches the whole text and not just the player, so a copy of the password under some other
    // member would fail too.
    EXPECT_EQ(stored.find("secret"), std::string::npos);
    Ptr<Dashboard> back = ReadDashboard(stored);
    ASSERT_TRUE(back);
    // The password comes back as an empty text, not as null.
    EXPECT_EQ(back->Player->Password, "");
    EXPECT_EQ(back->Player->TokenSession, "token-abc");
    EXPECT_EQ(back->Version, 42);
    EXPECT_EQ(back->_id, "dash-1");
    // Putting the password back removes the one expected difference, so the comparison can then
    // cover all the rest of the dashboard.
    back->Player->Password = "secret";
    EXPECT_TRUE(Comparator::Compare(dashboard, back));

    // A dashboard without a player stores as one.
    Dashboard empty;
    // Player is null in a new dashboard, so blanking the password has to cope with there being no
    // player.
    EXPECT_NE(SerializeDashboardForStorage(empty).find(R"("Player":null)"), std::string::npos);
}

TEST(DashboardFailures, OneBadFamilyMemberRejectsTheWholeDashboard) {
    struct Case {
        const char* entries;
        // An empty message means that the read must fail but its text is not checked.
        const char* message;
    };
    // The first row shows that a good entry doesn't save the list from a bad one. The next rows
    // show that the discriminator must be present, spelled in exact case and be a number: "0" in
    // quotes and null are refused. The later rows put the bad member deeper, in an envelope, goal,
    // prize, question or target, and the whole read still fails.
    const Case cases[] = {
        {R"([{"EntryType":0},{"EntryType":9}])", "EntryType not supported"},
        {R"([{"EntryType":-1}])", "EntryType not supported"},
        {R"([{"_id":"no-type"}])", "EntryType not supported"},
        {R"([{"entrytype":0}])", "EntryType not supported"},
        {R"([{"EntryType":"0"}])", "EntryType not supported"},
        {R"([{"EntryType":null}])", "EntryType not supported"},
        {R"([{"EntryType":4,"EmbeddedEnvelope":{"Envelope":null}}])", "EntryType not supported"},
        {R"([{"EntryType":4,"EmbeddedEnvelope":{"EntryType":5}}])", ""},
        {R"([{"EntryType":0,"Goals":[{"GoalType":3}]}])", "GoalType not supported"},
        {R"([{"EntryType":2,"EnvelopeNegative":{"Prize":{"Type":"Coupon"}}}])",
         "PrizeType not supported"},
        {R"([{"EntryType":2,"EnvelopeNegative":{"Prize":{"Type":null}}}])",
         "PrizeType not supported"},
        {R"([{"EntryType":3,"Question":{"QuestionType":1}}])", "QuestionType not supported"},
        {R"([{"EntryType":3,"Question":{"QuestionType":0,"Targets":[{"TargetType":1}]}}])",
         "TargetType not supported"},
    };
    for (const Case& c : cases) {
        // Each row gives just the entry list; this wraps it in a dashboard with an id.
        std::string json = std::string(R"({"_id":"d","Entries":)") + c.entries + "}";
        auto result = Json::Read<Ptr<Dashboard>>(json);
        // A success has to stop the test here, because there would be no error to look at below.
        ASSERT_FALSE(result) << json;
        // True when the message has at least one character, which skips the row with the empty
        // text.
        if (*c.message) {
            EXPECT_EQ(result.error().message, c.message) << json;
        }
    }
}

// The constructors set EntryType, so code that builds a record doesn't have to. Reading picks the
// class from that number, which makes it necessary for a record to survive a write and a read.
TEST(DashboardRecords, NewRecordsCarryTheirOwnDiscriminatorAndDefaults) {
    EXPECT_EQ(EventEntry().EntryType, Enums::EntryType::Event);
    EXPECT_EQ(EventEntry().AwaitingAnswerConfirmationFromServer, false);
    EXPECT_EQ(HighlightEntry().EntryType, Enums::EntryType::Highlight);
    EXPECT_EQ(PrizeEntry().EntryType, Enums::EntryType::Prize);
    EXPECT_EQ(QuestionEntry().EntryType, Enums::EntryType::Question);
    EXPECT_EQ(ShakeEntry().EntryType, Enums::EntryType::Shake);
    EXPECT_EQ(EnvelopeEntry().EntryType, Enums::EntryType::Envelope);
    EXPECT_EQ(QuizEntry().EntryType, Enums::EntryType::Quiz);
    EXPECT_EQ(ShakeEnvelopeEntry().EntryType, Enums::EntryType::ShakeEnvelope);
    EXPECT_EQ(CampaignEntry().EntryType, Enums::EntryType::Campaign);
    // A record the app builds reads back as itself.
    CampaignEntry campaign;
    // The list is an optional that starts empty, so it has to be created before anything can be
    // pushed.
    campaign.Entries.emplace();
    campaign.Entries->push_back(std::make_shared<HighlightEntry>());
    // Reads through the base class on purpose: the text has no type names, so EntryType alone must
    // lead back to a campaign.
    auto back = Json::Read<Ptr<Abstraction::Entry>>(Json::Write(campaign, Json::WriteSettings{}));
    ASSERT_TRUE(back);
    auto read = std::dynamic_pointer_cast<CampaignEntry>(*back);
    ASSERT_TRUE(read);
    EXPECT_TRUE(std::dynamic_pointer_cast<HighlightEntry>(read->Entries->at(0)));
}

TEST(DashboardRecords, TheDashboardCheckKeepsAbsentPartsNull) {
    // Covers both ways of having no value: two parts are sent as null, and
    // FavoriteCompetitorLastResult isn't sent at all.
    auto reply = Json::Read<Ptr<Datas::DashboardAndLocalizationData>>(
        R"({"Dashboard":null,"LocalizationData":null,"NextLightningShake":{"EntryType":4,"_id":"l"}})");
    ASSERT_TRUE(reply);
    EXPECT_FALSE((*reply)->Dashboard);
    EXPECT_FALSE((*reply)->LocalizationData);
    EXPECT_FALSE((*reply)->FavoriteCompetitorLastResult);
    EXPECT_EQ((*reply)->NextLightningShake->_id, "l");
    // An EntryType of 0 is valid in an entry list, but this member takes a shake, which is 4, so
    // the reply is refused.
    EXPECT_FALSE(Json::Read<Ptr<Datas::DashboardAndLocalizationData>>(
        R"({"NextLightningShake":{"EntryType":0}})"));
}

}  // namespace
