// Record groups beyond the dashboard: rewards, notifications, leagues, quiz,
// service records, the phone typing mask and the paged replies.
#include <gtest/gtest.h>

#include "backend/entities/AuthenticationPackage.h"
#include "backend/entities/Comparator.h"
#include "backend/entities/FormatNumber.h"
#include "backend/entities/League.h"
#include "backend/entities/PaginatedResponse.h"
#include "backend/entities/ProfileResponse.h"
#include "backend/entities/QuizEntry.h"
#include "backend/entities/ShakePackage.h"
#include "backend/entities/StoreCodeResponse.h"

namespace {

using namespace Vornak;
using namespace Vornak::Entities;

// Writes with explicit settings, so the expected texts in these tests hold whatever the
// process-wide default is. Tests that need a text to compare or search go through here, while the
// reading tests mostly start from literal JSON.
std::string Plain(const auto& value) {
    return Json::Write(value, Json::WriteSettings{});
}

TEST(Rewards, ListsFailWholeOnOneUnlistedFamilyMember) {
    struct Case {
        std::string json;
        // A plain function pointer lets one table cover reads into different types; the lambdas
        // below capture nothing, so they convert to it.
        bool (*read)(const std::string&);
        const char* message;
    };
    // Reduces the read to success or failure; the error is lost, so the checks on it below have to
    // read the text again.
    auto notifications = [](const std::string& j) {
        return bool(Json::Read<std::vector<Ptr<Abstraction::Notification>>>(j));
    };
    auto products = [](const std::string& j) {
        return bool(Json::Read<Ptr<Packages::StorePackage>>(j));
    };
    auto prizes = [](const std::string& j) { return bool(Json::Read<std::vector<Ptr<Prize>>>(j)); };
    // The first rows put a listed member before an unlisted one, so a reader that kept the good
    // part would be caught. Prize words are matched in exact case: "Sticker" and "COUPON" fail,
    // though "sticker" and "coupon" are read in the next test. A number or a missing Type fails as
    // well.
    const Case cases[] = {
        {R"([{"NotificationType":2},{"NotificationType":5}])", notifications,
         "NotificationType not supported"},
        {R"({"Products":[{"ProductType":0},{"ProductType":2}]})", products,
         "ProductType not supported"},
        {R"([{"Type":"coupon"},{"Type":"Sticker"}])", prizes, "PrizeType not supported"},
        {R"([{"Type":"COUPON"}])", prizes, "PrizeType not supported"},
        {R"([{"Type":1}])", prizes, "PrizeType not supported"},
        {R"([{"_id":"p"}])", prizes, "PrizeType not supported"},
    };
    for (const Case& c : cases) EXPECT_FALSE(c.read(c.json)) << c.json;
    // Picks the first prize row by its index, so adding a row above it means changing this number.
    auto error = Json::Read<std::vector<Ptr<Prize>>>(cases[2].json).error();
    EXPECT_EQ(error.message, "PrizeType not supported");
    // The path gives the zero-based position of the bad element: "coupon" at 0 was accepted and
    // "Sticker" at 1 was not.
    EXPECT_EQ(error.path, "[1]");
    // The counterpart of the failures: all the listed types from 0 to 4 are accepted together in
    // one list.
    EXPECT_TRUE(
        notifications(R"([{"NotificationType":0},{"NotificationType":1,"Event":{"EntryType":0}},)"
                      R"({"NotificationType":2},{"NotificationType":3},{"NotificationType":4}])"));
    // The notification type is fine here, but its event has EntryType 1 and not 0, and that fails
    // the whole list.
    EXPECT_FALSE(notifications(R"([{"NotificationType":1,"Event":{"EntryType":1}}])"));
}

TEST(Rewards, PrizesReadByTheirWord) {
    auto prizes = Json::Read<std::vector<Ptr<Prize>>>(
        R"([{"Type":"negative","_id":"n"},{"Type":"coupon","Code":"ABC","AfterReceived_ExpiresIn_ms":1.5,)"
        R"("Name":{"FieldName":"Name","Translations":{"en":"Pizza"}},"Media":{"PrizeImage":"u"}},)"
        R"({"Type":"sticker","Index":3,"Media":{"Image":"s"}}])");
    ASSERT_TRUE(prizes) << prizes.error().ToString();
    // The word decides the class, and the order of the list is kept.
    auto negative = std::dynamic_pointer_cast<NegativePrize>(prizes->at(0));
    ASSERT_TRUE(negative);
    EXPECT_FALSE(negative->Media);
    EXPECT_EQ(negative->Type, "negative");
    auto coupon = std::dynamic_pointer_cast<CouponPrize>(prizes->at(1));
    ASSERT_TRUE(coupon);
    EXPECT_EQ(coupon->Name->Translations->Find("en")->value(), "Pizza");
    EXPECT_FLOAT_EQ(coupon->AfterReceived_ExpiresIn_ms, 1.5f);
    // The sticker list is declared with the sticker class, which needs its word.
    EXPECT_TRUE(Json::Read<std::vector<Ptr<StickerPrize>>>(R"([{"Type":"sticker"}])"));
    // "coupon" is a valid word in a general prize list, but a list declared with the sticker class
    // refuses it.
    EXPECT_FALSE(Json::Read<std::vector<Ptr<StickerPrize>>>(R"([{"Type":"coupon"}])"));
    // The base class has no word of its own, so a plain Prize starts without a type.
    EXPECT_EQ(Prize().Type, std::nullopt);
}

TEST(Rewards, ANewShakeNotificationHasTheMinimumSendDate) {
    Notifications::ShakeNotification notification;
    EXPECT_EQ(notification.NotificationType, Enums::NotificationType::Shake);
    std::string json = Plain(notification);
    // NotificationType is set by the constructor, and the unset date is written as the minimum
    // date instead of null.
    EXPECT_NE(json.find(R"("NotificationType":3,"SendDate":"0001-01-01T00:00:00")"),
              std::string::npos)
        << json;
    // A key with no text is written as its bare prefix.
    EXPECT_NE(json.find(R"("NameKey":"[Shake_Name]")"), std::string::npos);
    auto reply = Json::Read<Ptr<Packages::ShakeResponsePackage>>(
        R"({"ShakeNotification":{"NotificationType":3,"ShakeTimeRanking":[{"PlayerName":"A","Time":"2024-01-01T00:00:31Z"}]},)"
        R"("ShakeTimeResponseStatus":2})");
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)->ShakeTimeResponseStatus, Enums::ShakeTimeResponseStatus::Winner);
    // The Z at the end of the time sets the Utc kind.
    EXPECT_EQ((*reply)->ShakeNotification->ShakeTimeRanking->at(0)->Time.Kind(),
              Json::DateTimeKind::Utc);
}

