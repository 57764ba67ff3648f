/*
 * Exercises the support helpers one at a time: dictionaries with fallback or two-level keys, a
 * list without repeats, an exception's text, a comparer for notifications and member-wise cloning.
 * The tests share no state, and each builds its own objects. The records declared first serve the
 * clone test alone: macros list their members for the cloner and mark the ones it must leave out.
 * Within a test the steps often build on each other, so moving a line can change what a later
 * check proves.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "backend/support/BackendException.h"
#include "backend/support/CloneObject.h"
#include "backend/support/MultiKeyDictionary.h"
#include "backend/support/NotificationComparer.h"
#include "backend/support/SmartDictionary.h"
#include "backend/support/UniqueList.h"

namespace clonetest {

using Vornak::Json::Ptr;
using Vornak::Json::Text;

struct Point {
    int X = 0;
    int Y = 0;
};
VORNAK_JSON(Point, void, X, Y);
VORNAK_JSON_DEFINE(Point)

struct Account {
    Text Name;
    Text Token;
    int Level = 0;
    Ptr<Point> Home;
};
// The second argument names the base record, void where there is none; Admin passes Account, and
// Name and Level are then cloned from an Admin as well.
VORNAK_JSON(Account, void, Name, Token, Level, Home);
VORNAK_JSON_DEFINE(Account)
VORNAK_NOT_OVERRIDE_IN_CLONE(Account, Token);

// A derived record: the base's mark holds, and a member of its own too.
struct Admin : Account {
    Text Rights;
    Text Note;
};
VORNAK_JSON(Admin, Account, Rights, Note);
VORNAK_JSON_DEFINE(Admin)
VORNAK_NOT_OVERRIDE_IN_CLONE(Admin, Note);

// Another class sharing some names; Level is a text here, so it cannot fit.
struct Summary {
    Text Name;
    Text Rights;
    Text Level;
};
VORNAK_JSON(Summary, void, Name, Rights, Level);
VORNAK_JSON_DEFINE(Summary)

}  // namespace clonetest

namespace {

using Trelmo::Exceptions::BackendException;
using Trelmo::Exceptions::Enum::LocalType;
using Trelmo::NET35::BaseDicionary;
using Trelmo::NET35::CloneError;
using Trelmo::NET35::CloneObject;
using Trelmo::NET35::SmartDictionary;
using Trelmo::NET35::UniqueList;
using Vornak::Support::MultiKeyDictionary;
using Vornak::Support::NotificationComparer;

TEST(SmartDictionaryTest, AnAbsentKeyGetsTheDefaultKeysValueOrTheEmptyValue) {
    SmartDictionary<std::string, int> d;
    EXPECT_EQ(d["B"], 0);  // no default yet
    // Stores A = 1 and remembers the key A, not the number 1, as the fallback. That is why
    // Set("A", 2) below changes what B reads.
    d.SetDefaultValue("A", 1);
    EXPECT_EQ(d["B"], 1);
    EXPECT_FALSE(d.ContainsKey("B"));  // reading adds nothing
    d.SetDefaultValue("A", 5);         // a present key keeps its value
    EXPECT_EQ(d["A"], 1);
    d.Set("A", 2);
    EXPECT_EQ(d["B"], 2);
    d.Remove("A");  // the default's entry gone: the empty value
    EXPECT_EQ(d["B"], 0);
    // A is put back first: with A absent B would read 0 anyway, and clearing the default would
    // prove nothing.
    d.Set("A", 3);
    d.SetDefaultValue();
    EXPECT_EQ(d["B"], 0);
    EXPECT_EQ(d["A"], 3);
}

TEST(BaseDicionaryTest, AddsKeepThePresentValueAndRemovesTellWhetherTheyRemoved) {
    BaseDicionary<std::string, int> d;
    d.Add("a", 1);
    d.Add("a", 2);
    d.Add({"a", 3});
    EXPECT_EQ(d["a"], 1);
    EXPECT_EQ(d.Count(), 1u);
    EXPECT_THROW(d["b"], std::out_of_range);
    EXPECT_TRUE(d.Contains({"a", 1}));
    EXPECT_FALSE(d.Contains({"a", 2}));
    // The pair type is spelled out because Remove also takes a key, and a bare {"a", 2} could
    // build a std::string from a pointer and a length.
    EXPECT_FALSE(d.Remove(std::pair<std::string, int>{"a", 2}));  // the pair must match
    EXPECT_FALSE(d.Remove("b"));
    int value = 0;
    EXPECT_TRUE(d.TryGetValue("a", value));
    EXPECT_EQ(value, 1);
    // One slot for one pair: starting at index 1 leaves no room, while starting at 0 fits exactly.
    std::vector<std::pair<std::string, int>> array(1);
    EXPECT_THROW(d.CopyTo(array, 1), std::out_of_range);
    d.CopyTo(array, 0);
    EXPECT_EQ(array[0], (std::pair<std::string, int>{"a", 1}));
    EXPECT_TRUE(d.Remove(std::pair<std::string, int>{"a", 1}));
    EXPECT_EQ(d.Count(), 0u);
}

TEST(UniqueListTest, AddRangeAddsEachTextOnceInFirstOrder) {
    UniqueList list;
    list.Add("b");
    // b is already present and the second a repeats within the range. The empty text counts as an
    // item like the others, so the Add("") that follows changes nothing.
    list.AddRange(std::vector<std::string>{"a", "b", "a", "c", ""});
    list.Add("");
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"b", "a", "c", ""}));
}

TEST(MultiKeyDictionaryTest, ReadingAKeyKeepsAnEmptyInnerMapAndBothKeysMustMatch) {
    MultiKeyDictionary<std::string, int, std::string> d;
    // Runs before contains, so the next line also shows that a two-key lookup adds no outer entry,
    // unlike operator[] below.
    EXPECT_FALSE(d.ContainsKey("x", 1));
    EXPECT_FALSE(d.contains("x"));
    EXPECT_TRUE(d["x"].empty());
    EXPECT_TRUE(d.contains("x"));
    d["x"][1] = "one";
    EXPECT_TRUE(d.ContainsKey("x", 1));
    EXPECT_FALSE(d.ContainsKey("x", 2));
    EXPECT_FALSE(d.ContainsKey("y", 1));
}

TEST(BackendExceptionTest, GetMessageHasTwoLinesWithoutAnInnerMessageAndThreeWithOne) {
    // A null and an empty inner message both drop the middle line, while a null message keeps its
    // line with nothing after the label.
    struct Case {
        BackendException error;
        std::string text;
    } cases[] = {
        {{"boom", LocalType::Client, std::nullopt}, "Message: boom\nLocal: Client"},
        {{"boom", LocalType::Server, ""}, "Message: boom\nLocal: Server"},
        {{"boom", LocalType::Client, "refused"},
         "Message: boom\nInnerMessage: refused\nLocal: Client"},
        {{std::nullopt, LocalType::Server, std::nullopt}, "Message: \nLocal: Server"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.error.GetMessage(), c.text);
}

TEST(NotificationComparerTest, SameRecordOrSameIdIsEqualAndTheHashFollowsTheId) {
    using Vornak::Entities::Notifications::NewsNotification;
    auto make = [](Vornak::Json::Text id) {
        auto n = std::make_shared<NewsNotification>();
        n->_id = std::move(id);
        return std::shared_ptr<Vornak::Entities::Abstraction::Notification>(n);
    };
    // a and a2 are separate records with one id, so only the id can make them equal; noId and
    // noId2 do the same for a null id.
    auto a = make("1"), a2 = make("1"), b = make("2"), noId = make(std::nullopt),
         noId2 = make(std::nullopt);
    decltype(a) none;
    struct Case {
        decltype(a) x, y;
        bool equal;
    } cases[] = {
        {a, a, true},     {a, a2, true},    {a, b, false},       {none, none, true},
        {a, none, false}, {none, a, false}, {noId, noId2, true}, {noId, a, false},
    };
    for (const auto& c : cases) EXPECT_EQ(NotificationComparer::Equals(c.x, c.y), c.equal);
    EXPECT_EQ(NotificationComparer::GetHashCode(a), NotificationComparer::GetHashCode(a2));
    EXPECT_EQ(NotificationComparer::GetHashCode(none), 0u);
    EXPECT_EQ(NotificationComparer::GetHashCode(noId), 0u);

    // The set relies on equal records having equal hashes: a2 matches a and is dropped, leaving a,
    // b and the null pointer.
    std::unordered_set<decltype(a), NotificationComparer, NotificationComparer> set{a, a2, b, none};
    EXPECT_EQ(set.size(), 3u);
}

TEST(CloneObjectTest, CopiesSameNamedMembersButNotMarkedOnesOrNulls) {
    clonetest::Admin source;
    source.Name = "Ana";
    source.Token = "secret";
    source.Level = 7;
    source.Home = std::make_shared<clonetest::Point>(clonetest::Point{1, 2});
    source.Rights = "all";
    source.Note = "private";

    auto copy = CloneObject::Clone<clonetest::Admin>(source);
    EXPECT_EQ(copy.Name, "Ana");
    EXPECT_EQ(copy.Level, 7);
    EXPECT_EQ(copy.Rights, "all");
    EXPECT_FALSE(copy.Token);  // marked on the base
    EXPECT_FALSE(copy.Note);   // marked on the class itself
    ASSERT_TRUE(copy.Home);
    EXPECT_NE(copy.Home, source.Home);  // a copy, not the same record
    EXPECT_EQ(copy.Home->Y, 2);

    // The two-argument form writes into an existing record, so the members it skips keep their
    // earlier values.
    clonetest::Admin destination;
    destination.Name = "kept";
    destination.Token = "mine";
    clonetest::Admin sparse;  // Name is null: it leaves the destination's
    sparse.Level = 3;
    CloneObject::Clone(sparse, destination);
    EXPECT_EQ(destination.Name, "kept");
    EXPECT_EQ(destination.Token, "mine");
    EXPECT_EQ(destination.Level, 3);

    // Into another class: only the names both have; Level does not fit.
    clonetest::Summary summary;
    // Level stays null here, and a null is skipped even though the types differ. Once it holds
    // "high" it would have to go into an int, and Clone throws.
    summary.Name = "S";
    summary.Rights = "some";
    auto fromSummary = CloneObject::Clone<clonetest::Admin>(summary);
    EXPECT_EQ(fromSummary.Name, "S");
    EXPECT_EQ(fromSummary.Rights, "some");
    summary.Level = "high";
    EXPECT_THROW(CloneObject::Clone<clonetest::Admin>(summary), CloneError);
}

}  // namespace
