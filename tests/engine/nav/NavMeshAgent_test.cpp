/*
 * Drives a navigation agent through small worlds and compares what it reports with where it
 * stands. The tests on the shared fixture call BuildScene first, which lays the ground, runs the
 * test's own additions and creates the agent. They then set the agent's fields or give it a
 * destination, step the world by seconds or frames, and read path, velocity and position. Tables
 * of cases cover static and switching obstacles, stopping and avoidance. The avoidance and
 * determinism tests build worlds of their own, because they need several agents.
 */
#include "engine/core/SceneObjects.h"
#include "engine/nav/NavMeshAgent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshObstacle.h"
#include "support/NavTestSupport.h"
#include "support/World.h"

namespace {

using engine::NavMeshAgent;
using engine::Vector3;

constexpr float kFrame = test::World::kFrameSeconds;

// 20 x 20 ground around the origin: walkable from -9.5 to 9.5 on both axes.
class NavMeshAgentTest : public ::testing::Test {
protected:
    // Runs extra between laying the ground and creating the agent, so obstacles already stand when
    // the agent is placed. The default is an empty std::function, which would throw if called,
    // hence the check. From (-6, 0, 0) to the usual destination (6, 0, 0) the straight way is 12
    // long and lies on the x axis, so tests can read x as progress and z as detour.
    void BuildScene(const std::function<void()>& extra = {}) {
        world.Build([&](engine::Scene&) {
            navtest::Ground(Vector3(0, 0, 0), 20, 20);
            if (extra) extra();
            agent = navtest::Agent(Vector3(-6, 0, 0));
        });
    }
    Vector3 position() const { return agent->transform()->position(); }

    test::World world;
    // Null until BuildScene has run, so a test calls that before it uses the agent or position().
    NavMeshAgent* agent = nullptr;
};

// --- Paths around what is in the way ---------------------------------------------------------

struct StaticObstacleCase {
    const char* name;
    std::function<void()> build;
    // Holds the obstacle's own outline, not the outline grown by the agent's radius, and is asked
    // about the agent's centre. An agent that follows the edge of the hole therefore counts as
    // outside.
    std::function<bool(Vector3)> inside;

    // GoogleTest finds this overload by argument-dependent lookup and prints the case's name when
    // a test fails; otherwise it would show the struct as raw bytes.
    friend void PrintTo(const StaticObstacleCase& c, std::ostream* os) { *os << c.name; }
};

class NavMeshAgentStaticObstacleTest : public NavMeshAgentTest,
                                        public ::testing::WithParamInterface<StaticObstacleCase> {};

TEST_P(NavMeshAgentStaticObstacleTest, WalksAroundItToTheDestination) {
    BuildScene(GetParam().build);
    // The limit of 13 below is tight. The ground's margin of 0.5 applies to obstacles too, so the
    // 4 x 4 box blocks 5 x 5, and the way past its corners at z = 2.5 is 4.3 + 5 + 4.3 = 13.6. The
    // round obstacle grows to radius 2.5, where two tangents of 5.45 and an arc of 2.15 make about
    // 13.06. A smaller obstacle would need a lower limit.
    ASSERT_TRUE(agent->SetDestination(Vector3(6, 0, 0)));
    // Around a 4-wide obstacle the way is longer than the straight 12.
    EXPECT_GT(agent->remainingDistance(), 13.f);

    const navtest::Walk walk = navtest::Record(world, agent, 150);

    EXPECT_FALSE(walk.AnyInside(GetParam().inside));
    // An agent that never set out would also stay clear of the shape, so the detour and the
    // arrival are checked as well.
    EXPECT_GT(walk.MaxAbsZ(), 2.f);
    EXPECT_LT(Vector3::Distance(position(), Vector3(6, 0, 0)), 0.01f);
    EXPECT_EQ(agent->velocity(), Vector3::zero());
}

// The last argument names each test after its case, so case names must be unique and made of
// characters that GoogleTest accepts in a test name: no spaces, dots or dashes.
INSTANTIATE_TEST_SUITE_P(
    Obstacles, NavMeshAgentStaticObstacleTest,
    ::testing::Values(
        StaticObstacleCase{"Building", [] { navtest::Building(Vector3(0, 1, 0), Vector3(4, 2, 4)); },
                           [](Vector3 p) { return std::fabs(p.x) < 2 && std::fabs(p.z) < 2; }},
        StaticObstacleCase{"CarvingBox", [] { navtest::BoxObstacle(Vector3(0, 1, 0), Vector3(4, 2, 4), true); },
                           [](Vector3 p) { return std::fabs(p.x) < 2 && std::fabs(p.z) < 2; }},
        StaticObstacleCase{"CarvingCapsule", [] { navtest::CapsuleObstacle(Vector3(0, 1, 0), 2, true); },
                           [](Vector3 p) { return p.x * p.x + p.z * p.z < 4; }}),
    [](const auto& info) { return info.param.name; });

// A 1 x 12 wall across the direct way at x = 0, with room to pass at either end.
bool InWall(Vector3 p) { return std::fabs(p.x) < 0.5f && std::fabs(p.z) < 6; }

struct BlockCase {
    const char* name;
    // The wall cuts the mesh only while it both carves and is enabled, so a case with either flag
    // false starts with the direct way open.
    bool carvingAtStart;
    bool enabledAtStart;
    std::function<void(engine::NavMeshObstacle*)> change;  // half a second into the walk
    bool blockedAfter;

