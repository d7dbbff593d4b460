// The weapon pedestal on a bare scene: its model from the pool, its look by stars, and its two
// ways out.
#include <gtest/gtest.h>

#include "Battle/WeaponStage.h"
#include "Managers/ObjectPoolManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "support/World.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// A model with a behaviour of its own and an animator, as a weapon's display model would be.
class Spinner : public engine::Behaviour {};

// The name is the pool key under which the model of weapon 7 is found: the id padded to three
// digits.
const engine::Prefab& ModelPrefab() {
    static const engine::Prefab prefab("007", [](GameObject& root) {
        root.AddComponent<Spinner>();
        root.AddComponent<engine::Animator>();
    });
    return prefab;
}

const engine::Prefab& SparklePrefab() {
    static const engine::Prefab prefab("Sparkle", [](GameObject&) {});
    return prefab;
}

class WeaponStageTest : public ::testing::Test {
protected:
    // The whole scene is built here, so a test starts with a pedestal that has already lived
    // through one frame.
    WeaponStageTest() {
        world.Build([this](engine::Scene&) {
            auto* pool = GameObject::Create("ObjectPoolManager")->AddComponent<ObjectPoolManager>();
            // Puts a single copy into the pool beforehand. Init with id 7 finds it, while id 12
            // finds nothing.
            pool->RecycleObj(engine::Instantiate(ModelPrefab()));
            GameObject* object = GameObject::Create("WeaponStage");
            // The looks are created in order and before the node. The fixture does not fill
            // planes, so the stage has to gather them from its children itself.
            for (int i = 0; i < WeaponStage::kLooks; ++i) {
                GameObject* look = GameObject::Create("Look" + std::to_string(i), object);
                for (int part = 0; part < 3; ++part) GameObject::Create("Part" + std::to_string(part), look);
            }
            stage = object->AddComponent<WeaponStage>();
            stage->node = GameObject::Create("Node", object)->transform();
            stage->upgradeVfx = &SparklePrefab();
            object->AddComponent<engine::BoxCollider>()->isTrigger = true;
        });
        world.StepFrames(1);
    }

    test::World world;
    WeaponStage* stage = nullptr;
};

// Three stars show look 2, since looks count from 0. The others must be off, otherwise two looks
// would overlap.
TEST_F(WeaponStageTest, InitStandsTheStillModelOnTheLookOfItsStars) {
    stage->Init(7, 30, 3, 2);
    EXPECT_EQ(stage->level, 30);
    EXPECT_EQ(stage->index, 2);
    ASSERT_EQ(stage->node->childCount(), 1);
    GameObject* model = stage->node->GetChild(0)->gameObject();
    // Both the model's own behaviour and its animator are switched off, so nothing moves it on the
    // pedestal.
    EXPECT_FALSE(model->GetComponent<Spinner>()->enabled());
    EXPECT_FALSE(model->GetComponent<engine::Animator>()->enabled());
    for (int i = 0; i < WeaponStage::kLooks; ++i) EXPECT_EQ(stage->planes[static_cast<std::size_t>(i)]->activeSelf(), i == 2);
    EXPECT_EQ(stage->plane.get(), stage->planes[2].get());
}

// The missing model leaves the node empty but must not end Init early: one star still shows look
// 0.
TEST_F(WeaponStageTest, AWeaponWithoutAModelStillGetsItsLook) {
    stage->Init(12, 1, 1, 0);
    EXPECT_EQ(stage->node->childCount(), 0);
    EXPECT_TRUE(stage->planes[0]->activeSelf());
}

// Hiding has two stages. After 0.3 s the model is shrunk to nothing but still exists, and by 0.6 s
// the pedestal is destroyed. The collider goes off at once, so the pedestal cannot be touched
// while it shrinks.
TEST_F(WeaponStageTest, HidingShrinksTheModelAndTheLookThenRemovesThePedestal) {
    stage->Init(7, 30, 2, 0);
    // The reference turns false when the object is destroyed, which the raw pointer could not
    // tell.
    engine::Ref<WeaponStage> kept(stage);
    stage->DoHide();
    EXPECT_FALSE(stage->GetComponent<engine::Collider>()->enabled());
    world.Step(0.3f);
    EXPECT_FLOAT_EQ(stage->node->GetChild(0)->localScale().x, 0);
    world.Step(0.3f);
    EXPECT_FALSE(kept);
}

TEST_F(WeaponStageTest, AnUpgradeFliesTheModelOntoTheWeaponAndSparklesThere) {
    stage->Init(7, 30, 4, 0);
    engine::Transform* weapon = GameObject::Create("Weapon")->transform();
    weapon->set_position(Vector3(3, 1, 2));
    // Taken before the upgrade, because the node loses its child within the call. The model must
    // outlive the first 0.3 s of flight and be gone by 0.5 s, with the sparkle left as the
    // weapon's child.
    engine::Ref<GameObject> model = stage->node->GetChild(0)->gameObject();
    stage->DoUpgrade(weapon);
    EXPECT_EQ(stage->node->childCount(), 0) << "detached at once";
    world.Step(0.3f);
    ASSERT_TRUE(model);
    world.Step(0.2f);
    EXPECT_FALSE(model);
    ASSERT_EQ(weapon->childCount(), 1);
    EXPECT_EQ(ObjectPoolManager::PoolKey(weapon->GetChild(0)->gameObject()->name()), "Sparkle");
}

}  // namespace
