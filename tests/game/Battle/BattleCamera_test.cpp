// The battle's camera, played as a player plays: it follows the hero the stick walks, keeps to the
// arena while the fight runs, and the win's shots take it to the fallen boss and the arena's middle
// and then back to the hero, holding the hero still meanwhile.
#include <gtest/gtest.h>

#include "Battle/CharacterControl.h"
#include "Controller/CameraHomeController.h"
#include "Managers/WeaponManager.h"
#include "engine/render/Camera.h"
#include "game/Battle/BattleSceneWorld.h"

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kNear = 0.05f;

class BattleCameraTest : public gametest::BattleSceneWorld {
protected:
    CameraHomeController& camera() {
        engine::Camera* main = engine::Camera::main();
        EXPECT_NE(main, nullptr);
        return *main->GetComponent<CameraHomeController>();
    }
    // The ground point the camera stands over: its position less the follow offset.
    Vector3 Watched() { return camera().transform()->position() - camera().delta; }

    void ExpectOver(Vector3 point, float near = kNear) {
        EXPECT_NEAR(Watched().x, point.x, near);
        EXPECT_NEAR(Watched().z, point.z, near);
    }
};

TEST_F(BattleCameraTest, TheCameraFollowsTheHeroTheStickWalksOutsideTheBoundsBeforeTheFight) {
    HandOff(0, 1);
    ASSERT_NE(engine::Camera::main()->GetComponent<CameraHomeController>(), nullptr);
    EXPECT_TRUE(engine::Camera::main()->orthographic);
    ExpectOver(HeroPosition());
    world.Step(1.6f);  // the start holds the hero

    const Vector3 start = HeroPosition();
    HoldStick(Vector2(0, 120), 20);
    EXPECT_GT(HeroPosition().z - start.z, 1.f);
    EXPECT_LT(Watched().z, HeroPosition().z - kNear) << "the camera eases after the hero";
    world.Step(3);
    EXPECT_EQ(game().state, BattleState::Waiting);
    ExpectOver(HeroPosition());
    // At the gate, south of where the fight lets the camera go.
    EXPECT_LT(camera().transform()->position().z, camera().sizeMin.y);
}

TEST_F(BattleCameraTest, WhileTheFightRunsTheCameraStopsAtTheArenasSideAndTheHeroWalksOn) {
    HandOff(0, 1, 0, [](GameManager& battle) { battle.isNoMonster = true; });
    world.Step(1.6f);
    ASSERT_EQ(game().state, BattleState::Fighting);
    HoldStick(Vector2(120, 0), 90);
    world.Step(3);
    EXPECT_GT(HeroPosition().x, camera().sizeMax.x + camera().delta.x + 1.f);
    EXPECT_NEAR(camera().transform()->position().x, camera().sizeMax.x, kNear);
    EXPECT_GE(camera().transform()->position().z, camera().sizeMin.y - kNear);
}

TEST_F(BattleCameraTest, TheWinLooksAtTheBossThenTheArenasMiddleThenComesBackToTheHero) {
    world.Build([](engine::Scene&) {
        engine::GameObject::Create("FabManager")->AddComponent<FabManager>();
        auto* collection = engine::GameObject::Create("WeaponManager")->AddComponent<WeaponManager>();
        for (int slot = 0; slot < WeaponManager::kSlots; ++slot) {
            collection->weapons.push_back(WeaponMeta{slot + 1, 100, 0});
            collection->weaponEquiped[static_cast<std::size_t>(slot)] = slot + 1;
        }
    });
    world.StepFrames(1);
    Open(SceneNames::battleSeasons);
    // The last wave's big monster is its boss; it comes when the hero starts.
    game().isNoMonster = true;
    game().wave = GameManager::kLastWave;
    game().monsterList = "27";
    world.StepFrames(1);

    Vector3 boss;
    const auto bossDown = [&] {
        for (const EnemyController* monster : GroundManager::Instance()->enemyList)
            if (monster->isBoss && monster->hp > 0) boss = monster->transform()->position();
        return game().state == BattleState::Won;
    };
    ASSERT_GT(StepUntil(bossDown, 60 * kFramesPerSecond), 0) << "the armed hero strikes the boss down";
    world.Step(1.f);
    ExpectOver(boss, 0.2f);
    EXPECT_TRUE(game().moveLock);
    world.Step(2.2f);
    ExpectOver(Vector3::zero());
    // The shot holds the hero: the stick does nothing.
    const Vector3 hero = HeroPosition();
    HoldStick(Vector2(0, 120), 15);
    EXPECT_NEAR((HeroPosition() - hero).magnitude(), 0.f, kNear);

    StepUntil([&] { return !game().moveLock; }, 3 * kFramesPerSecond);
    ExpectOver(HeroPosition());
    EXPECT_TRUE(camera().isFree);
    HoldStick(Vector2(0, 120), 20);
    EXPECT_GT(HeroPosition().z - hero.z, 1.f);
}

}  // namespace
