/*
 * Checks how a trail turns an object's movement into timed points, and how a line keeps a point
 * list whose count can change. A walking behaviour moves the trail's object one unit a frame, so
 * the x of a point is also the frame that laid it, and its age follows by subtraction. The trail
 * lays its point after the move, since frame 20 ends with a point at 20. The line test sets its
 * points directly and steps no frames.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "support/World.h"

using engine::TrailRenderer;
using engine::Vector3;

namespace {

// Moves its object one unit along x every frame.
class Walker : public engine::Behaviour {
public:
    bool walking = true;
    void Update() override {
        if (walking) transform()->set_position(transform()->position() + Vector3(1, 0, 0));
    }
};

class TrailRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([](engine::Scene&) {});
        engine::GameObject* o = engine::GameObject::Create("Coin");
        walker = o->AddComponent<Walker>();
        trail = o->AddComponent<TrailRenderer>();
        // At 30 frames a second, points aged 0 to 7 frames live and one aged 8 is gone. The half
        // frame keeps rounding in the summed times from deciding it.
        trail->time = 0.25f;  // seven and a half frames
    }

    test::World world;
    Walker* walker = nullptr;
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, RecordsWhereTheObjectWasForItsTime) {
    world.StepFrames(20);
    ASSERT_EQ(trail->positionCount(), 8);
    EXPECT_EQ(trail->GetPosition(0), Vector3(13, 0, 0));
    EXPECT_EQ(trail->GetPosition(7), Vector3(20, 0, 0));
    EXPECT_EQ(trail->GetPosition(8), Vector3::zero());
}

TEST_F(TrailRendererTest, AStillObjectAddsNoPointsAndOldOnesExpire) {
    world.StepFrames(10);
    walker->walking = false;
    world.StepFrames(3);
    EXPECT_EQ(trail->GetPosition(trail->positionCount() - 1), Vector3(10, 0, 0));
    // The point at 10 was laid in frame 10, so it is 8 frames old and gone by frame 18, before the
    // check at frame 21.
    world.StepFrames(8);
    EXPECT_EQ(trail->positionCount(), 1);  // once the path expired, the resting place starts a new one
    EXPECT_EQ(trail->GetPosition(0), Vector3(10, 0, 0));
}

TEST_F(TrailRendererTest, NotEmittingAddsNothingWhileTheOldPointsAge) {
    world.StepFrames(10);
    trail->emitting = false;
    // At frame 13 the points laid in frames 6 to 10 are left, five of them; by frame 18 the last
    // is 8 frames old. The walker moves on meanwhile without leaving points.
    world.StepFrames(3);
    EXPECT_EQ(trail->positionCount(), 5);
    EXPECT_EQ(trail->GetPosition(4), Vector3(10, 0, 0));
    world.StepFrames(5);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailRendererTest, ClearForgetsThePathSoTheNextPointStartsANewOne) {
    world.StepFrames(10);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    world.StepFrames(1);
    ASSERT_EQ(trail->positionCount(), 1);
    EXPECT_EQ(trail->GetPosition(0), Vector3(11, 0, 0));
}

TEST(LineRendererTest, PositionsAreSetByIndexWithinTheCount) {
    test::World world;
    world.Build([](engine::Scene&) {});
    auto* line = engine::GameObject::Create("Aim")->AddComponent<engine::LineRenderer>();
    line->set_positionCount(2);
    line->SetPosition(0, Vector3(1, 0, 0));
    line->SetPosition(1, Vector3(2, 0, 0));
    line->SetPosition(2, Vector3(9, 9, 9));  // outside the count: ignored
    EXPECT_EQ(line->positionCount(), 2);
    line->set_positionCount(3);
    // Growing keeps the old points and fills with zero, which also proves that the write to index
    // 2 was not stored.
    EXPECT_EQ(line->GetPositions(), (std::vector<Vector3>{{1, 0, 0}, {2, 0, 0}, {0, 0, 0}}));
    line->set_positionCount(1);
    EXPECT_EQ(line->GetPosition(0), Vector3(1, 0, 0));
    EXPECT_EQ(line->GetPosition(1), Vector3::zero());
    line->SetPositions({{0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {0, 4, 0}});
    EXPECT_EQ(line->positionCount(), 4);
    EXPECT_EQ(line->GetPosition(3), Vector3(0, 4, 0));
    // A negative count is taken as zero.
    line->set_positionCount(-1);
    EXPECT_EQ(line->positionCount(), 0);
}

}  // namespace
