#include "engine/platform/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/ClipSynth.h"

namespace {

using engine::VoiceStart;

// SDL's dummy audio driver plays into nothing at the real pace, so the mixer runs without a
// sound card.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(0), 0);
        std::string problem;
        backend_ = engine::sdl::SdlAudioBackend::Open(problem);
        if (!backend_) GTEST_SKIP() << "no dummy audio device: " << problem;
    }
    void TearDown() override {
        backend_.reset();
        SDL_Quit();
        unsetenv("SDL_AUDIODRIVER");
    }

    static VoiceStart Tune(bool loop = true) {
        static const engine::AudioClipPtr tune = engine::SynthesizeClip("music_test");
        VoiceStart start;
        start.clip = tune;  // eight seconds: plays for the whole test
        start.loop = loop;
        return start;
    }

    std::unique_ptr<engine::sdl::SdlAudioBackend> backend_;
};

TEST_F(SdlAudioBackendTest, AStartedIdIsOneVoiceUntilStopped) {
    backend_->Start(1, Tune());
    backend_->Start(2, Tune());
    backend_->Start(1, Tune(false));  // seek or loop change: replaces the first start
    EXPECT_EQ(backend_->voices(), 2u);

    backend_->Stop(1);
    backend_->Stop(1);
    backend_->Stop(99);  // never started: ignored
    EXPECT_EQ(backend_->voices(), 1u);
}

TEST_F(SdlAudioBackendTest, MoreVoicesThanTheFirstChannelsAllPlay) {
    for (engine::VoiceId id = 1; id <= 40; ++id) backend_->Start(id, Tune());
    backend_->Update(0.f);
    EXPECT_EQ(backend_->voices(), 40u);
}

TEST_F(SdlAudioBackendTest, PitchAndPauseKeepTheVoice) {
    backend_->Start(1, Tune());
    backend_->Update(0.5f);
    backend_->SetPaused(1, true);
    backend_->SetPitch(1, 1.5f);  // restarted at the position reached, still paused
    backend_->SetVolume(1, 0.2f);
    backend_->Update(0.5f);
    EXPECT_EQ(backend_->voices(), 1u);

    backend_->SetPitch(7, 2.f);  // unknown ids are ignored
    backend_->SetPaused(7, true);
    EXPECT_EQ(backend_->voices(), 1u);
}

TEST_F(SdlAudioBackendTest, AStartPastTheEndOfAClipThatDoesNotLoopPlaysNothing) {
    VoiceStart late = Tune(false);
    late.startSample = late.clip->samples();
    backend_->Start(1, late);
    EXPECT_EQ(backend_->voices(), 0u);

    late.loop = true;  // a loop goes round to its start instead
    backend_->Start(2, late);
    EXPECT_EQ(backend_->voices(), 1u);
}

}  // namespace
