/*
 * Bakes small scenes in a test world and checks which points the navigation mesh covers. The
 * scenes consist of ground, buildings and obstacles created inside the world's Build callback, and
 * the mesh is then queried with NavMesh::SamplePosition or navtest::Walkable. The first tests
 * sample one fixed scene, the next bake single ground shapes, and the rest follow the mesh through
 * scene changes, rebuilds and removal. The order of steps matters there: enabling ground updates
 * the mesh at once, while moving a mark waits for the next bake.
 */
#include "engine/nav/NavMesh.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshMarks.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "NavTestSupport.h"
#include "support/World.h"

namespace {

using engine::NavMesh;
using engine::NavMeshHit;
using engine::Vector3;

// 20 x 20 ground around the origin with a 2 x 2 building at (5, 5); agents keep 0.5 from edges.
class NavMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([this](engine::Scene&) {
            navtest::Ground(Vector3(0, 0, 0), 20, 20);
            building = navtest::Building(Vector3(5, 1, 5), Vector3(2, 2, 2));
        });
    }

    test::World world;
    engine::NavMeshBlocker* building = nullptr;
};

// The expected values follow from the fixture: the ground ends at 10 and the mesh at 9.5, so from
// x = 12 the nearest point is 2.5 away, within a reach of 3 but not of 1. From the building's
// centre the mesh starts 1 + 0.5 = 1.5 away, beyond the reach of 1.2.
struct SampleCase {
    const char* name;
    Vector3 point;
    float maxDistance;
    bool found;
    Vector3 expected;  // when found

    friend void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.name; }
};

class NavMeshSampleTest : public NavMeshTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(NavMeshSampleTest, FindsTheNearestPointWithinReach) {
    const SampleCase& c = GetParam();
    NavMeshHit hit;
    ASSERT_EQ(NavMesh::SamplePosition(c.point, c.maxDistance, hit), c.found);
    EXPECT_EQ(hit.hit, c.found);
    if (!c.found) {
        // A miss must still fill in the result: hit is false and the distance infinite. Nothing is
        // asserted about the position.
        EXPECT_EQ(hit.distance, engine::Mathf::Infinity);
        return;
    }
    EXPECT_NEAR(hit.position.x, c.expected.x, 0.05f);
    // Height has a tighter tolerance than x and z: the ground is flat at 0, while a baked edge may
    // be off by a few hundredths.
    EXPECT_NEAR(hit.position.y, c.expected.y, 0.001f);
    EXPECT_NEAR(hit.position.z, c.expected.z, 0.05f);
    EXPECT_NEAR(hit.distance, Vector3::Distance(c.point, c.expected), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Points, NavMeshSampleTest,
    ::testing::Values(SampleCase{"OnTheGround", {3, 0, -2}, 1, true, {3, 0, -2}},
                      SampleCase{"AboveTheGround", {3, 0.8f, -2}, 1, true, {3, 0, -2}},
                      SampleCase{"PastTheEdgeWithinReach", {12, 0, 0}, 3, true, {9.5f, 0, 0}},
                      SampleCase{"PastTheEdgeOutOfReach", {12, 0, 0}, 1, false, {}},
                      SampleCase{"BesideTheBuilding", {5, 0, 2}, 1, true, {5, 0, 2}},
                      SampleCase{"InTheBuildingOutOfReach", {5, 0, 5}, 1.2f, false, {}},
                      SampleCase{"NegativeReach", {3, 0, -2}, -1, false, {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(NavMeshTest, ReachesOutOfABuildingToItsNearestSide) {
    NavMeshHit hit;
    // From z = 5.4 the edges of the hole lie at 6.5 and 3.5, which is 1.1 and 1.9 away. The reach
    // of 2 covers both, so the result shows that the nearer one is picked.
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(5, 0, 5.4f), 2, hit));
    // The building spans 4..6; the agent radius keeps the mesh another 0.5 away.
    EXPECT_NEAR(hit.position.z, 6.5f, 0.05f);
    EXPECT_NEAR(hit.distance, 1.1f, 0.05f);
}

TEST(NavMeshGroundTest, SceneWithoutGroundHasNoMesh) {
    test::World world;
    // A building only takes area away, so even a reach of 100 finds nothing.
    world.Build([](engine::Scene&) { navtest::Building(Vector3(0, 1, 0), Vector3(2, 2, 2)); });
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(0, 0, 0), 100, hit));
}

struct GroundCase {
    const char* name;
    std::function<void()> build;
    Vector3 onIt;   // mesh point expected right here
    Vector3 offIt;  // no mesh near