    friend void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }
};

class NavMeshAgentCarvingTest : public NavMeshAgentTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(NavMeshAgentCarvingTest, ReplansAtOnceWhenTheWayOpensOrCloses) {
    const BlockCase& c = GetParam();
    engine::NavMeshObstacle* wall = nullptr;
    BuildScene([&] {
        wall = navtest::BoxObstacle(Vector3(0, 1, 0), Vector3(1, 2, 12), c.carvingAtStart);
        wall->set_enabled(c.enabledAtStart);
    });
    ASSERT_TRUE(agent->SetDestination(Vector3(6, 0, 0)));
    world.Step(0.5f);

    c.change(wall);
    world.StepFrames(2);  // a destroyed obstacle goes at the end of the first
    // Measured from where the agent is now, not from its start: if the wall was carving from the
    // beginning, the agent has already left the x axis on its way to one end.
    const float straight = Vector3::Distance(agent->nextPosition(), Vector3(6, 0, 0));
    if (c.blockedAfter) {
        // Grown by 0.5, the wall reaches z = 6.5 and is 2 thick. From the start the way round is
        // about 8.2 + 2 + 8.2 = 18.4 against 12 straight, so a margin of 2 clearly tells a detour
        // from a direct path.
        EXPECT_GT(agent->remainingDistance(), straight + 2.f);
    } else {
        EXPECT_NEAR(agent->remainingDistance(), straight, 0.05f);
    }

    const navtest::Walk walk = navtest::Record(world, agent, 240);
    // Works in both directions. A wall that does not carve does not hold the agent up, so in the
    // open cases the agent has to be seen inside the outline, which proves it took the direct way
    // instead of going round.
    EXPECT_EQ(walk.AnyInside(InWall), !c.blockedAfter);
    if (c.blockedAfter) {
        EXPECT_GT(walk.MaxAbsZ(), 6.f);
    }
    EXPECT_LT(Vector3::Distance(position(), Vector3(6, 0, 0)), 0.01f);
}

// LeftOpen changes nothing and is the control. Two cases close the way during the walk and three
// open it, by way of the carving flag, the enabled flag or destruction.
INSTANTIATE_TEST_SUITE_P(
    Switches, NavMeshAgentCarvingTest,
    ::testing::Values(
        BlockCase{"LeftOpen", false, true, [](engine::NavMeshObstacle*) {}, false},
        BlockCase{"CarvingSwitchedOn", false, true, [](engine::NavMeshObstacle* o) { o->set_carving(true); }, true},
        BlockCase{"CarvingObstacleEnabled", true, false, [](engine::NavMeshObstacle* o) { o->set_enabled(true); },
                  true},
        BlockCase{"CarvingSwitchedOff", true, true, [](engine::NavMeshObstacle* o) { o->set_carving(false); }, false},
        BlockCase{"CarvingObstacleDisabled", true, true, [](engine::NavMeshObstacle* o) { o->set_enabled(false); },
                  false},
        BlockCase{"CarvingObstacleDestroyed", true, true,
                  [](engine::NavMeshObstacle* o) { engine::Destroy(o->gameObject()); }, false}),
    [](const auto& info) { return info.param.name; });

