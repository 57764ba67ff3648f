// The bodies the app sends, as exact texts: member names, order and forms.
#include <gtest/gtest.h>

#include "backend/entities/AuthenticationPackage.h"
#include "backend/entities/LogData.h"
#include "backend/entities/QuizEntry.h"
#include "backend/entities/ShakePackage.h"

namespace {

using namespace Vornak;
using namespace Vornak::Entities;

// Passes the write settings explicitly, so the text doesn't depend on the process-wide defaults
// that the shake test below switches on and off. The tests compare this text with an exact string,
// so a renamed, reordered or omitted member fails them.
std::string Plain(const auto& value) {
    return Json::Write(value, Json::WriteSettings{});
}

TEST(Bodies, RegistrationPackage) {
    Api::Registration::RegistrationPackage package;
    package.userName = "Ana";
    package.email = "ana@example.com";
    package.password = "pw";
    package.gender = Enums::GenderType::Female;
    package.dob = DateTime::FromParts(1990, 7, 15, 0, 0, 0, Json::DateTimeKind::Unspecified);
    package.oneSignalAppId = "push";
    package.localization = "pt-BR";
    package.DeviceModel = "Pixel";
    package.NamedGuest = true;
    // The golden text fixes three forms: the enum is written as its number (Female gives 2), a
    // date of Unspecified kind has no trailing Z, and the unset DeviceId is written as null rather
    // than left out. The two raw literals join into one string.
    EXPECT_EQ(
        Plain(package),
        R"({"userName":"Ana","email":"ana@example.com","password":"pw","gender":2,"dob":"1990-07-15T00:00:00",)"
        R"("oneSignalAppId":"push","localization":"pt-BR","DeviceModel":"Pixel","DeviceId":null,"NamedGuest":true})");
}

TEST(Bodies, LoginPackage) {
    Api::Login::LoginPackage package;
    package.email = "ana@example.com";
    package.password = "pw";
    EXPECT_EQ(Plain(package),
              R"({"email":"ana@example.com","password":"pw","OneSignalAppId":null})");
}

TEST(Bodies, UpdatePlayerPackage) {
    Api::Registration::UpdatePlayerPackage package;
    package.dashboardId = "d1";
    package.setupAsNamedGuest = true;
    package.player = std::make_shared<Api::Registration::UpdatePlayerPackage::PlayerData>();
    package.player->Name = "Ana";
    // The player is held by pointer but written in place as an object, with its unset members as
    // null.
    EXPECT_EQ(Plain(package),
              R"({"dashboardId":"d1","setupAsNamedGuest":true,)"
              R"("player":{"Name":"Ana","FavoriteCompetitor":null,"OneSignalAppId":null}})");
}

// Builds a list of mixed answer classes behind base pointers, compares the text, then reads it
// back and writes it again.
TEST(Bodies, PlayerAnswersWithEachAnswersOwnMembers) {
    Answers::PlayerAnswers package;
    package.DashboardId = "d1";
    package.EventId = "e1";
    package.PlayerName = "Ana";
    auto none = std::make_shared<Answers::SimpleWinnerAnswer>();  // no choice made
    none->_id = "g0";
    auto draw = std::make_shared<Answers::SimpleWinnerAnswer>();
    // A predicted draw has its own id text, so it can be told apart from the null WinnerId of the
    // answer above.
    draw->WinnerId = Answers::DrawWinnerId;
    auto option = std::make_shared<Answers::OptionAnswer>();
    option->ValueKey = "many";
    package.Answers = std::vector<Ptr<Abstraction::Answer>>{none, draw, option};
    // No AnswerType is set above: the 0 and the 2 come from the answer classes themselves. Members
    // common to both classes come first, then the class's own WinnerId or ValueKey.
    const std::string golden =
        R"({"DashboardId":"d1","EventId":"e1","Answers":[{"_id":"g0","AnswerType":0,"WinnerId":null},)"
        R"({"_id":null,"AnswerType":0,"WinnerId":"__draw__no_winner__"},{"_id":null,"AnswerType":2,"ValueKey":"many"}],)"
        R"("OneSignalAppId":null,"Precision":0,"Position":0,"PlayerName":"Ana"})";
    EXPECT_EQ(Plain(package), golden);
    auto back = Json::Read<Answers::PlayerAnswers>(golden);
    // Stops here if the read failed, because the lines below dereference the result.
    ASSERT_TRUE(back);
    // AnswerType picks the class on reading: 0 gives a SimpleWinnerAnswer and 2 an OptionAnswer.
    EXPECT_TRUE(std::dynamic_pointer_cast<Answers::SimpleWinnerAnswer>(back->Answers->at(1)));
    EXPECT_EQ(std::dynamic_pointer_cast<Answers::OptionAnswer>(back->Answers->at(2))->ValueKey,
              "many");
    EXPECT_EQ(Plain(*back), golden);
}

TEST(Bodies, ShakePackageFillsOnlyItsKindsMember) {
    Packages::ShakePackage vote;
    vote.ShakeId = "s1";
    // The nested package has to be created before its members can be set; a kind that isn't
    // created is written as null.
    vote.ShakeQuestionAnswers = std::make_shared<Packages::ShakeQuestionAnswers>();
    vote.ShakeQuestionAnswers->DashboardId = "d1";
    auto answer = std::make_shared<Answers::MultipleChoiceQuestionAnswer>();
    answer->TargetIdentifier = "2";
    vote.ShakeQuestionAnswers->Answers = std::vector<Ptr<Abstraction::Answer>>{answer};
    EXPECT_EQ(
        Plain(vote),
        R"({"ShakeId":"s1","ShakeQuestionAnswers":{"DashboardId":"d1","OneSignalAppId":null,)"
        R"("Answers":[{"_id":null,"AnswerType":3,"QuestionId":null,"TargetIdentifier":"2"}]},)"
        R"("ShakeTimePlayer":null})");

    Packages::ShakePackage time;
    time.ShakeId = "s2";
    time.ShakeTimePlayer = std::make_shared<ShakeTimePlayer>();
    time.ShakeTimePlayer->PlayerName = "Ana";
    // The last argument counts ten-millionths of a second, so 5'000'000 is half a second and is
    // written as .5 without trailing zeros. The Utc kind adds the Z.
    time.ShakeTimePlayer->StartDate =
        DateTime::FromParts(2024, 5, 1, 12, 0, 0, Json::DateTimeKind::Utc, 5'000'000);
    time.ShakeTimePlayer->ShakeTimeStatus = Enums::ShakeTimeStatus::End;
    // CurrentDate and EndDate were not set, yet they appear as the minimum date and not as null,
    // unlike the unset texts beside them.
    EXPECT_EQ(
        Plain(time),
        R"({"ShakeId":"s2","ShakeQuestionAnswers":null,"ShakeTimePlayer":{"PlayerName":"Ana",)"
        R"("DashboardId":null,"OneSignalAppId":null,"CurrentDate":"0001-01-01T00:00:00",)"
        R"("StartDate":"2024-05-01T12:00:00.5Z","EndDate":"0001-01-01T00:00:00","ShakeTimeStatus":2}})");

    // With type names on, each answer says its class.
    Json::SetDefaultSettings({true});
    // Written without settings, so the process-wide default applies; Plain would ignore it.
    std::string typed = Json::Write(vote);
    // Switched back before the checks, since the default outlives this test and would change later
    // writes that pass no settings.
    Json::SetDefaultSettings({false});
    // The search text starts at the opening brace of the answer, so it also fixes that $type comes
    // before _id.
    EXPECT_NE(
        typed.find(
            R"("Answers":[{"$type":"Vornak.Entities.Answers.MultipleChoiceQuestionAnswer, Vornak","_id":null)"),
        std::string::npos)
        << typed;
}

TEST(Bodies, LogDataAlwaysHasAListAndTheBackEndsSpelling) {
    LogData data;
    // A new record already owns an empty list, written as [], while its other unset members are
    // null.
    EXPECT_EQ(Plain(data), R"({"UserInfo":null,"DeviceModel":null,"Logs":[],"Version":null})");
    data.UserInfo = std::make_shared<UserInfo>();
    // An empty text stays "" in the output and doesn't turn into null.
    data.UserInfo->Value = "";
    auto entry = std::make_shared<Log>();
    entry->Method = "Guess";
    entry->Messsage = "Event is started";
    entry->Date = DateTime::FromParts(2024, 5, 1, 9, 30, 0, Json::DateTimeKind::Utc);
    // Pushing needs no setup, because the list exists from construction.
    data.Logs->push_back(entry);
    data.DeviceModel = "Pixel";
    data.Version = "live.mobile";
    EXPECT_EQ(
        Plain(data),
        R"({"UserInfo":{"Value":"","UserInfoType":0},"DeviceModel":"Pixel","Logs":[{"Method":"Guess",)"
        R"("Messsage":"Event is started","Date":"2024-05-01T09:30:00Z"}],"Version":"live.mobile"})");
}

// IsCorrect is left untouched here, so the false in the text is the record's default even though
// points are given.
TEST(Bodies, QuizAnswerIsSentAsNotCorrect) {
    QuizQuestionAnswer answer;
    answer.QuestionId = "q";
    answer.Points = 20;
    EXPECT_EQ(Plain(answer),
              R"({"QuestionId":"q","TargetIdentifier":null,"IsCorrect":false,"Points":20})");
}

}  // namespace
