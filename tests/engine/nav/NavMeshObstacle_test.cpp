/*
 * Checks which parts of the mesh an obstacle cuts out, by asking whether chosen points are
 * walkable. One fixture takes a shape from a table and switches its carving on and off; the other
 * starts with a carving capsule of radius 1 at the origin and disables, destroys or moves it, or
 * bakes the mesh again. Switching and disabling show at once, while moving and destroying need a
 * frame first.
 */
#include "engine/core/SceneObjects.h"
#include "engine/nav/NavMeshObstacle.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/NavTestSupport.h"
#include "support/World.h"

namespace {

using engine::NavMeshObstacle;
using engine::Vector3;

struct CarveCase {
    const char* name;
    std::function<NavMeshObstacle*()> make;  // at the origin, not carving
    Vector3 inside;                          // within the shape grown by the agent radius
    Vector3 outside;                         // clear of it

    friend void PrintTo(const CarveCase& c, std::ostream* os) { *os << c.name; }
};

class NavMeshObstacleCarveTest : public ::testing::TestWithParam<CarveCase> {
protected:
    void SetUp() override {
        world.Build([this](engine::Scene&) {
            navtest::Ground(Vector3(0, 0, 0), 20, 20);
            obstacle = GetParam().make();
        });
    }
    test::World world;
    NavMeshObstacle* obstacle = nullptr;
};

TEST_P(NavMeshObstacleCarveTest, CutsItsShapeOnlyWhileCarving) {
    // The same point is walkable before and after carving, so the hole between must come from the
    // obstacle.
    EXPECT_TRUE(navtest::Walkable(GetParam().inside));
    obstacle->set_carving(true);
    EXPECT_FALSE(navtest::Walkable(GetParam().inside));
    EXPECT_TRUE(navtest::Walkable(GetParam().outside));
    obstacle->set_carving(false);
    EXPECT_TRUE(navtest::Walkable(GetParam().inside));
}

// The inside points lie beyond the bare shape but within the 0.5 added for the agent: 2.3 is past
// the box's half length of 2 yet short of 2.5, and 1.3 is past the capsule's radius of 1 yet short
// of 1.5. At 45 degrees both points are 2.12 from the centre, but one lies along the box and the
// other across it, where the hole reaches only 1.
INSTANTIATE_TEST_SUITE_P(
    Shapes, NavMeshObstacleCarveTest,
    ::testing::Values(
        // A 4 x 1 box carves 5 x 2.
        CarveCase{"Box", [] { return navtest::BoxObstacle(Vector3(0, 1, 0), Vector3(4, 2, 1), false); },
                  {2.3f, 0, 0}, {0, 0, 1.3f}},
        CarveCase{"ScaledBox",
                  [] {
                      // A unit box whose size comes from the transform alone must cut the same
                      // hole as the box above.
                      NavMeshObstacle* o = navtest::BoxObstacle(Vector3(0, 1, 0), Vector3::one(), false);
                      o->transform()->set_localScale(Vector3(4, 2, 1));
                      return o;
                  },
                  {2.3f, 0, 0}, {0, 0, 1.3f}},
        CarveCase{"BoxTurnedQuarter", [] { return navtest::BoxObstacle(Vector3(0, 1, 0), Vector3(4, 2, 1), false, 90); },
                  {0, 0, 2.3f}, {2.3f, 0, 0}},
        // Turned 45 degrees its long side runs along (1, 0, -1).
        CarveCase{"BoxTurnedEighth", [] { return navtest::BoxObstacle(Vector3(0, 1, 0), Vector3(4, 2, 1), false, 45); },
                  {1.5f, 0, -1.5f}, {1.5f, 0, 1.5f}},
        CarveCase{"Capsule", [] { return navtest::CapsuleObstacle(Vector3(0, 1, 0), 1, false); }, {1.3f, 0, 0},
                  {1.7f, 0, 0}}),
    [](const auto& info) { return info.param.name; });

class NavMeshObstacleTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([this](engine::Scene&) {
            navtest::Ground(Vector3(0, 0, 0), 20, 20);
            obstacle = navtest::CapsuleObstacle(Vector3(0, 1, 0), 1, true);
        });
    }
    test::World world;
    NavMeshObstacle* obstacle = nullptr;
};

TEST_F(NavMeshObstacleTest, DisabledOrDestroyedItCutsNothing) {
    EXPECT_FALSE(navtest::Walkable(Vector3(0, 0, 0)));
    obstacle->set_enabled(false);
    EXPECT_TRUE(navtest::Walkable(Vector3(0, 0, 0)));
    obstacle->set_enabled(true);
    EXPECT_FALSE(navtest::Walkable(Vector3(0, 0, 0)));
    engine::Destroy(obstacle->gameObject());
    world.StepFrames(1);
    EXPECT_TRUE(navtest::Walkable(Vector3(0, 0, 0)));
}

TEST_F(NavMeshObstacleTest, MovedPastItsThresholdItCarvesWhereItNowStands) {
    EXPECT_FALSE(navtest::Walkable(Vector3(-1.2f, 0, 0)));
    // The hole reaches 1.5 from the centre. A move of 0.8 stays under the threshold; had the hole
    // followed, it would begin at x = -0.7 and leave -1.2 walkable.
    obstacle->carvingMoveThreshold = 1;
    obstacle->transform()->set_position(Vector3(0.8f, 1, 0));
    world.StepFrames(1);
    EXPECT_FALSE(navtest::Walkable(Vector3(-1.2f, 0, 0)));  // still the hole it cut at the origin

    obstacle->transform()->set_position(Vector3(5, 1, 5));
    world.StepFrames(1);
    EXPECT_TRUE(navtest::Walkable(Vector3(0, 0, 0)));
    EXPECT_FALSE(navtest::Walkable(Vector3(5, 0, 5)));
}

TEST_F(NavMeshObstacleTest, HolesComeBackWhenTheMeshIsBakedAgain) {
    engine::NavMesh::Build();
    EXPECT_FALSE(navtest::Walkable(Vector3(0, 0, 0)));
    engine::NavMesh::RemoveAllNavMeshData();
    // This ground spans z from 10 to 20, so its middle is well clear of the capsule's hole.
    navtest::Ground(Vector3(0, 0, 15), 20, 10);
    EXPECT_FALSE(navtest::Walkable(Vector3(0, 0, 0)));
    EXPECT_TRUE(navtest::Walkable(Vector3(0, 0, 15)));
}

}  // namespace
