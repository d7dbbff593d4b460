/*
 * Runs the audio manager on a silent backend that keeps a record of each voice, and checks the
 * saved switches, the volumes and the clips that get started. A test writes the save before
 * calling Start if it needs switches, because the manager reads them as it starts. Later changes
 * to the sound and music flags are followed by RefreshSound, which carries them over to the two
 * sources. Effects play at 0.8 and music at 1 when switched on, and both at 0 when off. The last
 * test covers the handover from a manager that survived a scene load to a new one.
 */
#include "Managers/AudioManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Managers/SaveKeys.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/storage/SaveStore.h"
#include "support/World.h"

using engine::AudioSource;
using engine::GameObject;

namespace {

// An audio manager with its two sources and its clips, as a scene wires it.
AudioManager* MakeAudioManager(const std::string& name) {
    // Stays open for the whole function. The manager is added before its sources and clips exist,
    // so nothing should use them until the function returns.
    engine::Lifecycle::CreationScope scope;
    GameObject* root = GameObject::Create(name);
    auto* manager = root->AddComponent<AudioManager>();
    auto* music = GameObject::Create("Music", root)->AddComponent<AudioSource>();
    // Off on both sources, so no voice is on record until a test asks for one.
    music->playOnAwake = false;
    music->set_loop(true);
    auto* sfx = GameObject::Create("Sfx", root)->AddComponent<AudioSource>();
    sfx->playOnAwake = false;
    manager->musicSource = music;
    manager->sfxSource = sfx;
    engine::AudioClips& clips = engine::AudioClips::Current();
    // The position is the season number, which the tests rely on when they play seasonClips[3] and
    // look for season3.
    manager->seasonClips = {clips.Get("season0"), clips.Get("season1"), clips.Get("season2"), clips.Get("season3")};
    manager->clickSound = clips.Get("click");
    manager->layer2Sound = clips.Get("layer");
    manager->upSound = clips.Get("up");
    manager->up2Sound = clips.Get("upStar");
    manager->buySound = clips.Get("buy");
    return manager;
}

class AudioManagerTest : public ::testing::Test {
protected:
    // Builds the scene once the save holds what the test put there, and lets the manager start.
    void Start() {
        world.Build([&](engine::Scene&) { audio = MakeAudioManager("Audio"); });
        world.StepFrames(1);
    }

    engine::SilentAudioBackend& silent() {
        // Casting to a reference throws if another backend is active, so the test fails there
        // instead of reading the wrong object.
        return dynamic_cast<engine::SilentAudioBackend&>(engine::AudioSystem::Current().backend());
    }
    float MusicVolume() { return audio->musicSource->volume(); }
    float SfxVolume() { return audio->sfxSource->volume(); }