TEST(Rewards, SkinColoursRoundTripUnchanged) {
    Skin skin;
    skin.Name = "Dark";
    skin.Price = 12.0;
    // Colours are kept as text, so no digits are lost or reformatted between the two writes.
    skin.PrimaryColor = "R:0.125;G:0.5;B:1";
    skin.GradientRightColor = "R:1;G:1;B:1";
    std::string json = Plain(skin);
    auto back = Json::Read<Ptr<Skin>>(json);
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)->PrimaryColor, skin.PrimaryColor);
    EXPECT_EQ((*back)->GradientRightColor, skin.GradientRightColor);
    // A colour that was not set comes back without a value, not as an empty text.
    EXPECT_EQ((*back)->SecondaryColor, std::nullopt);
    // The first star unwraps the read result and the second the pointer inside it.
    EXPECT_EQ(Plain(**back), json);
}

TEST(Rewards, StickersKeepTheirIdAndGroupsTheirNames) {
    auto sticker = Json::Read<Ptr<Sticker>>(R"({"_id":"s1"})");
    // Two separate checks: that the read succeeded, and that the pointer it gave is not null.
    ASSERT_TRUE(sticker && *sticker);
    EXPECT_EQ((*sticker)->_id, "s1");
    // The literal is in the order the writer uses, since the same text is expected back below.
    const std::string group = R"({"_id":"g1","Name":{"FieldName":"Name","Identifier":"t1",)"
                              R"("Translations":{"English":"Stars","Spanish":"Estrellas"}}})";
    auto read = Json::Read<Ptr<StickerGroup>>(group);
    ASSERT_TRUE(read && *read && (*read)->Name);
    EXPECT_EQ((*read)->_id, "g1");
    ASSERT_TRUE((*read)->Name->Translations);
    // Find gives a pointer into the translations, which is checked for null before use.
    const Text* spanish = (*read)->Name->Translations->Find("Spanish");
    ASSERT_TRUE(spanish);
    EXPECT_EQ(*spanish, "Estrellas");
    EXPECT_EQ(Plain(**read), group);
    EXPECT_EQ(Plain(StickerGroup{}), R"({"_id":null,"Name":null})");
}

