// The JSON layer's own rules: value forms, member matching, writing, dates and
// bad input, shown on small records.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "backend/entities/Answer.h"
#include "backend/entities/Tournament.h"
#include "backend/json/Json.h"

namespace {

using namespace Vornak;
using namespace Vornak::Entities;
using Json::DateTime;
using Json::DateTimeKind;

Ptr<Competitor> ReadCompetitor(const std::string& json) {
    auto result = Json::Read<Ptr<Competitor>>(json);
    EXPECT_TRUE(result) << json << ": " << result.error().ToString();
    return result ? *result : nullptr;
}

std::string ReadError(const std::string& json) {
    auto result = Json::Read<Ptr<Competitor>>(json);
    EXPECT_FALSE(result) << json;
    return result ? "" : result.error().message;
}

TEST(JsonMembers, MatchByExactNameThenByLetterCase) {
    struct Case {
        const char* json;
        const char* name;
    };
    const Case cases[] = {
        {R"({"Name":"exact"})", "exact"},
        {R"({"name":"variant"})", "variant"},
        {R"({"NAME":"variant"})", "variant"},
        // Of two spellings of one name, exact or not, the later wins.
        {R"({"name":"variant","Name":"exact"})", "exact"},
        {R"({"Name":"exact","name":"variant"})", "variant"},
        {R"({"NAME":"first","name":"second"})", "second"},
        {R"({"Name":"first","Name":"second"})", "second"},
        {R"({"Unknown":1,"Name":"kept","Extra":{"a":[1,2]}})", "kept"},
    };
    for (const Case& c : cases) {
        auto competitor = ReadCompetitor(c.json);
        ASSERT_TRUE(competitor);
        EXPECT_EQ(competitor->Name, c.name) << c.json;
    }
}

// What the clients' reading lets through, the local back end's strict
// reading of request bodies refuses, naming the member; the writer's own
// output, type names included, reads strictly as it does leniently.
TEST(JsonMembers, StrictReadingRefusesWhatTheLenientReadingLetsThrough) {
    struct Case {
        const char* json;
        const char* error;  // of the strict reading; null when it reads
    };
    const Case cases[] = {
        {R"({"DashboardId":"d","Answers":[{"AnswerType":0,"WinnerId":"c"}]})", nullptr},
        {R"({"DashboardId":"d","Unknown":1})", "Unknown member \"Unknown\""},
        {R"({"dashboardId":"d"})", "Member \"dashboardId\" is spelled \"DashboardId\""},
        {R"({"DashboardId":7})", "Expected a string, found a number (at DashboardId)"},
        {R"({"DashboardId":true})", "Expected a string, found a boolean (at DashboardId)"},
        {R"({"Answers":[{"AnswerType":0,"winnerId":"c"}]})",
         "Member \"winnerId\" is spelled \"WinnerId\" (at Answers[0])"},
        {R"({"Answers":[{"AnswerType":0,"Extra":null}]})",
         "Unknown member \"Extra\" (at Answers[0])"},
        {R"({"EventId":"e"})", "Missing member \"DashboardId\""},
    };
    for (const Case& c : cases) {
        auto lenient = Json::Read<Answers::PlayerAnswers>(c.json);
        auto strict = Json::ReadStrict<Answers::PlayerAnswers>(c.json, {"DashboardId"});
        if (c.error == nullptr) {
            EXPECT_TRUE(strict) << c.json << ": " << strict.error().ToString();
            continue;
        }
        ASSERT_FALSE(strict) << c.json;
        EXPECT_EQ(strict.error().ToString(), c.error) << c.json;
        EXPECT_TRUE(lenient) << c.json;
    }

    Answers::PlayerAnswers written;
    written.DashboardId = "d";
    written.Answers = std::vector<Ptr<Abstraction::Answer>>{
        std::make_shared<Answers::PodiumAnswer>(), std::make_shared<Answers::OptionAnswer>()};
    for (bool typeNames : {false, true}) {
        std::string json = Json::Write(written, Json::WriteSettings{typeNames});
        EXPECT_EQ(json.find("$type") != std::string::npos, typeNames) << json;
        auto strict = Json::ReadStrict<Answers::PlayerAnswers>(
            json, {"DashboardId", "EventId", "Answers", "Precision", "PlayerName"});
        EXPECT_TRUE(strict) << json << ": " << strict.error().ToString();
    }
}

TEST(JsonMembers, AbsentMembersKeepTheConstructorsValue) {
    auto followed = Json::Read<Ptr<UserCompetitorTournament>>(R"({"Name":"x"})");
    ASSERT_TRUE(followed);
    EXPECT_EQ((*followed)->Status, Enums::SupportStatus::Neutral);
    auto competitor = ReadCompetitor("{}");
    EXPECT_FALSE(competitor->Name.has_value());
    EXPECT_FALSE(competitor->Team);
}

TEST(JsonValues, NumbersAndBooleansReadIntoTextsAsTheirText) {
    EXPECT_EQ(ReadCompetitor(R"({"Name":3})")->Name, "3");
    EXPECT_EQ(ReadCompetitor(R"({"Name":-12})")->Name, "-12");
    EXPECT_EQ(ReadCompetitor(R"({"Name":1.5})")->Name, "1.5");
    EXPECT_EQ(ReadCompetitor(R"({"Name":true})")->Name, "true");
    EXPECT_EQ(ReadCompetitor(R"({"Name":null})")->Name, std::nullopt);
    EXPECT_EQ(ReadCompetitor(R"({"Name":""})")->Name, "");
}

TEST(JsonValues, WrongKindsAndRangesFailTheRead) {
    EXPECT_EQ(ReadError(R"({"Name":{"a":1}})"), "Expected a string, found an object");
    EXPECT_EQ(ReadError(R"({"IsAthelete":1})"), "Expected a boolean, found a number");
    EXPECT_EQ(ReadError(R"({"Team":[]})"), "Expected an object, found an array");
    EXPECT_EQ(ReadError(R"({"Athletes":{}})"), "Expected an array, found an object");
    EXPECT_EQ(ReadError(R"([1])"), "Expected an object, found an array");

    auto big = Json::Read<Ptr<OddsV2>>(R"({"Count":2147483648})");
    ASSERT_FALSE(big);
    EXPECT_EQ(big.error().path, "Count");
    EXPECT_FALSE(Json::Read<Ptr<OddsV2>>(R"({"Count":18446744073709551615})"));
    EXPECT_FALSE(Json::Read<Ptr<OddsV2>>(R"({"Count":1.5})"));
    EXPECT_FALSE(Json::Read<Ptr<OddsV2>>(R"({"Count":null})"));
    EXPECT_FALSE(Json::Read<Ptr<OddsV2>>(R"({"Count":"3"})"));
    auto edge = Json::Read<Ptr<OddsV2>>(R"({"Count":-2147483648,"TargetType":42})");
    ASSERT_TRUE(edge);
    EXPECT_EQ((*edge)->Count, -2147483647 - 1);
    EXPECT_EQ(static_cast<int>((*edge)->TargetType), 42);  // any integer is accepted for an enum
}

TEST(JsonValues, ErrorsNameWhereTheyHappened) {
    auto result =
        Json::Read<Ptr<Competitor>>(R"({"Athletes":[{},{"Team":{"Sport":{"IconUrl":[]}}}]})");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().path, "Athletes[1].Team.Sport.IconUrl");
}

