// A hinged door swings open away from the avatar and shut behind it on its closing side.
#include <gtest/gtest.h>

#include "Home/HingeDoor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "support/World.h"
#include "support/CaseNames.h"

namespace {

using engine::Vector3;

// Holds one door at the origin and an avatar parked well outside its trigger; tests move the
// avatar through with PassAt.
class HingeDoorTest : public ::testing::Test {
protected:
    // closedY is the door's yaw at rest. It is set before HingeDoor is added, so the component
    // finds the door already in its closed pose.
    void Build(int side, float closedY) {
        world.Build([this, side, closedY](engine::Scene&) {
            engine::GameObject* object = engine::GameObject::Create("Door");
            object->transform()->set_localEulerAngles(Vector3(0, closedY, 0));
            auto* box = object->AddComponent<engine::BoxCollider>();
            box->isTrigger = true;
            box->size = Vector3(2, 2, 2);
            door = object->AddComponent<HingeDoor>();
            door->side = side;
            avatar = engine::GameObject::Create("Avatar");
            avatar->set_tag("Player");
            avatar->transform()->set_position(Vector3(20, 0, 0));
            avatar->AddComponent<engine::SphereCollider>()->radius = 0.4f;
            avatar->AddComponent<engine::Rigidbody>()->isKinematic = true;
        });
        // Lets the door settle into its closed stage before a test looks at it.
        world.StepFrames(2);
    }

    // Steps into the door's trigger at (x, z) and out again, a second each.
    void PassAt(float x, float z) {
        // The trigger box reaches 1 unit from the origin along x and z, so the offsets of 0.5 used
        // by the tests lie inside it.
        avatar->transform()->set_position(Vector3(x, 0, z));
        world.Step(1);
        avatar->transform()->set_position(Vector3(20, 0, 0));
        world.Step(1);
    }

    // The same heading can read as 270 or -90, so callers compare it through DeltaAngle rather
    // than directly.
    float Y() const { return door->transform()->localEulerAngles().y; }

    test::World world;
    HingeDoor* door = nullptr;
    engine::GameObject* avatar = nullptr;
};

struct OpenCase {
    const char* name;
    int side;
    float playerZ;
    float openY;

    friend void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }
};

class HingeDoorOpens : public HingeDoorTest, public ::testing::WithParamInterface<OpenCase> {};

// The rest yaw depends on the side: 180 for side 0 and 0 for side 1. Each case ends a quarter turn
// from it, for example 180 to 90 from the front and 180 to 270 from behind.
TEST_P(HingeDoorOpens, AwayFromTheAvatar) {
    Build(GetParam().side, GetParam().side == 0 ? 180.f : 0.f);
    EXPECT_EQ(door->stage, HingeDoor::kClosed);
    PassAt(0, GetParam().playerZ);
    EXPECT_EQ(door->stage, HingeDoor::kOpen);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(Y(), GetParam().openY), 0.f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Doors, HingeDoorOpens,
                         ::testing::Values(OpenCase{"Side0FromTheFront", 0, 0.5f, 90},
                                           OpenCase{"Side0FromBehind", 0, -0.5f, 270},
                                           OpenCase{"Side1FromTheFront", 1, 0.5f, 90},
                                           OpenCase{"Side1FromBehind", 1, -0.5f, -90}),
                         test::PrintedName());

TEST_F(HingeDoorTest, AnOpenDoorClosesOnlyForAnAvatarOnItsClosingSide) {
    Build(0, 180);
    PassAt(0, 0.5f);
    ASSERT_EQ(door->stage, HingeDoor::kOpen);
    PassAt(-0.5f, 0.5f);
    EXPECT_EQ(door->stage, HingeDoor::kOpen) << "side 0 with the avatar at a smaller x stays open";
    PassAt(0.5f, 0.5f);
    EXPECT_EQ(door->stage, HingeDoor::kClosed);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(Y(), 180), 0.f, 0.5f);
}

TEST_F(HingeDoorTest, OnlyThePlayerOpensIt) {
    Build(1, 0);
    // Changes nothing but the tag. The same pass opens a side 1 door in the cases above, so the
    // tag alone must keep it closed.
    avatar->set_tag("Enemy");
    PassAt(0, 0.5f);
    EXPECT_EQ(door->stage, HingeDoor::kClosed);
}

}  // namespace