TEST(Leagues, ACodeOpensEntriesOrALeague) {
    // ContentType picks the class: 0 is a bundle of entries, and 1, below, is a league.
    auto entries = Json::Read<Ptr<Abstraction::Content>>(
        R"({"ContentType":0,"Code":"X","Contents":[{"EntryType":0},{"EntryType":4}]})");
    ASSERT_TRUE(entries);
    auto bundle = std::dynamic_pointer_cast<ContentEntries>(*entries);
    ASSERT_TRUE(bundle);
    // The entries in a bundle get their classes from EntryType, as on a dashboard.
    EXPECT_TRUE(std::dynamic_pointer_cast<Entries::ShakeEntry>(bundle->Contents->at(1)));
    auto league = Json::Read<Ptr<Abstraction::Content>>(
        R"({"ContentType":1,"Name":"Friends","HasAccessKey":true})");
    ASSERT_TRUE(league);
    auto read = std::dynamic_pointer_cast<League>(*league);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->HasAccessKey, true);
    EXPECT_EQ(read->TermsNameKey(), "[Terms_League]");  // absent: the constructor's empty raw key

    League fresh;
    EXPECT_EQ(fresh.ContentType, Enums::ContentType::League);
    // A new league gives the same bare prefix as one read without the member.
    EXPECT_EQ(fresh.TermsNameKey(), "[Terms_League]");
}

TEST(Leagues, PagedRepliesHoldARecordOrAList) {
    // The page is a template over its data, here a single league; the next page in this test holds
    // a list.
    auto page = Json::Read<Connect::PaginatedResponse<Ptr<League>>>(
        R"({"Success":true,"Data":{"ContentType":1,"Approved":[{"Name":"A","Position":1,"IsAdmin":true}]},"NextSkip":10})");
    ASSERT_TRUE(page) << page.error().ToString();
    EXPECT_TRUE(page->Success);
    EXPECT_EQ(page->NextSkip, 10);
    EXPECT_TRUE(page->Data->Approved->at(0)->IsAdmin);
    // ContentType 0 is valid content but not a league, so it can't fill a page declared for
    // leagues.
    EXPECT_FALSE(
        Json::Read<Connect::PaginatedResponse<Ptr<League>>>(R"({"Data":{"ContentType":0}})"));

    auto lists = Json::Read<Connect::PaginatedResponse<List<Ptr<League>>>>(
        R"({"Data":[{"ContentType":1,"Name":"A"},{"ContentType":1,"Name":"B"}],"CurrentLimit":2})");
    ASSERT_TRUE(lists);
    EXPECT_EQ(lists->Data->size(), 2u);
    // 26 is the exact length of the expected start. It shows that an absent Success is written as
    // false and that Data is written as an array.
    EXPECT_EQ(Plain(*lists).substr(0, 26), R"({"Success":false,"Data":[{)");
}

TEST(Leagues, SearchAndHomeLeagues) {
    auto search = Json::Read<SearchResult>(
        R"({"tournaments":[{"NameKey":"cup"}],"code":{"ContentType":0},"league":null,"joinedLeagues":[]})");
    ASSERT_TRUE(search);
    EXPECT_EQ(search->tournaments->at(0)->NameKey(), "[Tournament_Name]cup");
    // The code member can hold either kind of content, so its class has to be checked; 0 gives a
    // bundle.
    EXPECT_TRUE(std::dynamic_pointer_cast<ContentEntries>(search->code));
    EXPECT_FALSE(search->league);
    auto home = Json::Read<std::vector<Ptr<LeagueInfo>>>(
        R"([{"LeagueId":"l","Self":{"Position":0,"Points":5,"Status":1}}])");
    ASSERT_TRUE(home);
    // The status arrives as the number 1 and is read as Approved.
    EXPECT_EQ(home->at(0)->Self->Status, Enums::CompetitorLeagueStatus::Approved);
}