TEST(JsonValues, TopLevelDocumentsOfEveryShape) {
    auto list = Json::Read<std::vector<Ptr<Competitor>>>(R"([{"Name":"a"},null,{"Name":"b"}])");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_FALSE((*list)[1]);
    EXPECT_EQ((*list)[2]->Name, "b");

    EXPECT_TRUE(*Json::Read<bool>("true"));
    EXPECT_EQ(*Json::Read<int>(" 7 "), 7);
    auto null = Json::Read<Ptr<Competitor>>("null");
    ASSERT_TRUE(null);
    EXPECT_FALSE(*null);

    // An empty body is nothing for a nullable target and an error otherwise.
    auto empty = Json::Read<Ptr<Competitor>>("  ");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(*empty);
    auto emptyValue = Json::Read<Answers::QuestionAnswer>("");
    ASSERT_FALSE(emptyValue);
    EXPECT_EQ(emptyValue.error().message, "No JSON content found");
}

TEST(JsonValues, BadInputGivesAClearErrorAndNothingElse) {
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    const std::string nested = [] {
        std::string s;
        for (int i = 0; i < 400; ++i) s += R"({"Team":)";
        s += "null";
        s += std::string(400, '}');
        return s;
    }();
    const std::string inputs[] = {
        "{",
        R"({"Name":"x",})",
        R"({"Name":"\u12"})",
        "{\"Name\":\"\xC3\x28\"}",  // invalid UTF-8
        "nul",
        "1e999999",
        deep,
        nested,
        R"({"Name" "x"})",
    };
    for (const std::string& input : inputs) {
        auto result = Json::Read<Ptr<Competitor>>(input);
        EXPECT_FALSE(result) << input.substr(0, 40);
        if (!result) {
            EXPECT_FALSE(result.error().message.empty());
        }
    }
}

