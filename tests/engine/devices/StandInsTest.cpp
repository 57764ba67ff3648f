#include <gtest/gtest.h>

#include "../files/TempDataDir.h"
#include "engine/Log.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/devices/Services.h"
#include "engine/files/DataFiles.h"
#include "engine/media/ImageCodec.h"

using namespace engine;

// Empties the log before each test, so counts such as the two "Vibrate" lines below include
// nothing from an earlier test.
class StandIns : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        Log::ClearRing();
    }
};

TEST_F(StandIns, ClipboardWithoutAWindowKeepsTextInProcess) {
    DesktopClipboard clipboard;
    EXPECT_EQ(clipboard.GetText(), "");
    clipboard.SetText("LEAGUE42");
    EXPECT_EQ(clipboard.GetText(), "LEAGUE42");
    EXPECT_EQ(clipboard.Writes(), 1);
}

TEST_F(StandIns, VibrationLogsAndCallsTheFlashHook) {
    DesktopVibration vibration;
    int flashes = 0;
    vibration.Vibrate();  // no hook yet
    vibration.SetHook([&] { ++flashes; });
    vibration.Vibrate();
    EXPECT_EQ(flashes, 1);
    // The call without a hook is logged too, so there are two lines but only one flash.
    EXPECT_EQ(Log::Count("Vibrate"), 2u);
    CountingVibration counting;
    counting.Vibrate();
    counting.Vibrate();
    EXPECT_EQ(counting.Count(), 2);
}

TEST_F(StandIns, ShareRecordsTextsAndFiles) {
    StandInShare share;
    share.ShareText("Join my league: AB12CD");
    share.ShareFile("/tmp/album.png", "My album");
    ASSERT_EQ(share.Records().size(), 2u);
    EXPECT_EQ(share.Records()[0].text, "Join my league: AB12CD");
    EXPECT_EQ(share.Records()[1].file, "/tmp/album.png");
    EXPECT_EQ(share.Records()[1].title, "My album");
    EXPECT_TRUE(Log::Contains("Join my league"));
}

TEST_F(StandIns, GalleryPicksFromItsFolderScaledOrWhatTestsGive) {
    testing_support::TempDataDir dir;
    StandInGallery gallery(dir.Data());
    std::vector<std::optional<Image>> picks;
    // Each pick answers exactly once, with an empty optional when there is no picture, so an index
    // in `picks` is the number of the call.
    auto keep = [&](std::optional<Image> picture) { picks.push_back(std::move(picture)); };

    gallery.PickImage("SelectImage", "image/png", 1024, keep);  // no folder yet: nothing
    // This name sorts before b.png, so the gallery has to pass over a file that is no picture to
    // reach the one that is.
    ASSERT_TRUE(DataFiles::Write("a-notes.txt", "not a picture"));
    // The longer side of 1536 is brought down to the limit of 1024, a factor of two thirds, so 768
    // becomes 512. The third byte of the colour, 0x99, is the blue checked below.
    ASSERT_TRUE(DataFiles::Write("b.png", *ImageCodec::EncodePng(Image(1536, 768, 0x336699FF))));
    gallery.PickImage("SelectImage", "image/png", 1024, keep);
    // Overwrites the only picture with bytes that cannot be decoded: the pick comes back empty and
    // the reason goes to the log.
    ASSERT_TRUE(DataFiles::Write("b.png", "broken"));
    gallery.PickImage("SelectImage", "image/png", 1024, keep);
    // A picture set by the test takes the place of the folder, whose b.png is still broken. At 10
    // by 20 it is under the limit and keeps its size.
    gallery.SetPicture(Image(10, 20));
    gallery.PickImage("SelectImage", "image/png", 1024, keep);
    gallery.SetPicture(std::nullopt);
    gallery.PickImage("SelectImage", "image/png", 1024, keep);

    ASSERT_EQ(picks.size(), 5u);
    EXPECT_FALSE(picks[0]);
    ASSERT_TRUE(picks[1]);
    EXPECT_EQ(picks[1]->width, 1024);
    EXPECT_EQ(picks[1]->height, 512);
    EXPECT_EQ(picks[1]->Pixel(0, 0)[2], 0x99);
    EXPECT_FALSE(picks[2]);
    EXPECT_TRUE(Log::Contains("Gallery: cannot read"));
    ASSERT_TRUE(picks[3]);
    EXPECT_EQ(picks[3]->height, 20);
    EXPECT_FALSE(picks[4]);
    EXPECT_EQ(gallery.Picks(), 5);
    EXPECT_EQ(gallery.LastTitle(), "SelectImage");
}