// The main ground ends at x = 10 and the islet begins at 14, so no path joins them. The request
// still succeeds, because the target itself is on the mesh, and the agent comes to rest at the
// walkable edge, x = 9.5, with its path kept.
TEST_F(NavMeshAgentTest, TargetOutOfReachLeadsToTheNearestReachablePoint) {
    BuildScene([] { navtest::Ground(Vector3(17, 0, 0), 6, 6); });  // a separate islet at 14..20
    ASSERT_TRUE(agent->SetDestination(Vector3(17, 0, 0)));
    world.Step(6);
    // At the edge facing the islet, near where the way would have crossed.
    EXPECT_NEAR(position().x, 9.5f, 0.05f);
    EXPECT_LT(std::fabs(position().z), 1.f);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->velocity(), Vector3::zero());
}

// --- Path state ------------------------------------------------------------------------------

TEST_F(NavMeshAgentTest, PathStateFromRequestToArrival) {
    BuildScene();
    EXPECT_TRUE(agent->isOnNavMesh());
    // Without a path the agent gives 0 as the remaining distance and its own position as the
    // destination. The distance alone cannot tell having no path from having arrived; hasPath()
    // does.
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.f);
    EXPECT_EQ(agent->destination(), position());

    ASSERT_TRUE(agent->SetDestination(Vector3(6, 0, 0)));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
    EXPECT_EQ(agent->destination(), Vector3(6, 0, 0));
    EXPECT_NEAR(agent->remainingDistance(), 12.f, 1e-3f);

    float last = agent->remainingDistance();
    int frames = 0;
    // The distance must shrink on every frame and, with nothing in the way, equal the straight
    // line to the target. The loop ends when it reaches exactly 0; the cap of 150 frames keeps a
    // stuck agent from looping forever, and the check after the loop tells the two endings apart.
    for (; frames < 150 && agent->remainingDistance() > 0; ++frames) {
        world.StepFrames(1);
        EXPECT_LT(agent->remainingDistance(), last) << "frame " << frames;
        EXPECT_NEAR(agent->remainingDistance(), Vector3::Distance(position(), Vector3(6, 0, 0)), 1e-3f);
        last = agent->remainingDistance();
    }
    EXPECT_LT(frames, 150);
    // Arriving does not drop the path: a frame later it is still there, until ResetPath clears it.
    world.StepFrames(1);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->destination(), Vector3(6, 0, 0));
    EXPECT_EQ(agent->velocity(), Vector3::zero());

    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.f);
    EXPECT_EQ(agent->destination(), position());
}

TEST_F(NavMeshAgentTest, SetDestinationFailsWithoutChangingThePath) {
    BuildScene();
    ASSERT_TRUE(agent->SetDestination(Vector3(6, 0, 0)));
    EXPECT_FALSE(agent->SetDestination(Vector3(60, 0, 60)));  // nowhere near the mesh
    EXPECT_EQ(agent->destination(), Vector3(6, 0, 0));
    EXPECT_NEAR(agent->remainingDistance(), 12.f, 1e-3f);

    // Disabling takes the agent off the mesh at once, with no frame in between, so even a point it
    // could reach is refused.
    agent->set_enabled(false);
    EXPECT_FALSE(agent->SetDestination(Vector3(3, 0, 0)));
    EXPECT_FALSE(agent->isOnNavMesh());
}

TEST_F(NavMeshAgentTest, ResetPathBrakesToAHalt) {
    BuildScene();
    agent->SetDestination(Vector3(6, 0, 0));
    world.Step(1);
    // Makes sure the agent was really moving; otherwise the zero velocity below would prove
    // nothing.
    ASSERT_GT(agent->velocity().magnitude(), 3.f);
    agent->ResetPath();
    world.Step(1);
    EXPECT_EQ(agent->velocity(), Vector3::zero());
    EXPECT_LT(position().x, 6.f);
}