TEST(JsonWriter, EveryMemberInTableOrderNullsIncluded) {
    Competitor competitor;
    competitor._id = "c1";
    competitor.Name = "Lions";
    EXPECT_EQ(
        Json::Write(competitor, Json::WriteSettings{}),
        R"({"_id":"c1","IsAthelete":false,"Team":null,"Athletes":null,"Name":"Lions","Alias":null,)"
        R"("FlagUrl":null,"IconUrl":null,"Sport":null,"Color":null})");
}

TEST(JsonWriter, EscapesTextsAndRepairsInvalidUtf8) {
    struct Case {
        std::string text;
        std::string json;
    };
    const Case cases[] = {
        {"plain", R"("plain")"},
        {"quote\" back\\slash", R"("quote\" back\\slash")"},
        {"\n\r\t\b\f", R"("\n\r\t\b\f")"},
        {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
        {std::string("nul\0!", 5), R"("nul\u0000!")"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
         "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\""},
        {"bad\xC3(", "\"bad\xEF\xBF\xBD(\""},
        {"\xFF\xFE", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"cut\xE2\x82", "\"cut\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // a surrogate is not UTF-8
    };
    for (const Case& c : cases) {
        Json::JsonWriter w;
        w.String(c.text);
        EXPECT_EQ(w.Text(), c.json);
        // Whatever went in, the result reads back.
        auto back = Json::Read<std::string>(w.Text());
        EXPECT_TRUE(back) << c.json;
    }
}

TEST(JsonWriter, FloatingNumbersRoundTrip) {
    const double values[] = {5.0,           0.1,          -2.5e-8,  1e300,
                             123456789.125, std::nan(""), INFINITY, -INFINITY};
    const char* texts[] = {"5.0",           "0.1",     "-2.5e-08",     "1e+300",
                           "123456789.125", "\"NaN\"", "\"Infinity\"", "\"-Infinity\""};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        std::string json = Json::Write(values[i], Json::WriteSettings{});
        EXPECT_EQ(json, texts[i]);
        auto back = Json::Read<double>(json);
        ASSERT_TRUE(back) << json;
        if (std::isnan(values[i])) {
            EXPECT_TRUE(std::isnan(*back));
        } else {
            EXPECT_EQ(*back, values[i]);
        }
    }
    EXPECT_EQ(*Json::Read<double>("7"), 7.0);
    EXPECT_FALSE(Json::Read<double>("\"7\""));
}

TEST(JsonDateTime, ParsesIso8601AndKeepsTheKind) {
    struct Case {
        const char* text;
        bool ok;
        DateTimeKind kind;
        const char* written;  // with TZ=UTC
    };
    const Case cases[] = {
        {"2024-03-05T14:07:09Z", true, DateTimeKind::Utc, "2024-03-05T14:07:09Z"},
        {"2024-03-05T14:07:09", true, DateTimeKind::Unspecified, "2024-03-05T14:07:09"},
        {"2024-03-05T14:07:09.5Z", true, DateTimeKind::Utc, "2024-03-05T14:07:09.5Z"},
        {"2024-03-05T14:07:09.1234567Z", true, DateTimeKind::Utc, "2024-03-05T14:07:09.1234567Z"},
        {"2024-03-05T14:07:09.123456789Z", true, DateTimeKind::Utc, "2024-03-05T14:07:09.1234567Z"},
        {"2024-03-05T14:07:09.000Z", true, DateTimeKind::Utc, "2024-03-05T14:07:09Z"},
        {"2024-03-05T14:07:09+02:00", true, DateTimeKind::Local, "2024-03-05T12:07:09+00:00"},
        {"2024-03-05T01:00:00-0330", true, DateTimeKind::Local, "2024-03-05T04:30:00+00:00"},
        {"2024-02-29T00:00:00", true, DateTimeKind::Unspecified, "2024-02-29T00:00:00"},
        {"0001-01-01T00:00:00", true, DateTimeKind::Unspecified, "0001-01-01T00:00:00"},
        {"9999-12-31T23:59:59.9999999Z", true, DateTimeKind::Utc, "9999-12-31T23:59:59.9999999Z"},
        {"2023-02-29T00:00:00", false, {}, ""},
        {"2024-13-01T00:00:00", false, {}, ""},
        {"2024-03-05 14:07:09", false, {}, ""},
        {"2024-03-05", false, {}, ""},
        {"2024-03-05T24:00:00", false, {}, ""},
        {"2024-03-05T14:07:09.Z", false, {}, ""},
        {"2024-03-05T14:07:09Zjunk", false, {}, ""},
        {"0001-01-01T00:00:00+01:00", false, {}, ""},
        {"", false, {}, ""},
    };
    for (const Case& c : cases) {
        auto parsed = DateTime::Parse(c.text);
        ASSERT_EQ(parsed.has_value(), c.ok) << c.text;
        if (!parsed) continue;
        EXPECT_EQ(parsed->Kind(), c.kind) << c.text;
        EXPECT_EQ(parsed->ToIso8601(), c.written) << c.text;
        // Written and read again, the value and its kind stay.
        EXPECT_EQ(DateTime::Parse(parsed->ToIso8601()), parsed) << c.text;
    }
}

TEST(JsonDateTime, DefaultIsTheMinimumAndUtcConversionsHold) {
    EXPECT_EQ(DateTime().ToIso8601(), "0001-01-01T00:00:00");
    DateTime utc = DateTime::FromParts(2024, 1, 2, 3, 4, 5, DateTimeKind::Utc);
    EXPECT_EQ(utc.UnixMilliseconds(), 1704164645000);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1704164645000), utc);
    EXPECT_EQ(DateTime::FromParts(2023, 2, 29, 0, 0, 0, DateTimeKind::Utc), DateTime());
    EXPECT_EQ(utc.ToLocalTime().ToUniversalTime(), utc);
}