TEST(Quiz, KeyMembersAndTheirNullSetters) {
    auto quiz = Json::Read<Ptr<Entries::QuizEntry>>(R"({"EntryType":6})");
    ASSERT_TRUE(quiz);
    const Entries::QuizEntry& q = **quiz;
    // No keys were sent, so the calls return just the prefixes.
    EXPECT_EQ(q.NameKey(), "[Quiz_Name]");
    EXPECT_EQ(q.TermsKey(), "[Terms]");
    EXPECT_EQ(q.PrizeTextDescriptionKey(), "[Quiz_PrizeTextDescription]");
    EXPECT_EQ(q.ImageDefaultVideoKey(), "[Quiz_ImageDefaultVideo]");
    EXPECT_EQ(q.ImageBannerKey(), "[Quiz_ImageBanner]");

    Entries::QuizEntry entry;
    // Both image keys are filled first, so that clearing one shows that the other keeps its text.
    entry.ImageDefaultVideoKey = "video";
    entry.ImageBannerKey = "banner";
    entry.ImageDefaultVideoKey = std::nullopt;
    // Raw() gives the stored text without the prefix. For the two image keys, null is stored as an
    // empty text.
    EXPECT_EQ(entry.ImageDefaultVideoKey.Raw(), "");
    EXPECT_EQ(entry.ImageBannerKey.Raw(), "banner");
    entry.ImageBannerKey = std::nullopt;
    EXPECT_EQ(entry.ImageBannerKey.Raw(), "");
    entry.NameKey = std::nullopt;  // the other keys keep what they are given
    EXPECT_EQ(entry.NameKey.Raw(), std::nullopt);
    // The JSON reader goes through the same setters.
    auto nulls = Json::Read<Ptr<Entries::QuizEntry>>(
        R"({"EntryType":6,"ImageBannerKey":null,"NameKey":null})");
    // A null in the JSON ends as an empty text for an image key but stays null for NameKey, just
    // as with the assignments above.
    EXPECT_EQ((*nulls)->ImageBannerKey.Raw(), "");
    EXPECT_EQ((*nulls)->NameKey.Raw(), std::nullopt);
}

TEST(Quiz, StateReadsItsScreenDataAndKeepsTheOddsOrder) {
    // The odds are deliberately out of alphabetical order and name alpha twice, first with 1 and
    // later with 5.
    auto state = Json::Read<Ptr<QuizState>>(
        R"({"StateType":4,"ServerDate":"2024-05-01T20:00:00Z","DataOddsScreen":{"QuestionType":3,"Index":2,)"
        R"("Odds":{"zeta":3,"alpha":1,"mid":2,"alpha":5},"CorrectTarget":{"TargetType":0,"Identifier":"alpha"}},)"
        R"("DataStartScreen":{"QuestionIndex":3,"PreviousQuestions":[{"Index":1,"_id":"q1"}]}})");
    ASSERT_TRUE(state) << state.error().ToString();
    const auto& odds = *(*state)->DataOddsScreen->Odds;
    std::vector<std::string> keys;
    // Collects the keys in iteration order, which is the order of first appearance. A sorted map
    // would put alpha first and fail the check.
    for (const auto& [key, votes] : odds) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(*odds.Find("alpha"), 5);  // the later duplicate wins, in the first one's place
    // Writing keeps that order too, with alpha once, in second place and with the later value.
    EXPECT_NE(Plain(**state).find(R"("Odds":{"zeta":3,"alpha":5,"mid":2})"), std::string::npos);
    EXPECT_EQ((*state)->DataStartScreen->PreviousQuestions->at(0)->_id, "q1");

    auto untyped = Json::Read<Ptr<QuizState>>(R"({"StateType":4,"DataOddsScreen":{"Index":2}})");
    ASSERT_FALSE(untyped);
    // The screen data has no QuestionType, and the error path names the member that holds it, not
    // the top of the record.
    EXPECT_EQ(untyped.error().path, "DataOddsScreen");
    EXPECT_FALSE(Json::Read<Ptr<QuizState>>(R"({"DataOddsScreen":{"QuestionType":0}})"));
}

