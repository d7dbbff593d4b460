// The home scene with its screen layer over it: the island, the router, the HUD and every screen.
#pragma once

#include <gtest/gtest.h>

#include "Home/DollPlayerController.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Scenes/SceneBuilders.h"
#include "Scenes/SceneNames.h"
#include "UI/UIHomeManager.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "support/ReturningPlayer.h"
#include "support/UiDriver.h"
#include "support/World.h"

namespace homescreens {

class HomeScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::SavePastTheTutorial();
        world.Build(BuildHomeScene, SceneNames::home);
        world.Step(1);  // the avatar settles on the ground
    }

    LayerHomeManager& router() { return *LayerHomeManager::Instance(); }
    UIHomeManager& hud() { return *UIHomeManager::Instance(); }
    HomeManager& home() { return *HomeManager::Instance(); }
    DollPlayerController& avatar() { return *engine::FindObjectOfType<DollPlayerController>(); }

    void PressBack() {
        engine::InputEvent down;
        down.type = engine::InputEvent::Type::KeyDown;
        down.key = engine::Key::Escape;
        engine::Input::Feed(down);
        world.StepFrames(1);
        engine::InputEvent up = down;
        up.type = engine::InputEvent::Type::KeyUp;
        engine::Input::Feed(up);
        world.StepFrames(1);
    }

    // Holds the stick up for a second in the middle of the screen; how far the avatar went over
    // the ground.
    float WalkUp() {
        const engine::Vector3 before = avatar().transform()->position();
        const engine::Vector2 centre(540, 900);
        ui.Drag(centre, centre + engine::Vector2(0, 150), 30);
        const engine::Vector3 after = avatar().transform()->position();
        return engine::Vector2::Distance({before.x, before.z}, {after.x, after.z});
    }

    test::World world;
    test::UiDriver ui{world.engine(), [this](int frames) { world.StepFrames(frames); }};
};

}  // namespace homescreens