TEST(JsonDateTime, LocalOffsetsFollowTheDevicesZone) {
    const char* old = getenv("TZ");
    std::string saved = old ? old : "";
    setenv("TZ", "America/Sao_Paulo", 1);  // UTC-3, no daylight saving since 2019
    tzset();
    auto parsed = DateTime::Parse("2024-06-01T12:00:00Z");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->ToLocalTime().ToIso8601(), "2024-06-01T09:00:00-03:00");
    auto fromOffset = DateTime::Parse("2024-06-01T14:00:00+02:00");
    ASSERT_TRUE(fromOffset);
    EXPECT_EQ(fromOffset->ToIso8601(), "2024-06-01T09:00:00-03:00");
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(JsonFamilies, TheDiscriminatorChoosesTheRecord) {
    auto answers = Json::Read<Ptr<Answers::PlayerAnswers>>(
        R"({"Answers":[{"AnswerType":0,"WinnerId":"c1","_id":"g1"},{"AnswerType":2,"ValueKey":"v"},)"
        R"({"AnswerType":4,"WinnersIds":["a","b","c"]},null]})");
    ASSERT_TRUE(answers) << answers.error().ToString();
    const auto& list = *(*answers)->Answers;
    ASSERT_EQ(list.size(), 4u);
    auto winner = std::dynamic_pointer_cast<Answers::SimpleWinnerAnswer>(list[0]);
    ASSERT_TRUE(winner);
    EXPECT_EQ(winner->WinnerId, "c1");
    EXPECT_EQ(winner->_id, "g1");
    EXPECT_TRUE(std::dynamic_pointer_cast<Answers::OptionAnswer>(list[1]));
    auto podium = std::dynamic_pointer_cast<Answers::PodiumAnswer>(list[2]);
    ASSERT_TRUE(podium);
    EXPECT_EQ(podium->WinnersIds->size(), 3u);
    EXPECT_FALSE(list[3]);  // null is null, whatever the family
}

