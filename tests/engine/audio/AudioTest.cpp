#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/RecordingAudio.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

fs::path soundsDir() {
    const char* root = std::getenv("VORNAK_SOURCE_DIR");
    return (root ? fs::path(root) : fs::path(__FILE__).parent_path() / "../../..") /
           "assets/sounds";
}

const char* const kClips[] = {"click", "cheer", "gem", "whistle", "beep"};

}  // namespace

TEST(MixerAudio, LoadsAndOverlapsTheAppsClipsOnTheDummyDriver) {
    Log::SetConsole(false);
    MixerAudio audio({.dummyDriver = true});
    ASSERT_TRUE(audio.IsOpen());
    std::vector<std::shared_ptr<SoundClip>> clips;
    for (const char* name : kClips) {
        const fs::path file = soundsDir() / (std::string(name) + ".wav");
        const auto size = fs::file_size(file);
        EXPECT_GT(size, 1000u) << name;
        EXPECT_LT(size, 60000u) << name;
        auto clip = audio.LoadClip(file);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->Name(), name);
        clips.push_back(clip);
    }
    audio.PlayOneShot(clips[1]);
    audio.PlayOneShot(clips[1], 0.5f);
    audio.PlayOneShot(nullptr);
    EXPECT_EQ(audio.PlayingEffects(), 2);
    clips.clear();  // freeing clips that are still sounding stops them safely
    EXPECT_EQ(audio.PlayingEffects(), 0);
}

TEST(MixerAudio, MusicPlaysStopsAndUnreadableFilesAreLogged) {
    Log::SetConsole(false);
    Log::ClearRing();
    MixerAudio audio({.dummyDriver = true});
    EXPECT_EQ(audio.LoadClip(soundsDir() / "missing.wav"), nullptr);
    EXPECT_FALSE(audio.LoadMusic(soundsDir() / "make_clips.py"));
    EXPECT_TRUE(Log::Contains("cannot load the clip"));
    EXPECT_TRUE(Log::Contains("cannot load the music"));
    audio.PlayMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());

    ASSERT_TRUE(audio.LoadMusic(soundsDir() / "cheer.wav"));
    audio.SetMusicVolume(3.0f);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 1.0f);
    audio.PlayMusic();
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
}

TEST(RecordingAudio, RecordsClipsVolumesAndMusic) {
    Log::SetConsole(false);
    RecordingAudio audio;
    auto gem = audio.LoadClip(soundsDir() / "gem.wav");
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(audio.LoadClip(soundsDir() / "nope.wav"), nullptr);
    audio.SetEffectsVolume(0.5f);
    audio.PlayOneShot(gem);
    audio.PlayOneShot(std::make_shared<SoundClip>("click"), 0.5f);
    ASSERT_EQ(audio.Plays().size(), 2u);
    EXPECT_EQ(audio.PlayedClips(), (std::vector<std::string>{"gem", "click"}));
    EXPECT_FLOAT_EQ(audio.Plays()[1].volume, 0.25f);

    audio.PlayMusic();  // nothing loaded
    EXPECT_FALSE(audio.IsMusicPlaying());
    ASSERT_TRUE(audio.LoadMusic(soundsDir() / "cheer.wav"));
    audio.PlayMusic();
    audio.StopMusic();
    audio.StopMusic();
    EXPECT_EQ(audio.MusicStarts(), 1);
    EXPECT_EQ(audio.MusicStops(), 1);
}