TEST_F(NavMeshAgentTest, IsStoppedHaltsAndResumesTheSamePath) {
    BuildScene();
    agent->SetDestination(Vector3(6, 0, 0));
    world.Step(1);
    agent->isStopped = true;
    world.Step(1);
    EXPECT_EQ(agent->velocity(), Vector3::zero());
    // Taken after a second of braking, so the next second shows that the agent stands still and
    // does not creep on.
    const Vector3 halted = position();
    world.Step(1);
    EXPECT_EQ(position(), halted);
    EXPECT_TRUE(agent->hasPath());

    agent->isStopped = false;
    world.Step(5);
    EXPECT_LT(Vector3::Distance(position(), Vector3(6, 0, 0)), 0.01f);
}

// --- Motion ----------------------------------------------------------------------------------

struct StopCase {
    // How far from the destination, measured along the path, the agent may come to rest.
    float stoppingDistance;
    bool autoBraking;
    friend void PrintTo(const StopCase& c, std::ostream* os) {
        *os << "stop " << c.stoppingDistance << (c.autoBraking ? " braking" : " coasting");
    }
};

class NavMeshAgentStoppingTest : public NavMeshAgentTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(NavMeshAgentStoppingTest, ComesToRestWithinTheStoppingDistance) {
    const float stop = GetParam().stoppingDistance;
    BuildScene();
    agent->stoppingDistance = stop;
    agent->autoBraking = GetParam().autoBraking;
    agent->SetDestination(Vector3(6, 0, 0));

    // Top speed within the last half unit before the stopping point. It is used only for the
    // coasting cases, to show that they do not slow down early.
    float fastestNearTheStop = 0;
    float toStopBefore = agent->remainingDistance() - stop;
    bool passed = false;
    for (int i = 0; i < 240; ++i) {
        world.StepFrames(1);
        const float speed = agent->velocity().magnitude();
        const float toStop = agent->remainingDistance() - stop;
        // The walk follows the x axis, so x beyond 6 means the destination was overrun. The flag
        // remembers this even if the agent came back later.
        passed = passed || position().x > 6.f + 1e-4f;
        if (toStop > 0 && toStop < 0.5f) fastestNearTheStop = std::max(fastestNearTheStop, speed);
        // Braking at a constant rate a from speed v takes v * v / (2 * a), so with a distance d
        // left the highest speed that still allows a stop is sqrt(2 * a * d): with a = 8 and d = 1
        // that is 4. The distance from before the frame is used, held at 0 or more for the root,
        // and two frames' worth of acceleration are allowed on top.
        if (GetParam().autoBraking) {
            // Never much faster than it could still stop from by the stopping point.
            const float canStopFrom = std::sqrt(2 * agent->acceleration * std::max(toStopBefore, 0.f));
            EXPECT_LE(speed, canStopFrom + 2 * agent->acceleration * kFrame) << "frame " << i;
        }
        toStopBefore = toStop;
    }