TEST(Quiz, RankingPagesReadTheirRuns) {
    auto ranking = Json::Read<Ptr<Quiz::ResponseQuizRankingData>>(
        R"({"DashboardQuizes":[{"PlayerName":"A","Quiz":{"EntryType":6},"Answers":[{"IsCorrect":true}]}],)"
        R"("RequesterDashboardQuiz":{"Position":4}})");
    ASSERT_TRUE(ranking);
    EXPECT_TRUE((*ranking)->DashboardQuizes->at(0)->Answers->at(0)->IsCorrect);
    EXPECT_EQ((*ranking)->RequesterDashboardQuiz->Position, 4);
    // A run needs a quiz here, EntryType 6, so an entry of type 0 is refused.
    EXPECT_FALSE(Json::Read<Ptr<DashboardQuiz>>(R"({"Quiz":{"EntryType":0}})"));
}

TEST(ServiceRecords, TheDictionaryGoesTermFirstThenLanguage) {
    // The second term is called "en" and has a language called "Hello", so a lookup with its
    // arguments swapped would find "wrong way" instead of failing quietly.
    auto data = Json::Read<Ptr<Datas::LocalizationData>>(
        R"({"Version":7,"Localizations":{"Hello":{"en":"Hello","pt-BR":"Olá"},"en":{"Hello":"wrong way"}}})");
    ASSERT_TRUE(data);
    ASSERT_TRUE((*data)->Find("Hello", "pt-BR"));
    EXPECT_EQ(*(*data)->Find("Hello", "pt-BR"), "Olá");
    EXPECT_EQ(*(*data)->Find("Hello", "en"), "Hello");
    // A missing language, a missing term and a record with no dictionary at all give a null
    // pointer, so callers must check before dereferencing.
    EXPECT_EQ((*data)->Find("Hello", "es"), nullptr);
    EXPECT_EQ((*data)->Find("Missing", "en"), nullptr);
    EXPECT_EQ(Datas::LocalizationData().Find("Hello", "en"), nullptr);
}

// The formatter remembers the text it last returned, so the steps of a case form one typing
// session and must run in order.
TEST(ServiceRecords, ThePhoneTypingMask) {
    struct Case {
        const char* format;
        std::vector<const char*> typed;  // the field's text after each change
        std::vector<const char*> shown;
    };
    // In "##-##", typing "12" fills both places and the dash after them is added at once, giving
    // "12-". In the first mask, "1" gets the bracket before it, and "(12)3" gets the space before
    // the 3. A text longer than the mask is refused and the previous one returned: "12-345" has
    // six characters against five, so "12-" stays. On a first change there is no previous text, so
    // the result is empty.
    const Case cases[] = {
        {"(##) #####-####", {"1", "(12", "(12)3"}, {"(1", "(12)", "(12) 3"}},
        {"##-##", {"1", "12", "12-3"}, {"1", "12-", "12-3"}},
        {"##-##", {"123456"}, {""}},      // longer than the mask: refused
        {"##-##", {"12345"}, {"12345"}},  // as long as the mask: no separator
        {"##-##",
         {"1", "12", "12-3", "12-"},
         {"1", "12-", "12-3", "12-"}},  // deleting leaves separators alone
        {"##-##", {"12", "12-345"}, {"12-", "12-"}},
        {"", {"abc", "a"}, {"abc", "a"}},  // no mask: passed through
        {"## – ##",
         {"1", "12", "12 – 3"},
         {"1", "12 ", "12 – 3"}},  // the mask counts characters, not bytes
    };
    for (const Case& c : cases) {
        // A new formatter for each case, so no text is carried over from the one before.
        FormatNumber format;
        format.Format = c.format;
        // Pairs each typed text with the shown one at the same index, so the two lists of a case
        // must have equal length.
        for (std::size_t i = 0; i < c.typed.size(); ++i) {
            EXPECT_EQ(format.SetFormat(c.typed[i]), c.shown[i]) << c.format << " step " << i;
        }
    }
    FormatNumber none;  // a null mask counts as empty
    EXPECT_EQ(none.SetFormat("99"), "99");
}