TEST_F(StandIns, CropperGivesTheCentreSquareOrWaitsWhenHeld) {
    StandInSquareCropper cropper;
    std::vector<std::optional<Image>> results;
    auto keep = [&](std::optional<Image> square) { results.push_back(std::move(square)); };
    // The shorter side sets the square, so 40 by 10 gives 10 by 10, and the answer arrives before
    // Open returns.
    cropper.Open(Image(40, 10), keep);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]->width, 10);
    EXPECT_FALSE(cropper.IsOpen());

    // While held, Open leaves the cropper open and gives no answer until Finish.
    cropper.SetHoldOpen(true);
    cropper.Open(Image(10, 30), keep);
    EXPECT_TRUE(cropper.IsOpen());
    // Hide closes without calling back. The hidden crop therefore adds no result, and the Finish
    // below brings the count to two, although Open ran three times.
    cropper.Hide();
    EXPECT_FALSE(cropper.IsOpen());
    cropper.Open(Image(10, 30), keep);
    cropper.Finish(std::nullopt);  // cancelled
    EXPECT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[1]);
    EXPECT_EQ(cropper.Opens(), 3);
}

TEST_F(StandIns, CameraAndPermission) {
    StandInCamera camera({{"back", false}, {"front", true}});
    EXPECT_TRUE(camera.Frame().Empty());
    // A name that is not in the device list fails and is not counted, so Starts stays at one after
    // the next call.
    EXPECT_FALSE(camera.Start("side", 100, 100, 30));
    ASSERT_TRUE(camera.Start("front", 200, 100, 30));
    EXPECT_EQ(camera.DeviceName(), "front");
    EXPECT_EQ(camera.Frame().width, 200);
    camera.Stop();
    // Stopping a camera that is already stopped changes nothing, so Stops counts one.
    camera.Stop();
    EXPECT_FALSE(camera.IsPlaying());
    EXPECT_EQ(camera.Starts(), 1);
    EXPECT_EQ(camera.Stops(), 1);

    StandInCameraPermission permission;
    EXPECT_TRUE(permission.IsGranted());
    // Without the grant on request set, asking again still answers no. Once it is set, the next
    // request answers yes.
    permission.SetGranted(false);
    std::vector<bool> answers;
    permission.Request([&](bool granted) { answers.push_back(granted); });
    permission.SetGrantOnRequest(true);
    permission.Request([&](bool granted) { answers.push_back(granted); });
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(permission.Requests(), 2);
}

TEST_F(StandIns, VideoPlayerPretendsAndKeepsItsTokenOutOfTheLog) {
    StandInVideoPlayer video;
    video.SetAccessToken("secret-token");
    video.Play();
    EXPECT_FALSE(video.IsPlaying());  // nothing loaded
    // Metadata is there as soon as Load returns, with no pumping as the FFmpeg player needs.
    video.Load("https://video.example/v/1");
    EXPECT_TRUE(video.IsMetadataLoaded());
    video.Play();
    EXPECT_TRUE(video.IsPlaying());
    video.Pause();
    EXPECT_FALSE(video.IsPlaying());
    // Affects the Load that follows, which stands for a video whose metadata does not arrive.
    video.SetMetadataArrives(false);
    video.Load("https://video.example/v/2");
    EXPECT_FALSE(video.IsMetadataLoaded());
    EXPECT_TRUE(video.HasAccessToken());
    EXPECT_FALSE(Log::Contains("secret-token"));
}