TEST(JsonFamilies, MissingWrongOrUnlistedDiscriminatorsFailTheWholeDocument) {
    const char* members[] = {
        R"({"AnswerType":5})",
        R"({"AnswerType":-1})",
        R"({})",
        R"({"AnswerType":null})",
        R"({"AnswerType":"0"})",
        R"({"AnswerType":0.0})",
        R"({"answertype":0})",  // the converter wants the exact name
        R"({"$type":"Vornak.Entities.Answers.OptionAnswer, Vornak"})",
        R"([])",
    };
    for (const char* member : members) {
        std::string json = std::string(R"({"Answers":[{"AnswerType":1},)") + member + "]}";
        auto result = Json::Read<Ptr<Answers::PlayerAnswers>>(json);
        ASSERT_FALSE(result) << json;
        EXPECT_EQ(result.error().path, "Answers[1]") << json;
    }
    auto unlisted = Json::Read<Ptr<Abstraction::Answer>>(R"({"AnswerType":5})");
    EXPECT_EQ(unlisted.error().message, "AnswerType not supported");
}

TEST(JsonFamilies, TheDiscriminatorIsReadBackAndATypeNameNeverChoosesTheClass) {
    auto answer = Json::Read<Ptr<Abstraction::Answer>>(
        R"({"$type":"Vornak.Entities.Answers.PodiumAnswer, Vornak","AnswerType":3,"QuestionId":"q"})");
    ASSERT_TRUE(answer);
    auto choice = std::dynamic_pointer_cast<Answers::MultipleChoiceQuestionAnswer>(*answer);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->QuestionId, "q");
    EXPECT_EQ(choice->AnswerType, Enums::AnswerType::MultipleChoiceQuestionAnswer);
    // Of two discriminators the later is the one.
    auto twice = Json::Read<Ptr<Abstraction::Answer>>(R"({"AnswerType":3,"AnswerType":2})");
    ASSERT_TRUE(twice);
    EXPECT_TRUE(std::dynamic_pointer_cast<Answers::OptionAnswer>(*twice));
}

TEST(JsonFamilies, ADeclaredConcreteClassNeedsItsOwnDiscriminator) {
    EXPECT_TRUE(Json::Read<Ptr<Answers::PodiumAnswer>>(R"({"AnswerType":4})"));
    EXPECT_FALSE(Json::Read<Ptr<Answers::PodiumAnswer>>(R"({"AnswerType":0})"));
    EXPECT_FALSE(Json::Read<Ptr<Answers::PodiumAnswer>>(R"({"WinnersIds":[]})"));
}

TEST(JsonFamilies, TypeNamesOnlyAfterTheSwitchAndOnlyWhereTheClassDiffers) {
    Answers::PlayerAnswers answers;
    answers.Answers.emplace();
    answers.Answers->push_back(std::make_shared<Answers::SimpleWinnerAnswer>());
    auto podium = std::make_shared<Answers::PodiumAnswer>();

    std::string off = Json::Write(answers, Json::WriteSettings{false});
    EXPECT_EQ(off.find("$type"), std::string::npos);
    EXPECT_NE(off.find(R"({"_id":null,"AnswerType":0,"WinnerId":null})"), std::string::npos) << off;

    // As a process starts (a threaded-client object earlier in this run turns them on).
    Json::SetDefaultSettings({});
    EXPECT_EQ(Json::Write(answers).find("$type"), std::string::npos);  // the default starts off
    Json::SetDefaultSettings({true});
    std::string on = Json::Write(answers);
    std::string declaredConcrete = Json::Write(podium);
    std::string explicitOff = Json::Write(answers, Json::WriteSettings{false});
    Json::SetDefaultSettings({false});

    EXPECT_NE(
        on.find(
            R"({"$type":"Vornak.Entities.Answers.SimpleWinnerAnswer, Vornak","_id":null,"AnswerType":0)"),
        std::string::npos)
        << on;
    EXPECT_EQ(declaredConcrete.find("$type"), std::string::npos);
    EXPECT_EQ(explicitOff.find("$type"), std::string::npos);
    // A type name in the text is ignored on the way back.
    auto back = Json::Read<Ptr<Answers::PlayerAnswers>>(on);
    ASSERT_TRUE(back);
    EXPECT_TRUE(std::dynamic_pointer_cast<Answers::SimpleWinnerAnswer>((*back)->Answers->at(0)));
}

