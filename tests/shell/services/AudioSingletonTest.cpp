/*
 * Sound effects and the delayed music are checked against a recording audio service and
 * preferences held in memory. The scene has one singleton with five named clips and an inactive
 * Music child, so tests can read what played by clip name and look in the log for complaints. Both
 * services are process-wide: they are installed before the scene loads and taken out after each
 * test.
 */
#include "shell/services/AudioSingleton.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/Log.h"
#include "engine/PreferencesMemory.h"
#include "engine/Runtime.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/devices/Services.h"

namespace Vornak {
namespace {

class AudioSingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        // Log entries outlast a test, and these tests check for exact counts and for an empty log.
        engine::Log::ClearRing();
        audio = std::make_shared<engine::RecordingAudio>();
        engine::Services::SetAudio(audio);
        prefs = std::make_shared<engine::PreferencesMemory>();
        engine::Preferences::SetCurrent(prefs);
        runtime.Scenes().Register("S", [this](engine::Scene& s) {
            auto& node = s.Add("Audio");
            auto& music = node.AddChild("Music");
            music.SetActive(false);
            // A plain pointer to a component the scene owns, valid only while that scene stays
            // loaded.
            sounds = &node.AddComponent<AudioSingleton>();
            sounds->_bgmSource = engine::Ref<engine::Node>(&music);
            auto clip = [](const char* name) { return std::make_shared<engine::SoundClip>(name); };
            sounds->clickClip = clip("click");
            sounds->cheerClip = clip("cheer");
            sounds->gemClip = clip("gem");
            sounds->whistleClip = clip("whistle");
            sounds->beepClip = clip("beep");
        });
        runtime.Scenes().Load("S");
    }
    void TearDown() override {
        engine::Services::Reset();
        engine::Preferences::SetCurrent(nullptr);
    }

    engine::Runtime runtime;
    std::shared_ptr<engine::RecordingAudio> audio;
    std::shared_ptr<engine::PreferencesMemory> prefs;
    AudioSingleton* sounds = nullptr;
};

TEST_F(AudioSingletonTest, EffectsFollowTheSoundSetting) {
    struct Case {
        std::optional<int> sound;
        bool plays;
    };
    // The absent case has to come first: the preferences are shared by all rounds, and once
    // "Sound" is written nothing here removes it. The value 2 shows that only exactly 1 turns
    // sound on.
    for (const Case& c :
         {Case{std::nullopt, false}, Case{0, false}, Case{2, false}, Case{1, true}}) {
        audio->Clear();
        engine::Log::ClearRing();
        if (c.sound) prefs->SetInt("Sound", *c.sound);
        SCOPED_TRACE(c.sound ? std::to_string(*c.sound) : "absent");
        EXPECT_EQ(AudioSingleton::_canPlaySound(), c.plays);
        sounds->PlayClick();
        sounds->PlayClip("cheer");
        // Clip names are case-sensitive, so "Click" matches none. With sound on it plays nothing
        // and logs one line; with sound off the setting is checked before the name, so not even
        // that line appears.
        sounds->PlayClip("Click");
        if (c.plays) {
            EXPECT_EQ(audio->PlayedClips(), (std::vector<std::string>{"click", "cheer"}));
            EXPECT_EQ(engine::Log::Count("AudioSingleton::PlayClip --> fell out of switch"), 1u);
        } else {
            EXPECT_TRUE(audio->Plays().empty());
            EXPECT_TRUE(engine::Log::Recent().empty());  // silent, and nothing logged
        }
    }
}

TEST_F(AudioSingletonTest, TheMusicObjectTurnsActiveOneSecondAfterStart) {
    // The node is still inactive at this point, so the lookup has to include inactive nodes.
    engine::Node* music = runtime.Find("Audio/Music", true);
    ASSERT_NE(music, nullptr);
    // The two checks, at 0.95 and 1.05 seconds, bracket the one-second delay and leave 0.05 on
    // either side for the length of a frame.
    runtime.RunFor(0.95);
    EXPECT_FALSE(music->ActiveSelf());
    runtime.RunFor(0.1);
    EXPECT_TRUE(music->ActiveSelf());
}

}  // namespace
}  // namespace Vornak