TEST_F(StandIns, PushClientRemembersSettingsAndDeliversInjectedPushes) {
    StandInPushNotifications push;
    // Before Start there are no handlers to receive a push, so injecting one reports false.
    EXPECT_FALSE(push.InjectReceived({}));
    std::vector<std::string> seen;
    // The handlers write to `seen` by reference and run inside the Inject calls, so the order of
    // the entries is the order of the injections.
    push.Start(
        "0f8fad5b-d9cb-469f-a165-70867728950e",
        [&](const PushNotification& n) { seen.push_back("received " + n.title); },
        [&](const PushOpenedResult& r) { seen.push_back("opened " + r.notification.launchUrl); });
    push.SetDisplayWhileInFocus(true);
    push.SetSubscription(true);
    push.RegisterForPush();
    push.SetLogLevel(PushLogLevel::Verbose, PushLogLevel::Verbose);
    EXPECT_TRUE(push.InjectReceived({.title = "Goal!"}));
    EXPECT_TRUE(push.InjectOpened({.notification = {.launchUrl = "vornak://league/AB12CD"}}));
    EXPECT_EQ(seen, (std::vector<std::string>{"received Goal!", "opened vornak://league/AB12CD"}));
    EXPECT_TRUE(Log::Contains("Push shown: Goal!"));
    EXPECT_EQ(push.AppId(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_TRUE(push.Subscribed() && push.Registered() && push.DisplaysWhileInFocus());
    EXPECT_EQ(push.OnScreenLogLevel(), PushLogLevel::Verbose);

    push.SetIds({"user-1", "token-1"});
    PushIds got;
    // `got` is read straight after this call, so the ids must be handed over before it returns.
    push.RequestIds([&](const PushIds& ids) { got = ids; });
    EXPECT_EQ(got.userId, "user-1");
    EXPECT_EQ(push.IdRequests(), 1);
}

TEST_F(StandIns, AnalyticsTakesAtMostTenParametersOfTextBooleanOrNumber) {
    RecordingAnalytics analytics;
    AnalyticsParameters ten;
    // The values are plain ints and are stored as 64-bit integers, which is why the parameter at
    // index 3 is read back as std::int64_t 3.
    for (int i = 0; i < 10; ++i) ten.emplace_back("p" + std::to_string(i), i);
    EXPECT_TRUE(analytics.Send("LIVE.Navigation", ten));
    // The eleventh parameter makes the whole event fail; it is not cut down to ten.
    ten.emplace_back("TimeFocused", "3 seconds");
    EXPECT_FALSE(analytics.Send("LIVE.Navigation", ten));
    EXPECT_FALSE(analytics.Send("", {}));
    EXPECT_TRUE(analytics.Send("LIVE.Authentication.LogOut",
                               {{"IsGuest", true}, {"Status", "Success"}, {"T", 1.5}}));
    // One line for the eleven parameters and one for the empty name.
    EXPECT_EQ(Log::Count("not sent"), 2u);

    ASSERT_EQ(analytics.Events().size(), 2u);
    // Refused events are not recorded, so the log-out is at index 1 although it was the fourth one
    // sent.
    const auto& logout = analytics.Events()[1].parameters;
    EXPECT_EQ(logout[0].first, "IsGuest");
    // In C++ a bare literal converts to bool by a built-in conversion, ahead of std::string, so
    // the parameter type has to tell the two apart itself.
    EXPECT_TRUE(std::holds_alternative<bool>(logout[0].second.Get()));
    EXPECT_EQ(std::get<std::string>(logout[1].second.Get()),
              "Success");  // a literal is text, not a boolean
    EXPECT_EQ(std::get<double>(logout[2].second.Get()), 1.5);
    EXPECT_EQ(std::get<std::int64_t>(analytics.Events()[0].parameters[3].second.Get()), 3);
}

TEST_F(StandIns, RegistryGivesDefaultsInstalledServicesAndResets) {
    // Earlier tests in the same process may have installed services, so the defaults are restored
    // first.
    Services::Reset();
    Services::Vibration().Vibrate();  // a default is there before anything is installed
    Services::Analytics().Send("x");

    auto audio = std::make_shared<RecordingAudio>();
    Services::SetAudio(audio);
    Services::Audio().PlayOneShot(std::make_shared<SoundClip>("beep"));
    EXPECT_EQ(audio->PlayedClips(), std::vector<std::string>{"beep"});

    auto accelerometer =
        std::make_shared<ScriptedAccelerometer>(std::vector<Acceleration>{{2, 0, -1}});
    Services::SetAccelerometer(accelerometer);
    // Moves the script to its first and only sample, whose x is 2.
    Services::Accelerometer().Step();
    EXPECT_FLOAT_EQ(Services::Accelerometer().Current().x, 2);

    StandInVideoPlayer* made = nullptr;
    Services::SetVideoPlayerFactory([&] {
        auto player = std::make_unique<StandInVideoPlayer>();
        // Noted before ownership leaves the factory, so the test can check that the registry
        // passes on this very object.
        made = player.get();
        return player;
    });
    auto player = Services::CreateVideoPlayer();
    EXPECT_EQ(player.get(), made);

    Services::Reset();
    // The test still owns the old object, so its address cannot be reused by the new default and
    // the comparison means something.
    EXPECT_NE(&Services::Audio(), audio.get());
    // Only the test's own pointer is left, so the registry has let go of its share.
    EXPECT_EQ(audio.use_count(), 1);
    EXPECT_NE(Services::CreateVideoPlayer(), nullptr);
}
