// A battle scene started from a hand-off record, as the island starts one, and played as a
// player does: the hero walks with the on-screen stick, the HUD's buttons are pressed.
#pragma once

#include <functional>
#include <vector>

#include "Battle/EnemyController.h"
#include "Battle/GameManager.h"
#include "Battle/GroundManager.h"
#include "Managers/FabManager.h"
#include "Scenes/SceneNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/Scenes/GameSceneTest.h"
#include "support/UiDriver.h"

namespace gametest {

class BattleSceneWorld : public GameSceneTest {
protected:
    static constexpr const char* kStick = "UIManager/Joystick/Background";
    static constexpr int kFramesPerSecond = 30;

    // The record the island fills, kept across the load; then the battle scene of its mode, whose
    // switches `setUp` may set before it starts.
    void HandOff(int mode, int map, int season = 0, const std::function<void(GameManager&)>& setUp = {}) {
        world.Build([](engine::Scene&) { engine::GameObject::Create("FabManager")->AddComponent<FabManager>(); });
        world.StepFrames(1);
        FabManager* record = FabManager::Instance();
        record->mode = mode;
        record->battleMap = map;
        record->season = season;
        Open(mode != 0 ? SceneNames::battleDeck : SceneNames::battleSeasons);
        if (setUp) setUp(*GameManager::Instance());
        world.StepFrames(1);
    }

    GameManager& game() { return *GameManager::Instance(); }
    engine::Vector3 HeroPosition() { return game().player->transform()->position(); }

    // A finger on the stick, tilted by `tilt` pixels (screen y grows upward) for `frames`
    // frames, then lifted.
    void HoldStick(engine::Vector2 tilt, int frames) {
        const engine::Vector2 centre = *test::UiDriver::ScreenCentreOf(kStick);
        Feed(engine::InputEvent::Type::PointerDown, centre);
        world.StepFrames(1);
        Feed(engine::InputEvent::Type::PointerMove, centre + tilt);
        world.StepFrames(frames);
        Feed(engine::InputEvent::Type::PointerUp, centre + tilt);
        world.StepFrames(1);
    }
    // Walks the hero north (toward the pedestal) until it is within `reach` of the middle.
    void WalkNorthUntilWithin(float reach) {
        const engine::Vector2 centre = *test::UiDriver::ScreenCentreOf(kStick);
        Feed(engine::InputEvent::Type::PointerDown, centre);
        world.StepFrames(1);
        Feed(engine::InputEvent::Type::PointerMove, centre + engine::Vector2(0, 120));
        for (int i = 0; i < 10 * kFramesPerSecond && HeroPosition().magnitude() >= reach; ++i) world.StepFrames(1);
        Feed(engine::InputEvent::Type::PointerUp, centre + engine::Vector2(0, 120));
        world.StepFrames(1);
    }
    // Waits out the move lock of the start, then walks up to the pedestal: the raid starts.
    void StartStageRaid() {
        world.Step(1.6f);
        WalkNorthUntilWithin(7.5f);
    }

    std::vector<int> SummonedIds() {
        std::vector<int> ids;
        for (const EnemyController* monster : GroundManager::Instance()->enemyList) ids.push_back(monster->monsterId);
        return ids;
    }

    bool Press(const char* path) { return driver.Press(path); }

    test::UiDriver driver{world.engine(), [this](int frames) { world.StepFrames(frames); }};

private:
    static void Feed(engine::InputEvent::Type type, engine::Vector2 at) {
        engine::InputEvent event;
        event.type = type;
        event.position = at;
        engine::Input::Feed(event);
    }
};

}  // namespace gametest