    const float left = 6.f - position().x;
    EXPECT_FALSE(passed) << "walked past the destination";
    EXPECT_EQ(agent->velocity(), Vector3::zero());
    EXPECT_LE(left, stop + 0.01f);
    EXPECT_LE(agent->remainingDistance(), stop + 0.01f);
    // With braking the agent rests at the stopping distance itself: for 2.5 it ends between x =
    // 3.49 and 3.51. Coasting, it reaches that point at nearly full speed and may roll further in,
    // so only the upper limit on the distance left applies, together with the check that it never
    // passes the destination.
    if (GetParam().autoBraking) {
        EXPECT_GE(left, stop - 0.01f);
    } else {
        EXPECT_GT(fastestNearTheStop, 0.9f * agent->speed);  // no slowing down on the way in
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, NavMeshAgentStoppingTest,
                         ::testing::Values(StopCase{0, true}, StopCase{1, true}, StopCase{2.5f, true},
                                           StopCase{0, false}, StopCase{1, false}, StopCase{2.5f, false}),
                         [](const auto& info) {
                             // Test names cannot contain a dot, so the distance is written in
                             // tenths: 2.5 becomes Stop25Braking or Stop25Coasting.
                             return "Stop" + std::to_string(static_cast<int>(info.param.stoppingDistance * 10)) +
                                    (info.param.autoBraking ? "Braking" : "Coasting");
                         });

TEST_F(NavMeshAgentTest, AcceleratesUpToSpeed) {
    BuildScene();
    agent->SetDestination(Vector3(6, 0, 0));
    world.StepFrames(1);
    EXPECT_NEAR(agent->velocity().magnitude(), agent->acceleration * kFrame, 1e-4f);
    world.Step(1);
    EXPECT_NEAR(agent->velocity().magnitude(), agent->speed, 1e-4f);
    // Equal to the full speed found above, so the whole velocity points along +x with no sideways
    // part.
    EXPECT_NEAR(agent->velocity().x, agent->speed, 1e-4f);
    EXPECT_NEAR(position().y, 0.f, 1e-4f);
}

TEST_F(NavMeshAgentTest, LongFrameMovesOnlyAMaximumStep) {
    BuildScene();
    agent->SetDestination(Vector3(6, 0, 0));
    world.Step(1);
    const Vector3 before = position();
    // One long frame is cut to kMaxStepSeconds of walking and the rest of the 0.3 seconds is not
    // made up. The second of walking before it matters: the agent is at full speed by then, so the
    // distance is simply speed times time.
    world.engine().Frame(0.3f);
    EXPECT_NEAR(position().x - before.x, agent->speed * NavMeshAgent::kMaxStepSeconds, 1e-3f);
}

TEST_F(NavMeshAgentTest, StandsStillWhenTimeIsFrozen) {
    BuildScene();
    agent->SetDestination(Vector3(6, 0, 0));
    world.Step(0.5f);
    const Vector3 before = position();
    engine::Time::set_timeScale(0);
    world.Step(1);
    EXPECT_EQ(position(), before);
    // The scale is set through a static call, not on this world, so it has to be put back before
    // the agent can move again.
    engine::Time::set_timeScale(1);
    world.StepFrames(1);
    EXPECT_GT(position().x, before.x);
}

TEST_F(NavMeshAgentTest, TurnsTowardsWhereItGoesAtItsAngularSpeed) {
    BuildScene();
    agent->SetDestination(Vector3(6, 0, 0));  // a right turn of 90 degrees from facing +z
    // After one frame the turn has only begun: it is limited to the angular speed times the frame
    // time and does not snap to the new direction.
    world.StepFrames(1);
    EXPECT_NEAR(engine::Quaternion::Angle(engine::Quaternion::identity(), agent->transform()->rotation()),
                agent->angularSpeed * kFrame, 1e-2f);
    world.Step(1);
    EXPECT_GT(Vector3::Dot(agent->transform()->forward(), Vector3::right()), 0.9999f);
}

TEST_F(NavMeshAgentTest, LeavesRotationAloneWithoutUpdateRotation) {
    BuildScene();
    agent->updateRotation = false;
    agent->SetDestination(Vector3(6, 0, 0));
    world.Step(1);
    EXPECT_EQ(agent->transform()->rotation(), engine::Quaternion::identity());
}

TEST_F(NavMeshAgentTest, WithoutUpdatePositionSimulatesButLeavesTheObject) {
    BuildScene();
    agent->updatePosition = false;
    agent->SetDestination(Vector3(6, 0, 0));
    world.Step(1);
    // The simulated position goes on ahead in nextPosition() while the transform stays at the
    // start. Passing x = -4 means more than 2 units were walked.
    EXPECT_EQ(position(), Vector3(-6, 0, 0));
    EXPECT_GT(agent->nextPosition().x, -4.f);
}

// --- Placement -------------------------------------------------------------------------------

TEST_F(NavMeshAgentTest, WarpStandsItElsewhereWithoutAPath) {
    BuildScene();
    agent->SetDestination(Vector3(6, 0, 0));
    world.Step(0.5f);

    // The target is 0.3 above the ground, and the agent is put on the mesh at y = 0. Path and
    // speed are both dropped, so half a second later it has not moved.
    ASSERT_TRUE(agent->Warp(Vector3(3, 0.3f, 3)));
    EXPECT_EQ(position(), Vector3(3, 0, 3));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->velocity(), Vector3::zero());
    world.Step(0.5f);
    EXPECT_EQ(position(), Vector3(3, 0, 3));

