#include <gtest/gtest.h>

#include <string>

#include "backend/entities/Dashboard.h"
#include "backend/json/Json.h"

namespace {

using namespace Vornak;
using namespace Vornak::Entities;

// Arrays large enough to take the reader's pooled path, one nested in the other.
std::string Dashboard(int entries, int nested, const std::string& badAt = "") {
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
    auto read = Json::Read<Ptr<Entities::Dashboard>>(Dashboard(100, 100));
    ASSERT_TRUE(read) << read.error().message;
    const auto& entries = *(*read)->Entries;
    ASSERT_EQ(entries.size(), 100u);
    auto* campaign = dynamic_cast<Entries::CampaignEntry*>(entries[3].get());
    ASSERT_NE(campaign, nullptr);
    ASSERT_EQ(campaign->Entries->size(), 100u);
    EXPECT_EQ(*campaign->Entries->back()->_id, "n99");
    EXPECT_EQ(*entries.back()->_id, "e99");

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
        EXPECT_EQ(read.error().path.rfind(path, 0), 0u) << read.error().path;
    }
    // The pooled buffers are clean for the next read on this thread.
    auto ok = Json::Read<Ptr<Entities::Dashboard>>(Dashboard(60, 60));
    ASSERT_TRUE(ok);
    EXPECT_EQ((*ok)->Entries->size(), 60u);
}

}  // namespace