    friend void PrintTo(const GroundCase& c, std::ostream* os) { *os << c.name; }
};

class NavMeshGroundShapeTest : public ::testing::TestWithParam<GroundCase> {};

TEST_P(NavMeshGroundShapeTest, BakesTheWalkableTopWhereItIs) {
    test::World world;
    world.Build([](engine::Scene&) { GetParam().build(); });
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(GetParam().onIt, 0.5f, hit));
    EXPECT_NEAR(hit.position.x, GetParam().onIt.x, 1e-3f);
    EXPECT_NEAR(hit.position.y, GetParam().onIt.y, 1e-3f);
    EXPECT_NEAR(hit.position.z, GetParam().onIt.z, 1e-3f);
    EXPECT_FALSE(NavMesh::SamplePosition(GetParam().offIt, 0.1f, hit));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, NavMeshGroundShapeTest,
    ::testing::Values(
        GroundCase{"FlatRectangle", [] { navtest::Ground(Vector3(0, 0, 0), 10, 10); }, {2, 0, 3}, {0, 0, 6}},
        GroundCase{"BoxTopAtZero",
                   [] {
                       engine::GameObject* o = engine::GameObject::Create("Slab");
                       // The walkable top is the centre plus half the height: -0.5 + 0.5 = 0 here,
                       // and 0.75 + 0.75 = 1.5 for the terrace below.
                       o->transform()->set_position(Vector3(0, -0.5f, 0));
                       o->AddComponent<engine::NavMeshWalkable>()->size = Vector3(10, 1, 10);
                   },
                   {2, 0, 3}, {0, 0, 6}},
        GroundCase{"RaisedBox",
                   [] {
                       engine::GameObject* o = engine::GameObject::Create("Terrace");
                       o->transform()->set_position(Vector3(0, 0.75f, 0));
                       o->AddComponent<engine::NavMeshWalkable>()->size = Vector3(10, 1.5f, 10);
                   },
                   {2, 1.5f, 3}, {2, 0, 7}},
        GroundCase{"TurnedAndScaledStrip",
                   [] {
                       engine::GameObject* o = engine::GameObject::Create("Strip");
                       o->transform()->set_eulerAngles(Vector3(0, 45, 0));
                       // The size is left at its default, so the extent comes from the scale. The
                       // point (2.8, 0, -2.8) lies 3.96 along the turned axis, while (4, 0, 0)
                       // lies 2.83 to the side of it.
                       o->transform()->set_localScale(Vector3(10, 1, 2));
                       o->AddComponent<engine::NavMeshWalkable>();
                   },
                   // The strip's long axis runs along (1, 0, -1).
                   {2.8f, 0, -2.8f}, {4, 0, 0}}),
    [](const auto& info) { return info.param.name; });

TEST(NavMeshRebuildTest, NewSceneGroundReplacesTheOld) {
    test::World world;
    world.Build([](engine::Scene&) { navtest::Ground(Vector3(0, 0, 0), 20, 20); });
    EXPECT_TRUE(navtest::Walkable(Vector3(0, 0, 0)));
    EXPECT_FALSE(navtest::Walkable(Vector3(40, 0, 0)));

    // The new ground covers x = 30..50 and the old one -10..10, so no point belongs to both and a
    // leftover of the old mesh would show.
    world.Build([](engine::Scene&) { navtest::Ground(Vector3(40, 0, 0), 20, 20); }, "NextIsland");
    EXPECT_TRUE(navtest::Walkable(Vector3(40, 0, 0)));
    EXPECT_FALSE(navtest::Walkable(Vector3(0, 0, 0)));
}

