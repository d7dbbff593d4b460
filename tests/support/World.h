// The headless test world: a real engine with a temporary data folder, a seeded random generator,
// a fake wall clock that moves with the frames and recording device services. Build a scene,
// then Step through it and play its UI with Press and TextOf (support/UiDriver.h has drags too).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/services/Vibration.h"
#include "engine/services/WebLink.h"
#include "support/RecordingServices.h"

namespace test {

class World {
public:
    static constexpr float kFrameSeconds = 1.f / 30.f;

    explicit World(unsigned seed = 12345);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    engine::Engine& engine() { return engine_; }
    engine::FakeClock& clock() { return clock_; }
    engine::RecordingVibration& vibration() { return vibration_; }
    engine::RecordingWebLink& webLink() { return webLink_; }
    RecordingAds& ads() { return ads_; }
    RecordingNotifications& notifications() { return notifications_; }
    RecordingReviewPrompt& reviewPrompt() { return reviewPrompt_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Replaces the active scene at once with what the builder makes.
    void Build(const engine::SceneManager::Builder& builder, const std::string& name = "Test");
    // Runs frames of 1/30 s for that many seconds of real time (rounded to whole frames).
    void Step(float seconds);
    void StepFrames(int frames);

    // A press and release at the centre of the object at `path` ("HomeCanvas/HUD/btnShop"), then
    // one frame; false when the press did not reach it (missing, hidden, off screen or covered).
    bool Press(std::string_view path);
    // The text the object at `path`, or the first Text below it, shows; empty when there is none.
    std::string TextOf(std::string_view path) const;

private:
    std::filesystem::path dataDir_;
    engine::FakeClock clock_;
    engine::RecordingVibration vibration_;
    engine::RecordingWebLink webLink_;
    RecordingAds ads_;
    RecordingNotifications notifications_;
    RecordingReviewPrompt reviewPrompt_;
    engine::Engine engine_;
};

}  // namespace test
