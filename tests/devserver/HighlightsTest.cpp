// The feed's highlights: each kind of link, the sample video behind the video
// link, and the league a league link's code names.
#include <set>
#include <string>

#include "ServerFixture.h"
#include "backend/entities/Entry.h"
#include "backend/entities/League.h"

namespace devtest {
namespace {

namespace E = Vornak::Entities;

class HighlightsTest : public ServerTest {};

TEST_F(HighlightsTest, TheFeedHasEachKindOfLinkAndTheVideoIsServedHere) {
    auto guest = NewGuest();
    ASSERT_TRUE(guest && guest->Entries);
    std::set<std::string> links;
    for (const auto& entry : *guest->Entries)
        if (auto highlight = std::dynamic_pointer_cast<E::Entries::HighlightEntry>(entry))
            links.insert(highlight->LinkUrl.value_or(""));
    const std::string video = server.BaseUrl() + "/pictures/videos/highlight.ts";
    for (const std::string& link :
         {std::string("vornak://mainmenu"), std::string("vornak://league/OFFICIAL"),
          std::string("https://www.vornak.example/news"), video})
        EXPECT_EQ(links.count(link), 1u) << link;

    // Twice: the second answer is the video made for the first.
    for (int i = 0; i < 2; ++i) {
        auto res = Get(video.substr(server.BaseUrl().size()));
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200);
        EXPECT_EQ(res->get_header_value("Content-Type"), "video/mp2t");
        ASSERT_GT(res->body.size(), 188u * 10);
        // Transport-stream packets of 188 bytes, each opened by its sync byte.
        EXPECT_EQ(res->body[0], 0x47);
        EXPECT_EQ(res->body[188], 0x47);
    }
}

TEST_F(HighlightsTest, ALeagueCodeAnswersTheLeagueAndWhetherThePlayerIsInIt) {
    auto guest = NewGuest();
    ASSERT_TRUE(guest);
    auto league = [&] {
        auto res = Get("/api/code/OFFICIAL", TokenOf(*guest));
        EXPECT_TRUE(res && res->status == 200);
        auto content = Vornak::Json::Read<E::Ptr<E::Abstraction::Content>>(res ? res->body : "");
        return content ? std::dynamic_pointer_cast<E::League>(*content) : nullptr;
    };
    auto before = league();
    ASSERT_TRUE(before);
    EXPECT_EQ(before->_id, "lg-official");
    EXPECT_FALSE(before->IsParticipating);

    ASSERT_EQ(
        Post("/api/requestToEnterLeague", R"({"idLeague":"lg-official"})", TokenOf(*guest))->body,
        "true");
    auto after = league();
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->IsParticipating);

    EXPECT_EQ(Get("/api/code/NOSUCHCODE", TokenOf(*guest))->status, 404);
}

}  // namespace
}  // namespace devtest
