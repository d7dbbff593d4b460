/*
 * Drives character controllers with Move among boxes, round colliders and other controllers, and
 * checks where they stop, which flags they return and which hits they report. A typical test
 * places a walker and its obstacles, runs one Step so that physics reads the sizes set after
 * creation, then moves and compares with positions worked out from the radius of 0.5. The last
 * part works differently: it plays random scenes twice, once with repeated moves and a change in
 * between and once as a first move in a new world, and requires both outcomes to be identical as
 * text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/Shape.h"
#include "support/PhysicsTestSupport.h"

using engine::CharacterController;
using engine::CollisionFlags;
using engine::GameObject;
using physics_test::ExpectNear;
using physics_test::Vector3;

namespace {

// Shoves any controller it runs into along the move, as the hero does to monsters.
class Shover : public engine::Behaviour {
public:
    Vector3 positionAtHit;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override {
        positionAtHit = transform()->position();
        if (auto* other = hit.gameObject->GetComponent<CharacterController>()) {
            Vector3 direction(hit.moveDirection.x, 0, hit.moveDirection.z);
            other->Move(direction.normalized());
        }
    }
};

class CharacterControllerTest : public physics_test::PhysicsFixture {
protected:
    // A standard walker: feet at the transform, 2 high, 0.5 wide.
    CharacterController* Walker(const std::string& name, Vector3 position) {
        GameObject* o = Spawn(name, position);
        auto* cc = o->AddComponent<CharacterController>();
        // The centre sits 1 above the transform, half the height of 2, so the transform's y is the
        // height of the feet. The radius is 0.5: a walker stopped by a face at x = 1.5 has its
        // transform at x = 1.
        cc->center = Vector3(0, 1, 0);
        return cc;
    }
    // The position is the box's centre and yaw turns it about the vertical axis, in degrees. The
    // size is set after the component exists, so callers run a step before moving into the wall.
    engine::BoxCollider* Wall(Vector3 position, Vector3 size, float yaw = 0) {
        GameObject* o = Spawn("wall", position);
        o->transform()->set_rotation(engine::Quaternion::Euler(0, yaw, 0));
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->size = size;
        return box;
    }
    // Overlap depth measured from the two shapes directly, 0 when they are apart. It does not rely
    // on what the controller reports, so it can contradict it.
    static float Depth(const CharacterController* cc, const engine::Collider* obstacle) {
        engine::Penetration p;
        return engine::Penetrate(cc->worldShape(), obstacle->worldShape(), p) ? p.depth : 0.0f;
    }
};

TEST_F(CharacterControllerTest, MovingDiagonallyIntoAWallSlidesAlongItWithoutEnteringIt) {
    CharacterController* hero = Walker("hero", Vector3(0, 0, 0));
    auto* recorder = Record(hero->gameObject());
    engine::BoxCollider* wall = Wall(Vector3(2, 1, 0), Vector3(1, 3, 40));  // its face at x = 1.5
    Step();  // the world reads the wall's size
    const Vector3 move(0.2f, 0, 0.2f);
    // The first five moves reach x = 1, where the radius of 0.5 meets the face at 1.5. From then
    // on x is blocked while z grows by 0.2 a move up to 4, well inside the wall's half length of
    // 20.
    for (int i = 1; i <= 20; ++i) {
        hero->Move(move);
        Vector3 p = hero->transform()->position();
        EXPECT_LE(p.x, 1.0f + 1e-3f) << "move " << i;
        EXPECT_NEAR(p.z, 0.2f * static_cast<float>(i), 1e-4f) << "the part along the wall is kept";
        EXPECT_LT(Depth(hero, wall), 1e-3f);
    }
    EXPECT_NEAR(hero->transform()->position().x, 1.0f, 1e-3f);
    EXPECT_EQ(hero->collisionFlags(), CollisionFlags::Sides | CollisionFlags::Below) << "standing on the ground";
    ASSERT_FALSE(recorder->hits.empty());
    const engine::ControllerColliderHit& hit = recorder->hits.back();
    EXPECT_EQ(hit.collider, wall);
    EXPECT_EQ(hit.gameObject, wall->gameObject());
    EXPECT_EQ(hit.controller, hero);
    // The hit carries the direction that was asked for, (0.707, 0, 0.707), not that of the slide
    // along the wall.
    ExpectNear(hit.moveDirection, move.normalized());
    ExpectNear(hit.normal, Vector3(-1, 0, 0));
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-3f);
}

TEST_F(CharacterControllerTest, TheFirstHitOfAMoveTellsHowFarItCame) {
    CharacterController* hero = Walker("hero", Vector3(0, 0, 0));
    auto* recorder = Record(hero->gameObject());
    Wall(Vector3(2, 1, 0), Vector3(1, 3, 4));
    Step();
    hero->Move(Vector3(3, 0, 0));
    // The walker goes head-on, so nothing is left over to slide with and a single hit is reported.
    // The free way is 1.5 - 0.5 = 1 of the 3 asked for.
    ASSERT_EQ(recorder->hits.size(), 1u);
    EXPECT_NEAR(recorder->hits[0].moveLength, 1.0f, 1e-3f);
    ExpectNear(hero->transform()->position(), Vector3(1, 0, 0));
}

TEST_F(CharacterControllerTest, AFastMoveDoesNotPassThroughAThinWall) {
    CharacterController* hero = Walker("hero", Vector3(0, 0, 0));
    // The wall is 0.05 thick and the move would end at x = 6, clear of it on the far side, so a
    // check of the end position alone would miss it.
    Wall(Vector3(2, 1, 0), Vector3(0.05f, 3, 4));
    Step();
    hero->Move(Vector3(6, 0, 0));
    EXPECT_LT(hero->transform()->position().x, 2.0f);
}

enum class Obstacle { Box, RotatedBox, Sphere, Capsule, OtherController };
struct ObstacleCase {
    const char* name;
    Obstacle obstacle;

    friend void PrintTo(const ObstacleCase& c, std::ostream* os) { *os << c.name; }
};

class CharacterControllerObstacleTest : public CharacterControllerTest,
                                        public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(CharacterControllerObstacleTest, NeverEndsInsideAndReportsTheObstacle) {
    // Off centre, so round obstacles turn the walk aside.
    CharacterController* hero = Walker("hero", Vector3(0, 0, 0.3f));
    auto* recorder = Record(hero->gameObject());
    engine::Collider* obstacle = nullptr;
    switch (GetParam().obstacle) {
        case Obstacle::Box: obstacle = Wall(Vector3(3, 1, 0), Vector3(1, 2, 1)); break;
        case Obstacle::RotatedBox: obstacle = Wall(Vector3(3, 1, 0), Vector3(1, 2, 1), 45); break;
        case Obstacle::Sphere: {
            auto* s = Spawn("pillar", Vector3(3, 0, 0))->AddComponent<engine::SphereCollider>();
            s->center = Vector3(0, 1, 0);
            s->radius = 0.8f;
            obstacle = s;
            break;
        }
        case Obstacle::Capsule: {
            auto* c = Spawn("post", Vector3(3, 0, 0))->AddComponent<engine::CapsuleCollider>();
            c->center = Vector3(0, 1, 0);
            c->height = 3;
            obstacle = c;
            break;
        }
        case Obstacle::OtherController: obstacle = Walker("other", Vector3(3, 0, 0)); break;
    }
    Step();
    // Forty moves of 0.15 add up to 6, enough to carry the walker beyond x = 3 if nothing were
    // there. The depth is checked after each move because a brief overlap could be gone by the
    // end.
    for (int i = 0; i < 40; ++i) {
        hero->Move(Vector3(0.15f, 0, 0));
        EXPECT_LT(Depth(hero, obstacle), 1e-3f) << "move " << i;
    }
    ASSERT_FALSE(recorder->hits.empty());
    EXPECT_EQ(recorder->hits.front().collider, obstacle);
    EXPECT_LT(recorder->hits.front().normal.x, 0.0f) << "the normal points back at the controller";
    EXPECT_GT(hero->transform()->position().x, 1.0f) << "it got up to the obstacle";
}

INSTANTIATE_TEST_SUITE_P(Shapes, CharacterControllerObstacleTest,
                         ::testing::Values(ObstacleCase{"Box", Obstacle::Box},
                                           ObstacleCase{"RotatedBox", Obstacle::RotatedBox},
                                           ObstacleCase{"Sphere", Obstacle::Sphere},
                                           ObstacleCase{"Capsule", Obstacle::Capsule},
                                           ObstacleCase{"OtherController", Obstacle::OtherController}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterControllerTest, TriggersAndDisabledCollidersDoNotBlock) {
    CharacterController* hero = Walker("hero", Vector3(0, 0, 0));
    auto* recorder = Record(hero->gameObject());
    // Each wall is out of play for a different reason: a trigger, a disabled component, an
    // inactive object. All three lie on the way to x = 8, so the end position shows that none of
    // them held the walker back.
    Wall(Vector3(2, 1, 0), Vector3(1, 3, 4))->isTrigger = true;
    Wall(Vector3(4, 1, 0), Vector3(1, 3, 4))->set_enabled(false);
    Wall(Vector3(6, 1, 0), Vector3(1, 3, 4))->gameObject()->SetActive(false);
    Step();
    hero->Move(Vector3(8, 0, 0));
    ExpectNear(hero->transform()->position(), Vector3(8, 0, 0));
    EXPECT_TRUE(recorder->hits.empty());
}

TEST_F(CharacterControllerTest, TheGroundPlaneIsAFloorAndHeightIsKeptOtherwise) {
    CharacterController* hero = Walker("hero", Vector3(0, 0, 0));
    // The rows run on one controller, each starting where the one before ended: 0 - 1 is held at
    // 0, then come 0.5, still 0.5 and 0.3, and 0.3 - 1 is held at 0 again. The third row shows
    // that a walker in the air stays there.
    struct Row {
        float dy;
        float y;
        bool grounded;
    };
    for (const Row& row : {Row{-1.0f, 0.0f, true}, Row{0.5f, 0.5f, false}, Row{0.0f, 0.5f, false},
                           Row{-0.2f, 0.3f, false}, Row{-1.0f, 0.0f, true}}) {
        CollisionFlags flags = hero->Move(Vector3(0.1f, row.dy, 0));
        EXPECT_NEAR(hero->transform()->position().y, row.y, 1e-5f) << "dy " << row.dy;
        EXPECT_EQ(hero->isGrounded(), row.grounded) << "dy " << row.dy;
        EXPECT_EQ(flags, row.grounded ? CollisionFlags::Below : CollisionFlags::None);
    }
}

TEST_F(CharacterControllerTest, TheSlopeLimitDecidesWhetherALowObstacleStopsTheWalk) {
    // A ball on the ground first meets the capsule's lower cap about 51 degrees from the vertical.
    struct Row {
        float slopeLimit;
        bool passes;
    };
    // The cap's centre is 0.5 above the ball's centre and they touch when 0.5 + 0.3 = 0.8 apart,
    // so the angle is acos(0.5 / 0.8) = 51.3 degrees, which lies between the two limits.
    for (const Row& row : {Row{45, false}, Row{60, true}}) {
        test::World fresh;  // the previous row's objects gone
        engine::Time::set_fixedDeltaTime(test::World::kFrameSeconds);
        CharacterController* hero = Walker("hero", Vector3(0, 0, 0));
        hero->slopeLimit = row.slopeLimit;
        hero->stepOffset = 0;  // the ball is low enough to be a step
        Spawn("ball", Vector3(1.5f, 0, 0))->AddComponent<engine::SphereCollider>()->radius = 0.3f;
        fresh.StepFrames(1);
        // The moves add up to 4. A blocked walker stays near x = 1.5 - sqrt(0.64 - 0.25) = 0.88,
        // far from the 3 that counts as passing.
        for (int i = 0; i < 80; ++i) hero->Move(Vector3(0.05f, 0, 0));  // a walk's small moves
        EXPECT_EQ(hero->transform()->position().x > 3.0f, row.passes) << "slope limit " << row.slopeLimit;
    }
}

TEST_F(CharacterControllerTest, AStepNoHigherThanTheStepOffsetIsClimbedAndAHigherOneStops) {
    struct Row {
        float height;
        float stepOffset;
        bool climbs;
    };
    // The limit is inclusive: 0.3 is climbed with an offset of 0.3 and 0.35 is not. The last three
    // rows share one height, so only the offset decides.
    for (const Row& row : {Row{0.2f, 0.3f, true}, Row{0.3f, 0.3f, true}, Row{0.35f, 0.3f, false},
                           Row{0.5f, 0.3f, false}, Row{0.5f, 0.6f, true}, Row{0.5f, 0.0f, false}}) {
        test::World fresh;
        engine::Time::set_fixedDeltaTime(test::World::kFrameSeconds);
        CharacterController* hero = Walker("hero", Vector3(0, 0, 0));
        hero->stepOffset = row.stepOffset;
        Wall(Vector3(3, row.height / 2, 0), Vector3(2, row.height, 4));  // from x = 2 to 4
        fresh.StepFrames(1);
        for (int i = 0; i < 20; ++i) hero->Move(Vector3(0.15f, 0, 0));  // on to x = 3, over the step
        hero->Move(Vector3(0, -0.1f, 0));  // settling: it stands on what it reached
        const Vector3 at = hero->transform()->position();
        EXPECT_TRUE(hero->isGrounded()) << "height " << row.height;
        if (row.climbs) {
            EXPECT_NEAR(at.x, 3.0f, 1e-3f) << "height " << row.height;
            EXPECT_NEAR(at.y, row.height, 1e-3f) << "on top, height " << row.height;
        } else {
            // The lower cap is round and reaches a little over a low edge: at height 0.35 it
            // touches with the centre at x = 2 - sqrt(0.25 - 0.0225) = 1.52, not 1.5. Hence the
            // bound of 1.6.
            EXPECT_LT(at.x, 1.6f) << "stopped at the face, height " << row.height;
            EXPECT_NEAR(at.y, 0.0f, 1e-5f);
        }
    }
}

TEST_F(CharacterControllerTest, GoingDownItLandsOnTheTopItMeetsAndThenOnTheGround) {
    CharacterController* hero = Walker("hero", Vector3(0, 3, 0));
    Wall(Vector3(0, 0.5f, 0), Vector3(2, 1, 2));
    Step();
    EXPECT_EQ(hero->Move(Vector3(0, -5, 0)), CollisionFlags::Below);
    EXPECT_NEAR(hero->transform()->position().y, 1.0f, 1e-3f);
    hero->Move(Vector3(2, 0, 0));  // off the edge: nothing falls by itself
    EXPECT_NEAR(hero->transform()->position().y, 1.0f, 1e-3f);
    EXPECT_FALSE(hero->isGrounded());
    hero->Move(Vector3(0, -5, 0));
    EXPECT_NEAR(hero->transform()->position().y, 0.0f, 1e-5f);
    EXPECT_TRUE(hero->isGrounded());
}

TEST_F(CharacterControllerTest, VelocityIsTheLastMoveOverTheFrameTime) {
    CharacterController* hero = Walker("hero", Vector3(0, 0, 0));
    Step();
    // The expected velocity implies a frame of 1/30 s: 0.1 * 30 = 3 and -0.2 * 30 = -6.
    hero->Move(Vector3(0.1f, 0, -0.2f));
    ExpectNear(hero->velocity(), Vector3(3, 0, -6));
}

TEST_F(CharacterControllerTest, ADisabledControllerDoesNotMove) {
    CharacterController* hero = Walker("hero", Vector3(0, 0, 0));
    hero->set_enabled(false);
    EXPECT_EQ(hero->Move(Vector3(1, 0, 0)), CollisionFlags::None);
    ExpectNear(hero->transform()->position(), Vector3(0, 0, 0));
}

TEST_F(CharacterControllerTest, AHitCallbackMayMoveTheControllerItRanInto) {
    CharacterController* hero = Walker("hero", Vector3(0, 0, 0));
    auto* shover = hero->gameObject()->AddComponent<Shover>();
    CharacterController* monster = Walker("monster", Vector3(1.2f, 0, 0));
    Step();
    // The gap between the two is 1.2 - 0.5 - 0.5 = 0.2. The hero ends there even though the shove
    // then clears the way, so the remaining 0.3 is dropped. The monster goes from 1.2 to 2.2.
    hero->Move(Vector3(0.5f, 0, 0));
    ExpectNear(hero->transform()->position(), Vector3(0.2f, 0, 0));
    // Callbacks come once the move is done.
    ExpectNear(shover->positionAtHit, Vector3(0.2f, 0, 0));
    ExpectNear(monster->transform()->position(), Vector3(2.2f, 0, 0));
}

// Turns its object off at the first hit, as a pooled minion does when it dies.
class Vanisher : public engine::Behaviour {
public:
    void OnControllerColliderHit(const engine::ControllerColliderHit&) override { gameObject()->SetActive(false); }
};

TEST_F(CharacterControllerTest, HitsStopReachingAnObjectThatACallbackDeactivated) {
    CharacterController* minion = Walker("minion", Vector3(0, 0, 0));
    // Added before the recorder, so it gets the first hit first. The recorder, on the same object,
    // must then hear of neither that hit nor a later one.
    minion->gameObject()->AddComponent<Vanisher>();
    auto* recorder = Record(minion->gameObject());
    Wall(Vector3(0.9f, 1, 0), Vector3(1, 3, 1));
    Wall(Vector3(-0.9f, 1, 0), Vector3(1, 3, 1));
    Step();
    // The faces are at x = -0.4 and 0.4 and the radius is 0.5, so the walker overlaps both walls
    // by 0.1 and either can give a hit.
    minion->Move(Vector3(0, 0, 0.1f));  // squeezed between both walls
    EXPECT_TRUE(recorder->hits.empty());
}

TEST_F(CharacterControllerTest, TheControllerIsABodyForTriggers) {
    CharacterController* hero = Walker("hero", Vector3(-3, 0, 0));
    Record(hero->gameObject());
    Zone("pad", Vector3(0, 0.5f, 0));
    Step();
    log.clear();
    hero->Move(Vector3(3, 0, 0));
    EXPECT_EQ(StepLog(), (physics_test::Log{"hero:Enter:pad", "pad:Enter:hero"}));
}

// A character standing still (or pressed into a wall) makes the same move from the same pose frame
// after frame; its later moves must end bit for bit as a first move from that pose in a new world
// would, and must see any change to what it stands among.
class StillMoveTest : public CharacterControllerTest {
protected:
    struct Box {
        std::string name;
        Vector3 position, size;
        float yaw;
    };
    struct Layout {
        std::vector<Box> boxes;
        bool hasNeighbour = false;
        Vector3 neighbour;
        // These two must equal a new controller's own defaults: the played world sets them only
        // through a change, while the fresh world copies them onto its walker.
        float stepOffset = 0.3f;
        float slopeLimit = 45.0f;
    };
    // A new entry needs a branch in both Apply, which makes the change in a running world, and
    // Changed, which describes the world it leads to. The two must agree to the last bit.
    enum class Change { None, NudgeBoxes, HigherStepOffset, SteeperGround, DisableFirstBox, ReplaceFirstBox };

    // Everything a move tells, floats written exactly.
    static std::string Hex(Vector3 v) {
        // %a prints the exact value in hexadecimal, so a difference in the last bit shows, and so
        // does -0 against 0. A finite float takes at most 16 characters this way, so three of them
        // fit.
        char text[96];
        std::snprintf(text, sizeof text, "(%a %a %a)", v.x, v.y, v.z);
        return text;
    }
    // The hits are taken by reference and read only in the body. Callers pass hero->Move(motion)
    // as the argument before, and arguments are evaluated in no fixed order, so a copy made at the
    // call could miss that move's hits.
    static std::string Outcome(CharacterController* hero, CollisionFlags returned, const std::vector<engine::ControllerColliderHit>& hits) {
        std::string out = Hex(hero->transform()->position()) + " flags " + std::to_string(static_cast<int>(returned)) +
                          "/" + std::to_string(static_cast<int>(hero->collisionFlags())) + " v " + Hex(hero->velocity());
        for (const engine::ControllerColliderHit& h : hits) {
            char length[32];
            std::snprintf(length, sizeof length, "%a", h.moveLength);
            out += "\n  " + h.gameObject->name() + " at " + Hex(h.point) + " n " + Hex(h.normal) + " dir " + Hex(h.moveDirection) + " len " + length;
        }
        return out;
    }

    static Layout RandomLayout(std::mt19937& random) {
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        Layout layout;
        // The platform's centre is at half its height, so its top is at the value drawn here, 0.1
        // to 0.9. The step, the neighbour and the walker's start are all placed by that top.
        const float platform = 0.1f + 0.8f * unit(random);
        layout.boxes.push_back({"platform", Vector3(0, platform / 2, 0), Vector3(3, platform, 3), 0});
        layout.boxes.push_back({"wall", Vector3(1.4f + 0.3f * unit(random), 1.5f, 0), Vector3(0.6f, 3, 3),
                                60.0f * unit(random) - 30.0f});
        // The step is 0.05 to 0.5 high, so some are above the usual offset of 0.3 and come within
        // it only when HigherStepOffset raises it to 0.55.
        const float step = 0.05f + 0.45f * unit(random);
        layout.boxes.push_back({"step", Vector3(-1.2f, platform + step / 2, 2 * unit(random) - 1),
                                Vector3(0.8f, step, 0.8f), 90.0f * unit(random)});
        layout.hasNeighbour = unit(random) < 0.5f;
        layout.neighbour = Vector3(3 * unit(random) - 1.5f, platform, 3 * unit(random) - 1.5f);
        return layout;
    }

    // The neighbour first: a replaced box then comes last among the blockers in both worlds.
    std::vector<engine::BoxCollider*> Build(const Layout& layout) {
        if (layout.hasNeighbour) Walker("neighbour", layout.neighbour);
        std::vector<engine::BoxCollider*> boxes;
        for (const Box& b : layout.boxes) {
            engine::BoxCollider* box = Wall(b.position, b.size, b.yaw);
            // Wall gives every object the same name; a name of its own lets Outcome tell which box
            // was hit.
            box->gameObject()->set_name(b.name);
            boxes.push_back(box);
        }
        return boxes;
    }

    static Layout Changed(Layout layout, Change change) {
        switch (change) {
            case Change::None: break;
            case Change::NudgeBoxes:
                for (Box& b : layout.boxes) b.position += Vector3(0.002f, 0.001f, 0);
                break;
            case Change::HigherStepOffset: layout.stepOffset += 0.25f; break;
            case Change::SteeperGround: layout.slopeLimit = 20.0f; break;
            case Change::DisableFirstBox: layout.boxes.erase(layout.boxes.begin()); break;
            case Change::ReplaceFirstBox:
                // The copy goes to the end of the list, because in the played world the
                // replacement is created after the other boxes.
                layout.boxes.push_back(layout.boxes.front());
                layout.boxes.erase(layout.boxes.begin());
                break;
        }
        return layout;
    }
    void Apply(Change change, const Layout& layout, std::vector<engine::BoxCollider*>& boxes, CharacterController* hero) {
        switch (change) {
            case Change::None: break;
            case Change::NudgeBoxes:
                for (engine::BoxCollider* box : boxes)
                    box->transform()->set_position(box->transform()->position() + Vector3(0.002f, 0.001f, 0));
                break;
            case Change::HigherStepOffset: hero->stepOffset += 0.25f; break;
            case Change::SteeperGround: hero->slopeLimit = 20.0f; break;
            case Change::DisableFirstBox: boxes.front()->set_enabled(false); break;
            case Change::ReplaceFirstBox: {
                // The list is not updated, so its first entry must not be used after this.
                engine::Destroy(boxes.front()->gameObject());
                Step();  // gone before its twin comes
                const Box& b = layout.boxes.front();
                Wall(b.position, b.size, b.yaw)->gameObject()->set_name(b.name);
                break;
            }
        }
    }
};

TEST_F(StillMoveTest, RepeatedMovesEndAsAFirstMoveFromThePoseAmongWhatIsThereNow) {
    const Vector3 motions[] = {Vector3(0, 0, 0), Vector3(0, -0.05f, 0), Vector3(0.03f, 0, 0),
                               Vector3(-0.02f, -0.01f, 0.01f), Vector3(1e-6f, 0, 0)};
    const Change changes[] = {Change::None,          Change::NudgeBoxes,      Change::HigherStepOffset,
                              Change::SteeperGround, Change::DisableFirstBox, Change::ReplaceFirstBox};
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int cases = 0, standing = 0, touching = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 random(seed);
        const Layout layout = RandomLayout(random);
        const float sunk[] = {0.0f, 1e-5f, 0.005f};
        const Vector3 start(2 * unit(random) - 1, layout.boxes.front().size.y - sunk[random() % 3], 2 * unit(random) - 1);
        for (const Vector3& motion : motions)
            for (Change change : changes) {
                const std::string what = "seed " + std::to_string(seed) + " motion " + Hex(motion) + " change " +
                                         std::to_string(static_cast<int>(change));
                Vector3 pose;
                std::string repeated;
                {
                    test::World played;
                    engine::Time::set_fixedDeltaTime(test::World::kFrameSeconds);
                    std::vector<engine::BoxCollider*> boxes = Build(layout);
                    CharacterController* hero = Walker("hero", start);
                    auto* recorder = Record(hero->gameObject());
                    played.StepFrames(1);
                    // Three moves let the walker come to rest. The fourth, compared exactly, tells
                    // whether this case repeats from an unchanged pose.
                    for (int i = 0; i < 3; ++i) hero->Move(motion);
                    pose = hero->transform()->position();
                    hero->Move(motion);
                    if (hero->transform()->position().x == pose.x && hero->transform()->position().y == pose.y &&
                        hero->transform()->position().z == pose.z) {
                        ++standing;
                        if (!recorder->hits.empty()) ++touching;
                    }
                    Apply(change, layout, boxes, hero);
                    played.StepFrames(1);
                    // Read again after the change and the step, since this is where the fresh
                    // walker must start. Earlier hits are dropped so that only the compared move
                    // is reported.
                    pose = hero->transform()->position();
                    recorder->hits.clear();
                    repeated = Outcome(hero, hero->Move(motion), recorder->hits);
                }
                std::string first;
                {
                    test::World fresh;
                    engine::Time::set_fixedDeltaTime(test::World::kFrameSeconds);
                    // The fresh world gets the changed layout from the start, so its walker makes
                    // a first move with nothing remembered from before.
                    const Layout now = Changed(layout, change);
                    Build(now);
                    CharacterController* hero = Walker("hero", pose);
                    hero->stepOffset = now.stepOffset;
                    hero->slopeLimit = now.slopeLimit;
                    auto* recorder = Record(hero->gameObject());
                    fresh.StepFrames(1);
                    first = Outcome(hero, hero->Move(motion), recorder->hits);
                }
                EXPECT_EQ(repeated, first) << what;
                ++cases;
            }
    }
    // The cases must reach moves that end where they began, against colliders they touch.
    EXPECT_GT(standing, cases / 4) << touching;
    // There are 12 * 5 * 6 = 360 cases, so more than 90 must stand still, and more than 72 must
    // stand still and also have had a hit by then.
    EXPECT_GT(touching, cases / 5) << standing;
}

}  // namespace
