// A guest follows the feed's highlights in the headless player against the
// local back end: the video plays in its banner and goes to the full-screen
// view and back, and the outside link reaches only the recording opener.
#include <gtest/gtest.h>

#include <string>

#include "../engine/ServicesTempDir.h"
#include "HeadlessRun.h"
#include "Scripts.h"
#include "devserver/DevServer.h"

#ifdef VORNAK_HEADLESS_PLAYER
namespace {

const std::string kFeed = "Screens/HomeCanvas/Home/EventScroll/Content/";
const std::string kVideo = kFeed + "HIGHLIGHT: hl-video";
const std::string kOutside = kFeed + "HIGHLIGHT: hl-outside";
const std::string kHolder = "Screens/FullScreenCanvas/FullScreenRoute/FullScreen Holder";

TEST(HighlightRoadTest, TheVideoGoesFullScreenAndBackAndTheOutsideLinkStartsNothing) {
    servicestest::TempDir dir;
    devserver::DevServer server;
    ASSERT_TRUE(server.Start());
    // Each tap needs its control shown: the content is in the holder while
    // full screen, and back in its banner after.
    const std::string script =
        std::string(playertest::kGuestToHome) + "reveal " + kVideo + "\ntap " + kVideo +
        "\nadvance 1\ntap " + kVideo + "/Inner/FullScreen\nwait-route /FullScreen 10\nadvance 1\n" +
        "tap " + kHolder + "/Inner/Pause\nadvance 0.5\ntap " + kHolder +
        "/Inner/FullScreen\nwait-route /home 10\nadvance 1\n" + "tap " + kVideo +
        "/Inner/Play\nadvance 0.5\nreveal " + kOutside + "\ntap " + kOutside +
        "\nwait-log Open URL recorded, nothing started: https://www.vornak.example/news\n";
    std::string log;
    ASSERT_TRUE(playertest::RunHeadless(server, dir.path, script, log)) << log;
    EXPECT_EQ(log.find("Open URL: "), std::string::npos) << "nothing was launched";
}

}  // namespace
#endif
