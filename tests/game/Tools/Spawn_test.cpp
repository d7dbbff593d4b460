#include "Tools/Spawn.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Transform.h"
#include "support/World.h"

namespace {

const engine::Prefab kSlime("Slime", [](engine::GameObject&) {});
const engine::Vector3 kSpot(2, 0, 1);

class SpawnTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([this](engine::Scene&) {
            engine::GameObject* object = engine::GameObject::Create("Spawner");
            object->transform()->set_position(kSpot);
            spawn = object->AddComponent<Spawn>();
            spawn->SpawnPrefab = &kSlime;
        });
    }
    std::vector<engine::GameObject*> Copies() const {
        std::vector<engine::GameObject*> copies;
        for (engine::GameObject* root : engine::AllRootObjects())
            if (root->name() == "Slime(Clone)") copies.push_back(root);
        return copies;
    }

    test::World world;
    Spawn* spawn = nullptr;
};

TEST_F(SpawnTest, TheFirstCopyComesAtOnceWhereItStandsThenOneAWait) {
    spawn->MinCD = spawn->MaxCD = 0.25f;
    world.StepFrames(1);
    ASSERT_EQ(Copies().size(), 1u);
    const engine::Vector3 at = Copies()[0]->transform()->position();
    EXPECT_FLOAT_EQ(at.x, kSpot.x);
    EXPECT_FLOAT_EQ(at.z, kSpot.z);
    // A quarter of a second is 7.5 frames: the next copies come on frames 9, 17 and 25.
    const std::pair<int, std::size_t> counts[] = {{7, 1}, {8, 1}, {9, 2}, {16, 2}, {17, 3}, {25, 4}, {30, 4}};
    int frame = 1;
    for (const auto& [untilFrame, copies] : counts) {
        world.StepFrames(untilFrame - frame);
        frame = untilFrame;
        EXPECT_EQ(Copies().size(), copies) << "frame " << frame;
    }
}

TEST_F(SpawnTest, EachWaitIsDrawnBetweenMinAndMax) {
    std::vector<float> waits;
    std::size_t copies = 0;
    for (int frame = 0; frame < 30 * 20; ++frame) {
        world.StepFrames(1);
        if (Copies().size() == copies) continue;
        copies = Copies().size();
        waits.push_back(spawn->timer);
    }
    ASSERT_GE(waits.size(), 10u);
    for (float wait : waits) {
        EXPECT_GE(wait, 1.f);
        EXPECT_LE(wait, 2.f);
    }
    EXPECT_NE(*std::min_element(waits.begin(), waits.end()), *std::max_element(waits.begin(), waits.end()));
}

TEST_F(SpawnTest, StoppedItHoldsItsWaitAndStartedItGoesOn) {
    world.StepFrames(1);
    ASSERT_EQ(Copies().size(), 1u);
    spawn->StopSpawn();
    const float wait = spawn->timer;
    world.Step(5.f);
    EXPECT_EQ(Copies().size(), 1u);
    EXPECT_FLOAT_EQ(spawn->timer, wait);
    spawn->StartSpawn();
    world.Step(wait + 0.1f);
    EXPECT_EQ(Copies().size(), 2u);
}

}  // namespace