TEST(ServiceRecords, CellphoneIsTheCodeAndTheDigitsOnly) {
    FormatNumber format;
    format.CountryCode = "+55";
    // Spaces, brackets and dashes are dropped from the typed number, but the code goes in front as
    // it is, so its plus sign stays.
    EXPECT_EQ(format.GetCellphone("(11) 98765-4321"), "+5511987654321");
    format.CountryCode = std::nullopt;
    // A null code adds nothing, and letters are dropped along with the dash.
    EXPECT_EQ(format.GetCellphone("a1-2"), "12");
    auto read = Json::Read<std::vector<Ptr<FormatNumber>>>(
        R"([{"CountryNameKey":"Brazil","Format":"##"}])");
    ASSERT_TRUE(read);
    // This key has its prefix in round brackets, unlike the square ones of the other keys here.
    EXPECT_EQ(read->at(0)->CountryNameKey(), "(FormatNumber_CountryName)Brazil");
}

TEST(ServiceRecords, ProfileAndStoreCodeReplies) {
    auto profile = Json::Read<Ptr<Models::Profile::ProfileResponse>>(
        R"({"editOperationResult":{"Email":{"successfullyUpdated":true,"alreadyInUseByAnotherDashboard":true},)"
        R"("Name":null},"fieldStatus":{"allFieldsValid":false,"Email":"taken"}})");
    ASSERT_TRUE(profile);
    // The two flags are independent: the email counts as updated even though it is also marked as
    // in use elsewhere.
    EXPECT_TRUE((*profile)->editOperationResult->Email->WasComponentUpdated());
    EXPECT_TRUE((*profile)->editOperationResult->Email->alreadyInUseByAnotherDashboard);
    // A null component stays a null pointer, so it has to be checked before asking whether it was
    // updated.
    EXPECT_FALSE((*profile)->editOperationResult->Name);
    auto code = Json::Read<Ptr<StoreCodeResponse>>(
        R"({"available":true,"content":{"EntryType":4,"_id":"s"}})");
    ASSERT_TRUE(code);
    EXPECT_EQ((*code)->content->_id, "s");
}

TEST(Comparing, RecordsCompareMemberByMemberAndNullsAreEqual) {
    Ptr<Competitor> none;
    EXPECT_TRUE(Comparator::Compare(none, none));
    auto a = std::make_shared<Competitor>();
    // One null against a record is unequal from either side, so both orders are tried.
    EXPECT_FALSE(Comparator::Compare(a, none));
    EXPECT_FALSE(Comparator::Compare(none, a));
    // A copy is a separate object with equal members, which shows that values are compared and not
    // addresses.
    auto b = std::make_shared<Competitor>(*a);
    EXPECT_TRUE(Comparator::Compare(a, b));
    // The copy now has a team and the original has none, so a difference in a nested record is
    // enough to make them unequal.
    b->Team = std::make_shared<Competitor>();
    EXPECT_FALSE(Comparator::Compare(a, b));
    Ptr<Abstraction::Answer> simple = std::make_shared<Answers::SimpleWinnerAnswer>();
    Ptr<Abstraction::Answer> option = std::make_shared<Answers::OptionAnswer>();
    EXPECT_FALSE(Comparator::Compare(simple, option));  // the option answer lacks WinnerId
}

TEST(Goals, OptionValueKeysAreAlwaysPrefixed) {
    Goals::OptionGoal goal;
    goal.ValueKeys = std::vector<Text>{"few", "[Option_Value]many"};
    EXPECT_EQ(goal.ValueKeysGetter(0), "[Option_Value]few");
    // The prefix is added without looking at the text, so a key that already has it gets it twice.
    EXPECT_EQ(goal.ValueKeysGetter(1), "[Option_Value][Option_Value]many");
    // Index 2 is past the end of the two keys, and it gives the bare prefix instead of failing.
    EXPECT_EQ(goal.ValueKeysGetter(2), "[Option_Value]");
    EXPECT_EQ(goal.OptionNameKey(), "[Option_Name]");
    EXPECT_EQ(goal.GoalType, Enums::GoalType::Option);
}

}  // namespace