TEST(JsonKeys, PrefixedKeysReadWriteAndReadBackStable) {
    struct Case {
        const char* member;  // the NameKey member as sent, or nothing
        const char* key;
    };
    const Case cases[] = {
        {R"("NameKey":"x")", "[Tournament_Name]x"},
        {R"("NameKey":"[Tournament_Name]x")", "[Tournament_Name]x"},
        {R"("NameKey":null)", "[Tournament_Name]"},
        {"", "[Tournament_Name]"},
        {R"("NameKey":"[Sport_Name]x")", "[Tournament_Name][Sport_Name]x"},
    };
    for (const Case& c : cases) {
        auto read = Json::Read<Ptr<Tournament>>(std::string("{") + c.member + "}");
        ASSERT_TRUE(read) << c.member;
        EXPECT_EQ((*read)->NameKey(), c.key);
        std::string once = Json::Write(*read);
        auto again = Json::Read<Ptr<Tournament>>(once);
        ASSERT_TRUE(again);
        EXPECT_EQ((*again)->NameKey(), c.key);
        EXPECT_EQ(Json::Write(*again), once);  // the prefix is never doubled
    }
}

TEST(JsonKeys, SportRawAndPrefixedKeysAgreeInEitherOrder) {
    for (const char* json : {R"({"_nameKey":"soccer","NameKey":"[Sport_Name]soccer"})",
                             R"({"NameKey":"[Sport_Name]soccer","_nameKey":"soccer"})"}) {
        auto sport = Json::Read<Ptr<Sport>>(json);
        ASSERT_TRUE(sport);
        EXPECT_EQ((*sport)->NameKey(), "[Sport_Name]soccer") << json;
        // The later NameKey hands its prefixed text to _nameKey; the key stays.
        auto back = Json::Read<Ptr<Sport>>(Json::Write(*sport));
        EXPECT_EQ((*back)->NameKey(), "[Sport_Name]soccer");
        std::string written = Json::Write(*back);
        EXPECT_EQ(Json::Write(*Json::Read<Ptr<Sport>>(written)), written);
    }
    Sport sport;
    sport._nameKey = "tennis";
    EXPECT_EQ(Json::Write(sport, Json::WriteSettings{}),
              R"({"_id":null,"_nameKey":"tennis","NameKey":"[Sport_Name]tennis","IconUrl":null})");
}

TEST(JsonRecords, CompetitorEqualityGoesByIdOnly) {
    struct Case {
        Text a, b;
        bool equal;
    };
    const Case cases[] = {
        {"x", "x", true},           {std::nullopt, std::nullopt, true},
        {std::nullopt, "x", false}, {"", std::nullopt, false},
        {"x", "y", false},
    };
    for (const Case& c : cases) {
        Competitor a, b;
        a._id = c.a;
        b._id = c.b;
        a.Name = "one";
        b.Name = "two";
        EXPECT_EQ(a.Equals(b), c.equal);
    }
}

TEST(JsonRead, PopulateFillsAnExistingRecordOrLeavesItAlone) {
    Competitor competitor;
    competitor.Name = "kept";
    competitor.Alias = "old";
    ASSERT_TRUE(Json::Populate(R"({"Alias":"new"})", competitor));
    EXPECT_EQ(competitor.Name, "kept");
    EXPECT_EQ(competitor.Alias, "new");
    Json::ReadError error;
    EXPECT_FALSE(Json::Populate(R"({"Alias":"newer","Name":[]})", competitor, &error));
    EXPECT_EQ(competitor.Alias, "new");
    EXPECT_EQ(error.path, "Name");
}

TEST(JsonRead, WorkerThreadsReadAtTheSameTime) {
    std::vector<std::thread> threads;
    std::vector<int> good(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t, &good] {
            for (int i = 0; i < 200; ++i) {
                std::string json =
                    R"({"Name":")" + std::to_string(t * 1000 + i) + R"(","Athletes":[{},{}]})";
                auto c = Json::Read<Ptr<Competitor>>(json);
                if (c && (*c)->Name == std::to_string(t * 1000 + i)) ++good[t];
            }
        });
    }
    for (auto& th : threads) th.join();
    for (int g : good) EXPECT_EQ(g, 200);
}

}  // namespace
