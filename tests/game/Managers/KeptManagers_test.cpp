// The clothes and weapon collections live across scene loads from the moment they are created,
// so a scene left before its first frame does not take them along.
#include <gtest/gtest.h>

#include "Managers/ClothManager.h"
#include "Managers/WeaponManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "support/World.h"

namespace {

template <class Manager>
class KeptManagerTest : public ::testing::Test {
protected:
    test::World world;
};

using KeptManagers = ::testing::Types<ClothManager, WeaponManager>;
TYPED_TEST_SUITE(KeptManagerTest, KeptManagers);

TYPED_TEST(KeptManagerTest, ASceneLeftBeforeItsFirstFrameKeepsTheManager) {
    this->world.Build([](engine::Scene&) { engine::GameObject::Create("Kept")->AddComponent<TypeParam>(); });
    // The next scene replaces this one at once and brings its own copy.
    this->world.Build([](engine::Scene&) { engine::GameObject::Create("Copy")->AddComponent<TypeParam>(); });
    this->world.StepFrames(1);
    ASSERT_TRUE(TypeParam::Instance());
    EXPECT_EQ(TypeParam::Instance()->gameObject()->name(), "Kept");
    EXPECT_EQ(engine::FindObjectsOfType<TypeParam>().size(), 1u) << "the copy gave way";
}

}  // namespace