    // A warp to a point with no mesh near it fails and leaves the agent where it was, still on the
    // mesh and able to take a destination.
    EXPECT_FALSE(agent->Warp(Vector3(30, 0, 30)));
    EXPECT_EQ(position(), Vector3(3, 0, 3));
    EXPECT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination(Vector3(3, 0, -3)));
    EXPECT_NEAR(agent->remainingDistance(), 6.f, 1e-3f);
}

TEST_F(NavMeshAgentTest, DisablingLeavesTheObjectWhereItIs) {
    BuildScene();
    agent->SetDestination(Vector3(6, 0, 0));
    world.Step(1);
    agent->set_enabled(false);
    const Vector3 stopped = position();
    world.Step(1);
    EXPECT_EQ(position(), stopped);
    EXPECT_EQ(agent->velocity(), Vector3::zero());
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FALSE(agent->isOnNavMesh());

    // Moved while off, as when carried aboard a boat, it is stood on the mesh where it now is.
    agent->transform()->set_position(Vector3(2, 0.5f, -4));
    // Enabling places the agent again from its transform, bringing y = 0.5 down to 0. The path it
    // had before being disabled does not come back.
    agent->set_enabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_EQ(position(), Vector3(2, 0, -4));
    EXPECT_FALSE(agent->hasPath());
}

TEST_F(NavMeshAgentTest, EnabledOffTheMeshWaitsToBeMovedOntoIt) {
    BuildScene();
    agent->set_enabled(false);
    agent->transform()->set_position(Vector3(0, 0, 20));
    // z = 20 is far beyond the walkable edge at 9.5, so enabling finds no mesh. The object is left
    // where it is, not pulled to the nearest edge.
    agent->set_enabled(true);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination(Vector3(0, 0, 0)));
    world.StepFrames(2);
    EXPECT_EQ(position(), Vector3(0, 0, 20));

    agent->transform()->set_position(Vector3(0, 0, 9));
    // No second enable is needed: once the object stands within reach of the mesh, the next frame
    // puts the agent on it.
    world.StepFrames(1);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->SetDestination(Vector3(0, 0, 0)));
}

TEST_F(NavMeshAgentTest, PicksUpFromWhereOtherCodeMovesIt) {
    BuildScene();
    agent->SetDestination(Vector3(6, 0, 0));
    world.Step(0.5f);
    agent->transform()->set_position(Vector3(0, 0, 5));
    world.StepFrames(1);
    // The agent keeps its destination and plans again from the new place. It has also walked for
    // one frame since the move, which is why z may differ from 5 by up to 0.2.
    EXPECT_NEAR(position().z, 5.f, 0.2f);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_NEAR(agent->remainingDistance(), Vector3::Distance(position(), Vector3(6, 0, 0)), 1e-3f);

    agent->ResetPath();
    // Lets the agent come to rest first, so that leftover speed cannot carry it away from the spot
    // it is moved to next.
    world.Step(1);
    agent->transform()->set_position(Vector3(-2, 0, -2));
    world.Step(1);
    EXPECT_EQ(position(), Vector3(-2, 0, -2));
}

// --- Agents among agents ---------------------------------------------------------------------

struct AvoidCase {
    const char* name;
    // The lower number matters more: with 0 against 99 the agent with 0 holds its line and the
    // other one goes round.
    int eastboundPriority;
    int westboundPriority;
    bool eastboundGivesWay;
    bool westboundGivesWay;

    friend void PrintTo(const AvoidCase& c, std::ostream* os) { *os << c.name; }
};

class NavMeshAgentAvoidanceTest : public ::testing::TestWithParam<AvoidCase> {};

