/*
 * Feeds generated dashboard texts to Json::Read and checks that large arrays and large texts give
 * the same values, error paths and later reads as small ones. One helper builds each input and can
 * plant a single unsupported entry type. Pooled buffers and a parser outlive a read on their
 * thread, so the order of reads within a test matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "backend/entities/Dashboard.h"
#include "backend/json/Json.h"

namespace {

using namespace Vornak;
using namespace Vornak::Entities;

// Arrays large enough to take the reader's pooled path, one nested in the other.
std::string Dashboard(int entries, int nested, const std::string& badAt = "") {
    // The entry at index 3 is the campaign holding the inner array, so it appears only when
    // entries is at least 4. With both sizes at 100, "outer" puts type 9 at i = 100 - 20 = 80 and
    // "nested" puts it at j = 100 - 5 = 95, the indexes the failure test expects.
    std::string json = R"({"_id":"d","Entries":[)";
    for (int i = 0; i < entries; ++i) {
        if (i) json += ',';
        if (i == 3) {
            json += R"({"EntryType":8,"_id":"campaign","Entries":[)";
            for (int j = 0; j < nested; ++j) {
                if (j) json += ',';
                bool bad = badAt == "nested" && j == nested - 5;
                json += R"({"EntryType":)" + std::string(bad ? "9" : "0") + R"(,"_id":"n)" +
                        std::to_string(j) + "\"}";
            }
            json += "]}";
        } else {
            bool bad = badAt == "outer" && i == entries - 20;
            json += R"({"EntryType":)" + std::string(bad ? "9" : "3") + R"(,"_id":"e)" +
                    std::to_string(i) + "\"}";
        }
    }
    return json + "]}";
}

TEST(LargeArrays, NestedLargeArraysRoundTrip) {
    // The helper function hides the record type of the same name, hence the qualified
    // Entities::Dashboard.
    auto read = Json::Read<Ptr<Entities::Dashboard>>(Dashboard(100, 100));
    ASSERT_TRUE(read) << read.error().message;
    const auto& entries = *(*read)->Entries;
    ASSERT_EQ(entries.size(), 100u);
    auto* campaign = dynamic_cast<Entries::CampaignEntry*>(entries[3].get());
    ASSERT_NE(campaign, nullptr);
    ASSERT_EQ(campaign->Entries->size(), 100u);
    EXPECT_EQ(*campaign->Entries->back()->_id, "n99");
    EXPECT_EQ(*entries.back()->_id, "e99");

    // Compares two written texts rather than the input, so the writer may format or order members
    // differently from the helper.
    std::string written = Json::Write(*read, Json::WriteSettings{});
    auto again = Json::Read<Ptr<Entities::Dashboard>>(written);
    ASSERT_TRUE(again) << again.error().message;
    EXPECT_EQ(Json::Write(*again, Json::WriteSettings{}), written);
}

TEST(LargeArrays, AFailurePartWayGivesItsPathAndNoRecord) {
    for (auto [where, path] :
         {std::pair{"outer", "Entries[80]"}, {"nested", "Entries[3].Entries[95]"}}) {
        auto read = Json::Read<Ptr<Entities::Dashboard>>(Dashboard(100, 100, where));
        ASSERT_FALSE(read) << where;
        EXPECT_EQ(read.error().message, "EntryType not supported") << where;
        // rfind from position 0 is a prefix test: the path may go on past the bad element but must
        // start with it.
        EXPECT_EQ(read.error().path.rfind(path, 0), 0u) << read.error().path;
    }
    // The pooled buffers are clean for the next read on this thread.
    auto ok = Json::Read<Ptr<Entities::Dashboard>>(Dashboard(60, 60));
    ASSERT_TRUE(ok);
    EXPECT_EQ((*ok)->Entries->size(), 60u);
}

// A text larger than the thread's parser reads is read all the same, and
// the thread's parser stays sized for the ordinary texts before it.
TEST(LargeDocuments, ALargeTextLeavesTheThreadsParserAtItsOrdinarySize) {
    // This read gives the thread's parser its buffers; the capacity taken next is the baseline for
    // the checks below.
    ASSERT_TRUE(Json::Read<Ptr<Entities::Dashboard>>(Dashboard(100, 10)));
    std::size_t ordinary = Json::ThreadParserCapacity();
    ASSERT_GT(ordinary, 0u);

    std::string large = Dashboard(100000, 10);
    ASSERT_GT(large.size(), std::size_t{2} << 20);
    // Without the last brace the outer object never closes, so the error path is tried at the
    // large size too.
    std::string broken = large.substr(0, large.size() - 1);
    auto read = Json::Read<Ptr<Entities::Dashboard>>(large);
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ((*read)->Entries->size(), 100000u);
    EXPECT_EQ(*(*read)->Entries->back()->_id, "e99999");
    EXPECT_EQ(Json::ThreadParserCapacity(), ordinary);

    auto bad = Json::Read<Ptr<Entities::Dashboard>>(broken);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().message.rfind("Malformed JSON", 0), 0u) << bad.error().message;
    EXPECT_EQ(Json::ThreadParserCapacity(), ordinary);

    // The thread's parser still reads, on its ordinary buffers.
    ASSERT_TRUE(Json::Read<Ptr<Entities::Dashboard>>(Dashboard(100, 10)));
    EXPECT_EQ(Json::ThreadParserCapacity(), ordinary);
}

}  // namespace
