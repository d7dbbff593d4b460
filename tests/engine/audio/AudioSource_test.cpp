/*
 * Drives an audio source through a simulated world and checks what arrives at a backend that
 * records voices instead of sounding them. Calls on the source start or change voices, world.Step
 * moves time forward, and the assertions read both the source's own state and the backend's
 * playing and ended records. Timing is worked out from clip lengths, so the tones only need a
 * known duration. The last test swaps the backend while voices are live.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Time.h"
#include "support/World.h"

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioSource;
using engine::GameObject;
using engine::SilentAudioBackend;

namespace {

// Used as the tolerance, in seconds, for where a voice resumes after the backend is swapped.
constexpr float kFrame = test::World::kFrameSeconds;

// Rounds to the nearest sample, since a float product just below a whole number would lose one if
// truncated. The constant 1000 is arbitrary to these tests, which look at length and name but not
// at the samples.
AudioClipPtr Tone(const std::string& name, float seconds) {
    auto samples = static_cast<std::size_t>(std::lround(seconds * AudioClip::kDefaultFrequency));
    return std::make_shared<const AudioClip>(name, std::vector<std::int16_t>(samples, 1000));
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([&](engine::Scene&) {
            source = GameObject::Create("speaker")->AddComponent<AudioSource>();
            // Turned off while the scene is still being built, so the only sounds are those a test
            // starts itself.
            source->playOnAwake = false;
        });
    }
    // The cast is to a reference, so another kind of backend throws std::bad_cast instead of
    // giving a null pointer.
    SilentAudioBackend& silent() {
        return dynamic_cast<SilentAudioBackend&>(engine::AudioSystem::Current().backend());
    }
    // Looks the voice up afresh on each call, so checks see its current values. A clip that is not
    // playing throws and fails the test with its name, where a null pointer would crash it.
    const engine::VoiceRecord& Heard(const std::string& clip) {
        const engine::VoiceRecord* r = silent().FindPlaying(clip);
        if (!r) throw std::runtime_error(clip + " is not playing");
        return *r;
    }

    test::World world;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, OneShotPlaysOnceForItsLength) {
    source->PlayOneShot(Tone("click", 0.1f));
    EXPECT_EQ(silent().StartCount("click"), 1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(Heard("click").loop);
    // The step overshoots the 0.1 s clip, yet playedSeconds below must be 0.1: the voice ends at
    // the clip's length, not at the end of the step.
    world.Step(0.2f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(silent().playing().empty());
    ASSERT_EQ(silent().ended().size(), 1u);
    EXPECT_EQ(silent().ended().back().clip->name(), "click");
    EXPECT_NEAR(silent().ended().back().playedSeconds, 0.1, 1e-3);
    EXPECT_EQ(silent().StartCount("click"), 1);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndLeaveTheMainClipAlone) {
    source->clip = Tone("music", 5.f);
    source->Play();
    auto shot = Tone("shot", 0.3f);
    source->PlayOneShot(shot);
    world.Step(0.1f);
    source->PlayOneShot(shot);
    EXPECT_EQ(silent().StartCount("shot"), 2);
    EXPECT_EQ(silent().playing().size(), 3u);
    EXPECT_NEAR(source->time(), 0.1f, 1e-3) << "time is the main clip's";
    // The shots began at 0 and 0.1 s and last 0.3 s, so both are over by 0.6 s and only the 5 s
    // main clip remains.
    world.Step(0.5f);
    EXPECT_EQ(silent().playing().size(), 1u);
    EXPECT_TRUE(source->isPlaying());
    source->PlayOneShot(shot);
    source->Stop();
    EXPECT_FALSE(source->isPlaying()) << "Stop ends the one-shots too";
    EXPECT_TRUE(silent().playing().empty());
}

TEST_F(AudioSourceTest, PlayLoopsUntilStopped) {
    source->clip = Tone("music", 1.f);
    source->set_loop(true);
    source->Play();
    // Two and a half rounds of a 1 s clip: time() wraps to 0.5 while playedSeconds keeps adding up
    // to 2.5.
    world.Step(2.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-3);
    EXPECT_TRUE(Heard("music").loop);
    EXPECT_NEAR(Heard("music").playedSeconds, 2.5, 1e-3);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.f);
    EXPECT_TRUE(silent().playing().empty());
}

TEST_F(AudioSourceTest, PlayWithoutLoopEndsAndPlayAgainRestarts) {
    source->clip = Tone("door", 0.5f);
    source->Play();
    world.Step(0.3f);
    source->Play();
    EXPECT_FLOAT_EQ(source->time(), 0.f);
    EXPECT_EQ(silent().StartCount("door"), 2);
    EXPECT_EQ(silent().playing().size(), 1u) << "the first play was cut";
    // This is 0.7 s after the first Play, past the 0.5 s clip, but only 0.4 s after the second.
    // Still playing therefore proves the restart, and 0.2 s more takes it past the end.
    world.Step(0.4f);
    EXPECT_TRUE(source->isPlaying());
    world.Step(0.2f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.f);
}

TEST_F(AudioSourceTest, SoundRunsOnRealTime) {
    source->clip = Tone("music", 2.f);
    source->Play();
    // With game time frozen, the sound must still advance by the full 0.5 s.
    engine::Time::set_timeScale(0);
    world.Step(0.5f);
    EXPECT_NEAR(source->time(), 0.5f, 1e-3);
}

TEST_F(AudioSourceTest, VolumeMuteAndListenerVolumeReachTheBackEnd) {
    source->clip = Tone("music", 5.f);
    source->set_loop(true);
    source->set_volume(0.5f);
    source->Play();
    EXPECT_FLOAT_EQ(Heard("music").volume, 0.5f);

    // The listener's volume applies to a voice already playing: 0.5 × 0.5 = 0.25.
    engine::AudioListener::set_volume(0.5f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.5f);
    EXPECT_FLOAT_EQ(Heard("music").volume, 0.25f);
    source->PlayOneShot(Tone("click", 1.f), 0.5f);
    EXPECT_FLOAT_EQ(Heard("click").volume, 0.125f) << "source × scale × listener";

    source->set_mute(true);
    EXPECT_FLOAT_EQ(Heard("music").volume, 0.f);
    EXPECT_FLOAT_EQ(Heard("click").volume, 0.f);
    world.Step(0.2f);
    EXPECT_NEAR(source->time(), 0.2f, 1e-3) << "muted sound plays on";
    source->set_mute(false);
    EXPECT_FLOAT_EQ(Heard("music").volume, 0.25f);

    // Above the range, so the source clamps it to 1. The click keeps its own 0.5 scale from
    // PlayOneShot, giving 1 × 0.5 × 1 = 0.5.
    source->set_volume(2.f);
    engine::AudioListener::set_volume(1.f);
    EXPECT_FLOAT_EQ(source->volume(), 1.f);
    EXPECT_FLOAT_EQ(Heard("music").volume, 1.f);
    EXPECT_FLOAT_EQ(Heard("click").volume, 0.5f);
}

TEST_F(AudioSourceTest, PauseHoldsTimeUntilUnPause) {
    source->clip = Tone("music", 5.f);
    source->Play();
    world.Step(0.3f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Heard("music").paused);
    // A whole second passes while paused, and both the position and the played time must stay at
    // 0.3.
    world.Step(1.f);
    EXPECT_NEAR(source->time(), 0.3f, 1e-3);
    EXPECT_NEAR(Heard("music").playedSeconds, 0.3, 1e-3);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(Heard("music").paused);
    world.Step(0.2f);
    EXPECT_NEAR(source->time(), 0.5f, 1e-3);
}

TEST_F(AudioSourceTest, SeekingAndLoopChangesKeepTheSameVoice) {
    source->clip = Tone("music", 2.f);
    source->Play();
    source->set_time(1.5f);
    EXPECT_FLOAT_EQ(source->time(), 1.5f);
    // Seeking is seen as a new start position on the existing voice, and StartCount below stays at
    // 1 because nothing was restarted.
    EXPECT_EQ(Heard("music").startSample, static_cast<int>(1.5f * AudioClip::kDefaultFrequency));
    source->set_loop(true);
    EXPECT_TRUE(Heard("music").loop);
    EXPECT_EQ(silent().StartCount("music"), 1);
    // From 1.5 s, one more second reaches 2.5 s, which wraps in the 2 s clip to 0.5.
    world.Step(1.f);
    EXPECT_TRUE(source->isPlaying()) << "looped instead of ending";
    EXPECT_NEAR(source->time(), 0.5f, 1e-3);
}

TEST_F(AudioSourceTest, PitchChangesHowFastTheClipPlays) {
    source->clip = Tone("whistle", 1.f);
    source->set_pitch(2.f);
    source->Play();
    EXPECT_FLOAT_EQ(Heard("whistle").pitch, 2.f);
    // At double pitch, 0.4 s of real time covers 0.8 s of the clip. The 1 s clip is thus over
    // after 0.5 s, and playedSeconds counts that real time.
    world.Step(0.4f);
    EXPECT_NEAR(source->time(), 0.8f, 1e-3);
    world.Step(0.2f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(silent().ended().back().playedSeconds, 0.5, 1e-3);
    // Out of range, so the pitch is held at 3.
    source->set_pitch(10.f);
    EXPECT_FLOAT_EQ(source->pitch(), 3.f);
}

TEST_F(AudioSourceTest, PlayOnAwakeFollowsTheSourceBeingEnabledAndActive) {
    world.Build([&](engine::Scene&) {
        source = GameObject::Create("footsteps")->AddComponent<AudioSource>();
        // The clip is assigned after AddComponent returns, so the automatic start has to happen
        // later than that for the checks below to hold.
        source->clip = Tone("steps", 1.f);
        source->set_loop(true);
    });
    EXPECT_TRUE(source->isPlaying()) << "playOnAwake is on by default";
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(silent().playing().empty());
    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    // Reactivating starts a second voice from the clip; the one cut by SetActive(false) is not
    // resumed.
    EXPECT_EQ(silent().StartCount("steps"), 2);

    source->set_enabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->PlayOneShot(Tone("click", 0.1f));
    EXPECT_TRUE(silent().playing().empty()) << "a disabled source plays nothing";
}

TEST_F(AudioSourceTest, DestroyingTheSourceStopsItsSounds) {
    source->clip = Tone("music", 5.f);
    source->Play();
    source->PlayOneShot(Tone("click", 1.f));
    engine::Destroy(source->gameObject());
    // The checks wait one frame after Destroy, then expect both the backend's records and the
    // system's voice count to be empty.
    world.StepFrames(1);
    EXPECT_TRUE(silent().playing().empty());
    EXPECT_EQ(engine::AudioSystem::Current().voiceCount(), 0);
}

TEST_F(AudioSourceTest, MissingOrEmptyClipsPlayNothing) {
    source->Play();
    source->PlayOneShot(nullptr);
    // A clip object with zero samples, as opposed to the null clip and null one-shot tried above.
    source->clip = std::make_shared<const AudioClip>("empty", std::vector<std::int16_t>{});
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(silent().playing().empty());
}

TEST_F(AudioSourceTest, NewBackEndTakesOverWhatIsPlaying) {
    source->clip = Tone("music", 5.f);
    source->set_loop(true);
    source->set_volume(0.5f);
    source->Play();
    // Stepping before the click starts leaves the two voices at different positions, 0.3 s and 0,
    // so the new backend must receive each one's own.
    world.Step(0.3f);
    source->PlayOneShot(Tone("click", 1.f));
    source->Pause();

    auto replacement = std::make_unique<SilentAudioBackend>();
    // Kept because the unique_ptr is moved into the audio system, which owns the backend from then
    // on.
    SilentAudioBackend* fresh = replacement.get();
    engine::AudioSystem::Current().SetBackend(std::move(replacement));
    ASSERT_EQ(fresh->playing().size(), 2u);
    const engine::VoiceRecord& music = fresh->playing()[0];
    EXPECT_EQ(music.clip->name(), "music");
    EXPECT_TRUE(music.loop);
    EXPECT_TRUE(music.paused);
    EXPECT_FLOAT_EQ(music.volume, 0.5f);
    // About sample 6615 at 22050 Hz, give or take one frame's worth of samples.
    EXPECT_NEAR(music.startSample, 0.3 * AudioClip::kDefaultFrequency, kFrame * AudioClip::kDefaultFrequency);
    EXPECT_EQ(fresh->playing()[1].startSample, 0);
}

}  // namespace
