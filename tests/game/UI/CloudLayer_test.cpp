/*
 * Checks the staggered motion of the home scene's cloud cover, in both directions. The fixture
 * opens the scene, steps one frame and takes the cover from the router, whose close and open calls
 * then start the motion. Time moves only by the steps a test asks for, and positions are compared
 * with two references: originPos, recorded by the cover itself, and the constant kCoverPositions.
 * Closing sends cloud 0 first and leaves the cover active, while opening sends cloud 13 before
 * cloud 0 and ends with the cover inactive.
 */
#include "UI/CloudLayer.h"

#include <gtest/gtest.h>

#include "Managers/LayerHomeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/GameSceneTest.h"

namespace {

// The home scene's cloud cover, driven through its router.
class CloudLayerTest : public gametest::GameSceneTest {
protected:
    CloudLayerTest() {
        Open(SceneNames::home);
        world.StepFrames(1);
        router = LayerHomeManager::Instance();
        cover = router->cloudLayer.get();
    }

    engine::Vector3 Position(int i) const { return cover->clouds[static_cast<std::size_t>(i)]->transform()->localPosition(); }
    engine::Vector3 CoverPosition(int i) const {
        const engine::Vector2 p = CloudLayer::kCoverPositions[static_cast<std::size_t>(i)];
        return {p.x, p.y, 0};
    }
    // Allows a hundredth of a unit, because float positions reached in steps need not match the
    // target exactly.
    bool AllAt(const std::array<engine::Vector3, CloudLayer::kCloudCount>& expected) const {
        for (int i = 0; i < CloudLayer::kCloudCount; ++i)
            if (engine::Vector3::Distance(Position(i), expected[static_cast<std::size_t>(i)]) > 0.01f) return false;
        return true;
    }
    std::array<engine::Vector3, CloudLayer::kCloudCount> CoverPositions() const {
        std::array<engine::Vector3, CloudLayer::kCloudCount> positions;
        for (int i = 0; i < CloudLayer::kCloudCount; ++i) positions[static_cast<std::size_t>(i)] = CoverPosition(i);
        return positions;
    }

    LayerHomeManager* router = nullptr;
    CloudLayer* cover = nullptr;
};

TEST_F(CloudLayerTest, TheCloudsGatherOneAfterAnotherAndTheCoverStaysUp) {
    router->CloseCloudLayer();
    ASSERT_EQ(cover->clouds.size(), static_cast<std::size_t>(CloudLayer::kCloudCount));
    EXPECT_TRUE(cover->gameObject()->activeSelf());
    EXPECT_TRUE(AllAt(cover->originPos)) << "nothing moves before the next frame";
    EXPECT_FALSE(AllAt(CoverPositions())) << "the cover was built open";

    world.Step(0.3f);
    EXPECT_NE(Position(0), cover->originPos[0]) << "cloud 0 sets off at once";
    EXPECT_EQ(Position(13), cover->originPos[13]) << "cloud 13 waits 13 staggers";
    // That makes 0.3 + 0.2 s plus two frames of 1/30 s since the call, just past cloud 0's half
    // second while later clouds are still on their way.
    world.Step(0.2f + 2.f / 30);
    EXPECT_LT(engine::Vector3::Distance(Position(0), CoverPosition(0)), 0.01f) << "half a second a cloud";
    EXPECT_FALSE(AllAt(CoverPositions()));
    world.Step(0.3f);
    EXPECT_TRUE(AllAt(CoverPositions()));
    world.Step(1.f);
    EXPECT_TRUE(cover->gameObject()->activeSelf());
}

TEST_F(CloudLayerTest, OpeningWithoutAnEarlierCloseStartsEveryCloudFromItsCoverPosition) {
    router->OpenCloudLayer();
    const auto open = cover->originPos;  // taken when the cover first woke
    EXPECT_FALSE(AllAt(open));
    EXPECT_TRUE(cover->gameObject()->activeSelf());
    EXPECT_TRUE(AllAt(CoverPositions()));

    world.Step(0.3f);
    EXPECT_EQ(Position(0), CoverPosition(0)) << "cloud 0 waits 0.35 s";
    EXPECT_NE(Position(13), CoverPosition(13)) << "cloud 13 sets off first";
    world.Step(0.2f + 1.f / 30);
    EXPECT_FALSE(cover->gameObject()->activeSelf()) << "the cover hides itself half a second after the call";
    EXPECT_FALSE(AllAt(open));
    // Cloud 0 waited 0.35 s, so when the cover hid at about 0.53 s it had moved for only some 0.18
    // s. Its motion has to run on under an inactive cover to be home by 0.93 s.
    world.Step(0.4f);
    EXPECT_TRUE(AllAt(open)) << "the late clouds finish their way home";
}

}  // namespace
