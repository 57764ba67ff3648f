// The fixtures' pictures come from the local back end itself: every picture
// address its answers give points at it and is answered with a PNG.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "ServerFixture.h"
#include "backend/entities/Competitor.h"
#include "backend/entities/Entry.h"
#include "engine/media/ImageCodec.h"

namespace devtest {
namespace {

class PicturesTest : public ServerTest {};

TEST_F(PicturesTest, PictureAddressesPointHereAndAnswerPngs) {
    auto guest = NewGuest();
    ASSERT_TRUE(guest && guest->Player);
    auto res = Get("/api/selectableCompetitors", guest->Player->TokenSession.value_or(""));
    ASSERT_TRUE(res && res->status == 200);
    EXPECT_EQ(res->body.find("cdn.vornak.example"), std::string::npos);

    std::regex address(server.BaseUrl() + R"(/pictures/[a-z0-9/_.-]+\.png)");
    std::set<std::string> found;
    for (std::sregex_iterator it(res->body.begin(), res->body.end(), address), end; it != end; ++it)
        found.insert(it->str());
    EXPECT_GE(found.size(), 3u) << "the teams' crests, flags and the sport";
    for (const std::string& url : found) {
        SCOPED_TRACE(url);
        auto picture = Get(url.substr(server.BaseUrl().size()));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->status, 200);
        EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
        auto image = engine::ImageCodec::Decode(picture->body);
        ASSERT_TRUE(image);
        EXPECT_GE(image->width, 128);
    }
}

// The shake cards' pictures: their own, their options' and the time shake's
// clock, which the app takes from its image host (this server) under /client/.
TEST_F(PicturesTest, EveryShakeCardsPictureIsServed) {
    namespace E = Vornak::Entities;
    auto guest = NewGuest();
    ASSERT_TRUE(guest && guest->Entries);
    std::vector<std::string> urls = {server.BaseUrl() + "/client/TimeShakeClock.png"};
    auto add = [&](const E::Text& url) {
        if (url && !url->empty()) urls.push_back(*url);
    };
    for (const auto& entry : *guest->Entries) {
        auto shake = std::dynamic_pointer_cast<E::Entries::ShakeEntry>(entry);
        if (!shake) continue;
        add(shake->ImageSponsoredUrl);
        add(shake->ImageBackground);
        if (!shake->Question || !shake->Question->Targets) continue;
        for (const auto& target : *shake->Question->Targets) {
            if (auto text = std::dynamic_pointer_cast<E::Targets::TextTarget>(target))
                add(text->ImageUrl);
            if (auto team = std::dynamic_pointer_cast<E::Targets::CompetitorTarget>(target))
                if (team->Competitor) add(team->Competitor->IconUrl);
        }
    }
    EXPECT_GE(urls.size(), 8u) << "the sponsor's, the background, three colours, two teams";
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        ASSERT_EQ(url.rfind(server.BaseUrl(), 0), 0u);
        auto picture = Get(url.substr(server.BaseUrl().size()));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->status, 200);
        EXPECT_TRUE(engine::ImageCodec::Decode(picture->body));
    }
}

// Only the pictures found at start are answered, whatever the path says.
TEST_F(PicturesTest, OtherPathsAreNotFound) {
    for (const char* path :
         {"/pictures/teams/nobody.png", "/pictures/../competitors.json",
          "/pictures/%2e%2e/competitors.json", "/pictures/teams", "/client/nothing.png",
          "/client/../competitors.json", "/client/../pictures/sponsor.png"}) {
        SCOPED_TRACE(path);
        auto res = Get(path);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 404);
    }
}

}  // namespace
}  // namespace devtest
