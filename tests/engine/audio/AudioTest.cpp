/*
 * Tests two audio backends on the project's own sound files: MixerAudio, mostly on a dummy driver
 * so that no sound card is needed, and RecordingAudio, which keeps a list of what was played.
 * Small helpers find the asset folder and read WAV samples, so the music can also be judged by its
 * content. Log lines are part of the expected results, so tests that check them clear the shared
 * ring first.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../ServicesTempDir.h"
#include "engine/Log.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/RecordingAudio.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The environment variable wins. Without it the path is taken from this source file, three folders
// below the project root, which works only if the compiled-in path still leads there at run time.
fs::path assetsDir() {
    const char* root = std::getenv("VORNAK_SOURCE_DIR");
    return (root ? fs::path(root) : fs::path(__FILE__).parent_path() / "../../..") / "assets";
}

fs::path soundsDir() {
    return assetsDir() / "sounds";
}

// The 16-bit samples of a PCM WAV file, with its channel count and rate.
struct Wav {
    int channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;
};
// Walks the RIFF chunks and keeps the format and the samples. A file with the wrong header gives
// an empty Wav with zero bits, channels and rate, so callers must check these before dividing by
// them.
Wav ReadWav(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u16 = [&](std::size_t at) {
        // The casts stop bytes from 0x80 up from turning negative where char is signed: 0x44 0xAC
        // gives 0xAC44, or 44100.
        return int(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
    };
    auto u32 = [&](std::size_t at) {
        return std::size_t(u16(at)) | std::size_t(u16(at + 2)) << 16;
    };
    Wav wav;
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return wav;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::size_t size = u32(at + 4), body = at + 8;
        // A chunk that claims more bytes than the file has ends the walk, which keeps the reads
        // and the copy below inside the buffer.
        if (body + size > b.size()) break;
        if (b.compare(at, 4, "fmt ") == 0 && size >= 16) {
            wav.channels = u16(body + 2);
            wav.rate = static_cast<int>(u32(body + 4));
            wav.bits = u16(body + 14);
        } else if (b.compare(at, 4, "data") == 0) {
            // Takes the samples as 16-bit whatever the format chunk says, so the caller has to
            // check bits. The raw copy also expects a little-endian machine, like the file.
            wav.samples.resize(size / 2);
            std::memcpy(wav.samples.data(), b.data() + body, wav.samples.size() * 2);
        }
        // RIFF chunks start at even offsets: a body of 5 bytes is followed by one padding byte
        // that its size leaves out.
        at = body + size + (size & 1);
    }
    return wav;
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
    // The same clip sounds twice at once and counts twice; the null clip is ignored.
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
    // Volumes above full are clamped to 1.
    audio.SetMusicVolume(3.0f);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 1.0f);
    audio.PlayMusic();
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
}

// The music is the project's own file; it loops, so its seam must be silent
// or every pass would click.
TEST(MixerAudio, TheAppsMusicLoadsAndLoopsWithoutAClick) {
    Log::SetConsole(false);
    const fs::path file = assetsDir() / "music/theme.wav";
    Wav wav = ReadWav(file);
    ASSERT_EQ(wav.bits, 16);
    ASSERT_GT(wav.channels, 0);
    ASSERT_GT(wav.rate, 0);
    // The samples of all channels are interleaved, so the count is divided by the channels before
    // the rate.
    const double seconds = double(wav.samples.size()) / wav.channels / wav.rate;
    EXPECT_GT(seconds, 2.0);
    EXPECT_LT(seconds, 30.0);
    // At 44100 Hz this is 44 frames, or 88 samples in stereo.
    const std::size_t edge = static_cast<std::size_t>(wav.rate / 1000) * wav.channels;  // 1 ms
    int loudest = 0, seam = 0;
    for (std::size_t i = 0; i < wav.samples.size(); ++i) {
        int level = std::abs(int(wav.samples[i]));
        loudest = std::max(loudest, level);
        // Written as a sum because edge could exceed the size of a very short file, and an
        // unsigned subtraction would wrap.
        if (i < edge || i + edge >= wav.samples.size()) seam = std::max(seam, level);
    }
    EXPECT_GT(loudest, 3000) << "audible";
    // The limit scales with the music: a peak of 10000 allows 500 at the seam.
    EXPECT_LT(seam, loudest / 20) << "the loop's seam";

    MixerAudio audio({.dummyDriver = true});
    ASSERT_TRUE(audio.LoadMusic(file));
    audio.PlayMusic();
    EXPECT_TRUE(audio.IsMusicPlaying());
}

// Without a sound card the sound library would write its own lines on stderr
// at every start; only the one warning of ours is wanted.
TEST(MixerAudio, ARealDeviceThatFailsToOpenLeavesOneWarningAndNoLibraryNoise) {
    Log::SetConsole(false);
    Log::ClearRing();
    servicestest::TempDir dir;
    const fs::path captured = dir.path / "stderr.txt";
    std::fflush(stderr);
    // Redirects the descriptor itself, so output that bypasses this program's stderr stream is
    // caught as well. The copy is kept to restore it afterwards.
    const int saved = ::dup(2);
    std::FILE* sink = std::fopen(captured.c_str(), "w");
    ASSERT_NE(sink, nullptr);
    ::dup2(::fileno(sink), 2);
    bool open = false;
    {
        // The inner scope destroys the mixer before stderr is restored, so anything written on
        // closing is captured too.
        MixerAudio audio;
        open = audio.IsOpen();
    }
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::fclose(sink);
    std::ifstream in(captured);
    const std::string noise((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(open);
    EXPECT_EQ(noise, "");
    int warnings = 0;
    for (const LogEntry& e : Log::Recent()) warnings += e.level >= LogLevel::Warning;
    // At most one, since a machine with a working device may log no warning.
    EXPECT_LE(warnings, 1);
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
    // The effects volume and the volume of the call multiply: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(audio.Plays()[1].volume, 0.25f);

    audio.PlayMusic();  // nothing loaded
    EXPECT_FALSE(audio.IsMusicPlaying());
    ASSERT_TRUE(audio.LoadMusic(soundsDir() / "cheer.wav"));
    audio.PlayMusic();
    audio.StopMusic();
    audio.StopMusic();
    // The play without loaded music and the second stop are not counted.
    EXPECT_EQ(audio.MusicStarts(), 1);
    EXPECT_EQ(audio.MusicStops(), 1);
}
