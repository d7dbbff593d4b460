// A test world with the game's scenes registered: open one, step it, and read what it shows.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Scenes/GameScenes.h"
#include "engine/core/Scene.h"
#include "engine/i18n/Localization.h"
#include "support/World.h"

namespace gametest {

class GameSceneTest : public ::testing::Test {
protected:
    GameSceneTest() { RegisterGameScenes(world.engine().scenes()); }
    // The translation table outlives the test's engine.
    ~GameSceneTest() override { engine::Localization::Instance().SetCurrentLanguage("English"); }

    engine::SceneManager& scenes() { return world.engine().scenes(); }
    // Replaces the active scene at once, as a run's first scene is built.
    void Open(const std::string& scene) { scenes().BuildNow(scene); }
    std::string ActiveScene() { return scenes().activeScene().name(); }

    // Steps one frame at a time until `done` holds; returns the frames stepped, or -1 when it
    // still does not hold after `limit` frames.
    int StepUntil(const std::function<bool()>& done, int limit) {
        for (int frames = 1; frames <= limit; ++frames) {
            world.StepFrames(1);
            if (done()) return frames;
        }
        return -1;
    }
    int StepUntilScene(const std::string& scene, int limit) {
        return StepUntil([&] { return ActiveScene() == scene; }, limit);
    }
    // Until a scene is loaded, the same one again included.
    int StepUntilNextScene(int limit) {
        const engine::Scene* current = &scenes().activeScene();
        return StepUntil([&] { return &scenes().activeScene() != current; }, limit);
    }

    test::World world;
};

}  // namespace gametest