TEST_P(NavMeshAgentAvoidanceTest, HeadOnAgentsPassByOrder) {
    const AvoidCase& c = GetParam();
    test::World world;
    NavMeshAgent* eastbound = nullptr;
    NavMeshAgent* westbound = nullptr;
    world.Build([&](engine::Scene&) {
        navtest::Ground(Vector3(0, 0, 0), 20, 20);
        eastbound = navtest::Agent(Vector3(-6, 0, 0), "East");
        westbound = navtest::Agent(Vector3(6, 0, 0), "West");
    });
    eastbound->avoidancePriority = c.eastboundPriority;
    westbound->avoidancePriority = c.westboundPriority;
    // The two swap ends along the x axis, so without avoidance they would walk straight through
    // each other.
    eastbound->SetDestination(Vector3(6, 0, 0));
    westbound->SetDestination(Vector3(-6, 0, 0));

    // Starts above any distance possible on this ground, so the first frame sets it.
    float closest = 100, eastSwerve = 0, westSwerve = 0;
    for (int i = 0; i < 300; ++i) {
        world.StepFrames(1);
        const Vector3 e = eastbound->transform()->position();
        const Vector3 w = westbound->transform()->position();
        closest = std::min(closest, navtest::Across(e, w));
        eastSwerve = std::max(eastSwerve, std::fabs(e.z));
        westSwerve = std::max(westSwerve, std::fabs(w.z));
    }
    // Allows the two bodies to overlap by up to 0.2 while passing.
    EXPECT_GT(closest, eastbound->radius + westbound->radius - 0.2f);
    EXPECT_EQ(eastSwerve > 0.2f, c.eastboundGivesWay) << eastSwerve;
    EXPECT_EQ(westSwerve > 0.2f, c.westboundGivesWay) << westSwerve;
    if (!c.eastboundGivesWay) {
        // Compared exactly: the agent that matters more must not leave its line by even the
        // smallest amount.
        EXPECT_EQ(eastSwerve, 0.f);
    }
    EXPECT_LT(Vector3::Distance(eastbound->transform()->position(), Vector3(6, 0, 0)), 0.05f);
    EXPECT_LT(Vector3::Distance(westbound->transform()->position(), Vector3(-6, 0, 0)), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Priorities, NavMeshAgentAvoidanceTest,
                         ::testing::Values(AvoidCase{"Equal", 50, 50, true, true},
                                           AvoidCase{"EastboundMatters", 0, 99, false, true}),
                         [](const auto& info) { return info.param.name; });

// Several agents crossing among buildings, one gate closing on the way: where they all end.
std::vector<Vector3> RunCrossing() {
    test::World world;
    std::vector<NavMeshAgent*> agents;
    engine::NavMeshObstacle* gate = nullptr;
    world.Build([&](engine::Scene&) {
        navtest::Ground(Vector3(0, 0, 0), 30, 30);
        navtest::Building(Vector3(-3, 1, 4), Vector3(3, 2, 2));
        navtest::Building(Vector3(4, 1, -5), Vector3(2, 2, 5));
        gate = navtest::BoxObstacle(Vector3(1, 1, 0), Vector3(1, 2, 6), false, 20);
        // The starts run from z = -7.5 to 7.5 in steps of 3 and the destinations run the other
        // way, so the six ways all cross near the middle.
        for (int i = 0; i < 6; ++i) agents.push_back(navtest::Agent(Vector3(-12, 0, -7.5f + 3 * i)));
    });
    for (int i = 0; i < 6; ++i) {
        agents[i]->speed = 3 + 0.25f * i;
        agents[i]->SetDestination(Vector3(12, 0, 7.5f - 3 * i));
    }
    // The fastest agent, at 4.25, covers at most 8.5 units in this time and gets no further than x
    // = -3.5, so the gate around x = 1 closes ahead of all six.
    world.Step(2);
    gate->set_carving(true);
    // After 8 seconds in all, the slowest has covered at most 24 of the 28.3 units to its target.
    // It is still walking, so the result depends on the route and not just on the destinations.
    world.Step(6);
    std::vector<Vector3> ends;
    for (NavMeshAgent* a : agents) ends.push_back(a->transform()->position());
    return ends;
}

// Both runs share one process, so state left behind by the first would show in the second. The
// coordinates are compared as plain floats without tolerance, and a difference in the last bit
// fails.
TEST(NavMeshAgentDeterminismTest, SameSceneRunTwiceEndsTheSame) {
    const std::vector<Vector3> first = RunCrossing();
    const std::vector<Vector3> second = RunCrossing();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].x, second[i].x) << i;
        EXPECT_EQ(first[i].y, second[i].y) << i;
        EXPECT_EQ(first[i].z, second[i].z) << i;
    }
}

}  // namespace
