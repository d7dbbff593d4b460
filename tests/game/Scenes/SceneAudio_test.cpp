// What the built scenes play: their audio manager comes with its tracks and sounds, and they reach
// the sound device.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Managers/AudioManager.h"
#include "engine/audio/AudioSystem.h"
#include "support/GameSceneTest.h"
#include "support/ReturningPlayer.h"
#include "support/RecordingAudio.h"

namespace {

using test::RecordingAudioBackend;

// The constructor puts in the recording device before a test opens its scene, so sounds started
// during the load are caught too. The audio system owns the device; `device` merely observes it
// for the lookups.
class SceneAudioTest : public gametest::GameSceneTest {
protected:
    SceneAudioTest() {
        auto backend = std::make_unique<RecordingAudioBackend>();
        // The plain pointer is taken before the move, which leaves `backend` empty.
        device = backend.get();
        engine::AudioSystem::Current().SetBackend(std::move(backend));
    }

    // Returns the first start of the named clip, or nullptr if it never started. The result points
    // into the device's own list, so tests read it before they step the world again.
    const RecordingAudioBackend::Started* Find(const std::string& clip) const {
        for (const auto& started : device->started)
            if (started.clip == clip) return &started;
        return nullptr;
    }

    RecordingAudioBackend* device = nullptr;
};

TEST_F(SceneAudioTest, TheHomeIslandPlaysItsSeasonsMusicAndAClickReachesTheDevice) {
    test::SavePastTheTutorial();  // a new game's comic plays the music at half volume
    Open(SceneNames::home);
    world.StepFrames(2);
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    // Guards the index below.
    ASSERT_EQ(audio->seasonClips.size(), 4u);

    // A new game's first island is in season 0.
    const RecordingAudioBackend::Started* music = Find(audio->seasonClips[0]->name());
    ASSERT_NE(music, nullptr) << "the island's music never reached the device";
    EXPECT_TRUE(music->loop);
    EXPECT_FLOAT_EQ(music->volume, AudioManager::kMusicVolume);

    ASSERT_TRUE(audio->clickSound);
    audio->PlayClick();
    // The click is looked up after one more frame, which gives the audio system a chance to pass
    // it to the device.
    world.StepFrames(1);
    const RecordingAudioBackend::Started* click = Find(audio->clickSound->name());
    ASSERT_NE(click, nullptr) << "the click never reached the device";
    EXPECT_FALSE(click->loop);
    EXPECT_FLOAT_EQ(click->volume, AudioManager::kSoundVolume);
}

struct SceneCase {
    const char* label;
    const char* scene;
};

// Prints the label in failures instead of the two addresses.
void PrintTo(const SceneCase& c, std::ostream* out) { *out << c.label; }

class SceneAudioClipsTest : public SceneAudioTest, public ::testing::WithParamInterface<SceneCase> {};

// Every track and sound slot is filled, each with a clip of its own.
TEST_P(SceneAudioClipsTest, TheSceneGivesItsAudioManagerEveryClip) {
    Open(GetParam().scene);
    world.StepFrames(1);
    const AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    // A copy, so adding the sounds leaves the manager's own list as it was.
    std::vector<engine::AudioClipPtr> clips(audio->seasonClips);
    for (const engine::AudioClipPtr& sound :
         {audio->clickSound, audio->layer2Sound, audio->upSound, audio->up2Sound, audio->buySound, audio->buildSound,
          audio->constructionSound, audio->colletSound})
        clips.push_back(sound);
    // Four season tracks and eight sounds.
    ASSERT_EQ(clips.size(), 12u);
    for (std::size_t i = 0; i < clips.size(); ++i) {
        // Stops at an empty slot, because the next line dereferences the clip.
        ASSERT_TRUE(clips[i]) << "slot " << i;
        EXPECT_GT(clips[i]->samples(), 0) << clips[i]->name();
        // Comparing with the earlier slots alone checks each pair once, 66 pairs for 12 clips.
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(clips[i], clips[j]) << clips[i]->name();
    }
}

// The same demand holds for the island and both battle scenes, since each brings an audio manager
// of its own.
INSTANTIATE_TEST_SUITE_P(Scenes, SceneAudioClipsTest,
                         ::testing::Values(SceneCase{"Home", SceneNames::home},
                                           SceneCase{"SeasonBattle", SceneNames::battleSeasons},
                                           SceneCase{"DeckBattle", SceneNames::battleDeck}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