    test::World world;
    // Opens the world's own data directory, so world has to be declared, and therefore built,
    // first.
    engine::SaveStore store{world.dataDir()};
    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, TheSwitchesComeFromTheSaveWhenItStarts) {
    struct Case {
        const char* what;
        int sound;  // -1: not saved
        int music;
        bool soundOn;
        bool musicOn;
    };
    const Case cases[] = {
        {"nothing saved", -1, -1, true, true},
        {"sound off", 0, 1, false, true},
        {"music off", 1, 0, true, false},
        {"both off", 0, 0, false, false},
        // The two are saved together; a lone "music" without "sound" is not read.
        {"music without sound", -1, 0, true, true},
        {"sound without music", 0, -1, false, true},
    };
    for (const Case& c : cases) {
        // All cases share one store, so a value left by the previous case would pass for a saved
        // one.
        ASSERT_TRUE(store.Clear());
        if (c.sound >= 0) SaveKeys::sound.Save(store, c.sound == 1);
        if (c.music >= 0) SaveKeys::music.Save(store, c.music == 1);
        // Rebuilds the scene for each case and points audio at the new manager, which then reads
        // what was just saved.
        Start();
        EXPECT_EQ(audio->sound, c.soundOn) << c.what;
        EXPECT_EQ(audio->music, c.musicOn) << c.what;
        EXPECT_FLOAT_EQ(SfxVolume(), c.soundOn ? 0.8f : 0.f) << c.what;
        EXPECT_FLOAT_EQ(MusicVolume(), c.musicOn ? 1.f : 0.f) << c.what;
    }
}

TEST_F(AudioManagerTest, PlayClickPlaysTheClickOnceOnTheEffectsSource) {
    Start();
    audio->PlayClick();
    EXPECT_EQ(silent().StartCount("click"), 1);
    const engine::VoiceRecord* click = silent().FindPlaying("click");
    ASSERT_NE(click, nullptr);
    EXPECT_FLOAT_EQ(click->volume, 0.8f);
    // The loop setting belongs to the source, and only the music source is set to loop.
    EXPECT_FALSE(click->loop);
}

TEST_F(AudioManagerTest, WithSoundOffAOneShotStillStartsSilently) {
    Start();
    audio->sound = false;
    // Brings the source's volume down to match the flag. The click is then still started and
    // counted, but at volume 0.
    audio->RefreshSound();
    audio->PlayClick();
    ASSERT_EQ(silent().StartCount("click"), 1);
    EXPECT_FLOAT_EQ(silent().FindPlaying("click")->volume, 0.f);
}

TEST_F(AudioManagerTest, EachSoundCallPlaysItsClip) {
    Start();
    struct Case {
        const char* call;
        std::function<void()> play;
        const char* clip;
    };
    const Case cases[] = {
        {"PlayLayer", [&] { audio->PlayLayer(); }, "layer"},
        {"PlayLayer2", [&] { audio->PlayLayer2(); }, "layer"},
        {"PlayUp", [&] { audio->PlayUp(); }, "up"},
        {"PlayUpStar", [&] { audio->PlayUpStar(); }, "upStar"},
        {"PlayBuy", [&] { audio->PlayBuy(); }, "buy"},
    };
    for (const Case& c : cases) {
        // Two of the calls share the layer clip, so the count is compared with the one just before
        // and not with a fixed 1.
        const int before = silent().StartCount(c.clip);
        c.play();
        EXPECT_EQ(silent().StartCount(c.clip), before + 1) << c.call;
    }
}

TEST_F(AudioManagerTest, AnUnsetClipPlaysNothing) {
    Start();
    audio->clickSound = nullptr;
    audio->PlayClick();
    // The check covers every voice, so a fallback clip would fail it too.
    EXPECT_TRUE(silent().playing().empty());
}

TEST_F(AudioManagerTest, HalfMusicLowersTheMusicUntilTheNextRefresh) {
    Start();
    audio->PlayMusic(audio->seasonClips[1]);
    audio->HalfMusic();
    EXPECT_FLOAT_EQ(MusicVolume(), 0.5f);
    // The voice already playing follows the source, so the change is heard without restarting the
    // track.
    EXPECT_FLOAT_EQ(silent().FindPlaying("season1")->volume, 0.5f);
    audio->RefreshSound();
    EXPECT_FLOAT_EQ(MusicVolume(), 1.f);

    audio->music = false;
    audio->RefreshSound();
    // Halving must not set a fixed 0.5, which would make switched-off music audible again.
    audio->HalfMusic();
    EXPECT_FLOAT_EQ(MusicVolume(), 0.f) << "music switched off stays silent";
}

TEST_F(AudioManagerTest, PlayMusicReplacesTheTrack) {
    Start();
    audio->PlayMusic(audio->seasonClips[0]);
    // Both tracks use the one music source, so starting the second ends the first.
    audio->PlayMusic(audio->seasonClips[3]);
    EXPECT_EQ(silent().FindPlaying("season0"), nullptr);
    const engine::VoiceRecord* winter = silent().FindPlaying("season3");
    ASSERT_NE(winter, nullptr);
    EXPECT_TRUE(winter->loop);
}

TEST_F(AudioManagerTest, FadeOutLowersTheMusicEvenlyThenStopsIt) {
    Start();
    audio->PlayMusic(audio->seasonClips[2]);
    // Starting from 0.5 shows that the fade runs from the current volume and not from full.
    audio->HalfMusic();
    audio->FadeOut(1);
    world.Step(0.5f);
    // Halfway through the one-second fade, 0.5 * (1 - 0.5) gives 0.25. One frame of 1/30 s moves
    // the volume by about 0.017, which the tolerance covers.
    EXPECT_NEAR(MusicVolume(), 0.25f, 0.03f) << "half way down from where it started";
    EXPECT_TRUE(audio->musicSource->isPlaying());
    // Brings the total to 1.1 s, just past the end of the fade.
    world.Step(0.6f);
    EXPECT_FALSE(audio->musicSource->isPlaying());
    EXPECT_FLOAT_EQ(MusicVolume(), 0.5f) << "the volume is put back for the next track";
}

TEST_F(AudioManagerTest, FadeOutWithMusicOffOnlyStops) {
    Start();
    audio->music = false;
    audio->RefreshSound();
    audio->PlayMusic(audio->seasonClips[0]);
    audio->FadeOut(1);
    // A single frame is enough: with nothing to lower, the stop does not wait out the second.
    world.StepFrames(1);
    EXPECT_FALSE(audio->musicSource->isPlaying());
    EXPECT_FLOAT_EQ(MusicVolume(), 0.f);
}

TEST_F(AudioManagerTest, ASceneWithItsOwnManagerReplacesTheSurvivingOne) {
    Start();
    // Turns false once the manager is destroyed, which the raw pointer cannot show.
    engine::Ref<AudioManager> survivor(audio);
    // Has no manager of its own, so the first one stays the current instance through this load.
    world.engine().scenes().Register("Loading", [](engine::Scene&) {});
    world.engine().scenes().Register("Battle", [](engine::Scene&) { MakeAudioManager("Battle audio"); });
    world.engine().scenes().LoadScene("Loading");
    world.StepFrames(1);
    ASSERT_TRUE(survivor) << "kept across a load";
    EXPECT_EQ(AudioManager::Instance(), audio);
    // Saved after the first manager started, so only a manager that starts later can pick these
    // values up.
    SaveKeys::sound.Save(store, false);
    SaveKeys::music.Save(store, true);

    world.engine().scenes().LoadScene("Battle");
    world.StepFrames(2);
    EXPECT_FALSE(survivor);
    AudioManager* newest = AudioManager::Instance();
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->gameObject()->name(), "Battle audio");
    EXPECT_FALSE(newest->sound) << "the switches come back from the save";
    EXPECT_FLOAT_EQ(newest->sfxSource->volume(), 0.f);
}

}  // namespace