// The home island after a battle: its layout is tiled from the layers kept from the first load,
// holes carved meanwhile are not in them, and another layout is baked for itself.
TEST(NavMeshRebuildTest, ALayoutLoadedAgainReusesItsBakeAndAnotherLayoutDoesNot) {
    test::World world;
    auto home = [](bool withCart) {
        return [withCart](engine::Scene&) {
            navtest::Ground(Vector3(0, 0, 0), 20, 20);
            navtest::Building(Vector3(-5, 1, -5), Vector3(4, 2, 4));
            // The cart is an obstacle and not a mark, so leaving it out later still counts as the
            // same layout.
            if (withCart) navtest::BoxObstacle(Vector3(5, 0.5f, 5), Vector3(2, 1, 2), true);
        };
    };
    world.Build(home(true), "Home");
    EXPECT_FALSE(navtest::Walkable(Vector3(5, 0, 5))) << "carved";
    EXPECT_EQ(NavMesh::layoutsVoxelised(), 1u);

    world.Build([](engine::Scene&) {
        navtest::Ground(Vector3(0, 0, 0), 20, 20);
        navtest::Building(Vector3(5, 1, 5), Vector3(4, 2, 4));  // the same pieces, one moved
    }, "Arena");
    EXPECT_FALSE(navtest::Walkable(Vector3(5, 0, 5)));
    EXPECT_TRUE(navtest::Walkable(Vector3(-5, 0, -5)));
    EXPECT_EQ(NavMesh::layoutsVoxelised(), 2u);

    world.Build(home(false), "Home");
    EXPECT_TRUE(navtest::Walkable(Vector3(5, 0, 5)));
    EXPECT_FALSE(navtest::Walkable(Vector3(-5, 0, -5)));
    // Still 2: the second load of Home took over the kept bake, and the open point at (5, 0, 5)
    // shows that the cart's hole did not come with it.
    EXPECT_EQ(NavMesh::layoutsVoxelised(), 2u);
}

TEST(NavMeshRebuildTest, EnablingAGroundPieceAddsItToTheMesh) {
    test::World world;
    engine::NavMeshWalkable* extension = nullptr;
    world.Build([&](engine::Scene&) {
        navtest::Ground(Vector3(0, 0, 0), 20, 20);
        extension = navtest::Ground(Vector3(15, 0, 0), 10, 4);
        // Disabled while the scene is still being built, so the first bake leaves it out. It spans
        // x = 10..20, so x = 17 is beyond the main ground, which ends at 10.
        extension->set_enabled(false);
    });
    EXPECT_FALSE(navtest::Walkable(Vector3(17, 0, 0)));
    // Neither this nor the deactivation below is followed by NavMesh::Build: the mesh keeps up
    // with ground pieces by itself.
    extension->set_enabled(true);
    EXPECT_TRUE(navtest::Walkable(Vector3(17, 0, 0)));
    extension->gameObject()->SetActive(false);
    EXPECT_FALSE(navtest::Walkable(Vector3(17, 0, 0)));
}

TEST_F(NavMeshTest, MovedMarksTakeEffectOnBuild) {
    EXPECT_FALSE(navtest::Walkable(Vector3(5, 0, 5)));
    building->transform()->set_position(Vector3(-5, 1, -5));
    EXPECT_FALSE(navtest::Walkable(Vector3(5, 0, 5)));  // read at the bake only

    NavMesh::Build();
    EXPECT_TRUE(navtest::Walkable(Vector3(5, 0, 5)));
    EXPECT_FALSE(navtest::Walkable(Vector3(-5, 0, -5)));
}

TEST_F(NavMeshTest, RemovedDataStaysGoneUntilGroundIsEnabledAgain) {
    engine::NavMeshAgent* agent = navtest::Agent(Vector3(-3, 0, 0));
    ASSERT_TRUE(agent->SetDestination(Vector3(3, 0, 0)));

    NavMesh::RemoveAllNavMeshData();
    EXPECT_FALSE(navtest::Walkable(Vector3(0, 0, 0)));
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    building->set_enabled(false);  // a mark going away does not bring the mesh back
    EXPECT_FALSE(navtest::Walkable(Vector3(0, 0, 0)));

    // Enabling ground bakes the whole scene again, not just the new piece, and the agent is back
    // on the mesh without any call of its own.
    navtest::Ground(Vector3(30, 0, 0), 10, 10);
    EXPECT_TRUE(navtest::Walkable(Vector3(30, 0, 0)));
    EXPECT_TRUE(navtest::Walkable(Vector3(0, 0, 0)));  // with every enabled mark
    EXPECT_TRUE(agent->isOnNavMesh());
}

}  // namespace
