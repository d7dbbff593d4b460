/*
 * Changes transforms in a small hierarchy and checks that cached world poses and version counters
 * follow. Expected poses are composed afresh from local values up the parent chain, then compared
 * with what the transforms return. The fixture reads every pose once, because a version rises only
 * when a pose that has been read goes stale. Tests therefore note a version, make a change,
 * compare the version and only then read again. Local changes, reparenting, sibling order and
 * destruction are covered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Transform.h"
#include "support/World.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// The world pose composed from the local values alone, in the order the transform composes it:
// a cached pose must match it to the last bit.
struct Reference {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// Walks up to the root and composes on the way back down, using local getters only, so no cached
// world value can leak into the expectation. Scale is a componentwise product that ignores
// rotation. For middle in the fixture, with root's scale at 1, the offset (0, 1, 4) turned by 30
// degrees becomes about (2, 1, 3.46), which puts it at about (3, 3, 6.46).
Reference ComposeFromLocals(const Transform* t) {
    if (!t->parent()) return {t->localPosition(), t->localRotation(), t->localScale()};
    Reference p = ComposeFromLocals(t->parent());
    return {p.position + p.rotation * Vector3::Scale(p.scale, t->localPosition()), p.rotation * t->localRotation(),
            Vector3::Scale(p.scale, t->localScale())};
}

// Compares exactly, with no tolerance. Zero and negative zero still count as equal here, so a test
// that cares about the sign has to check it by itself.
void ExpectSame(const Vector3& a, const Vector3& b) {
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
}

// The expectation is built before the world getters are called, and those calls also bring the
// cache up to date. After this, the next change to t or an ancestor raises t's version again.
void ExpectCurrent(const Transform* t) {
    SCOPED_TRACE(t->gameObject()->name());
    Reference expected = ComposeFromLocals(t);
    ExpectSame(t->position(), expected.position);
    ExpectSame(t->lossyScale(), expected.scale);
    Quaternion q = t->rotation();
    EXPECT_EQ(q.x, expected.rotation.x);
    EXPECT_EQ(q.y, expected.rotation.y);
    EXPECT_EQ(q.z, expected.rotation.z);
    EXPECT_EQ(q.w, expected.rotation.w);
}

// For poses kept across a change of parent: the new local values come from an inverse, so rounding
// rules out an exact match.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// root > middle > leaf, and a second root to move things under; every pose read once, so each
// is cached before the change under test.
class TransformCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene is left empty; the objects are created afterwards, straight into the built
        // world.
        world.Build([](engine::Scene&) {});
        root = GameObject::Create("root")->transform();
        middle = GameObject::Create("middle", root->gameObject())->transform();
        leaf = GameObject::Create("leaf", middle->gameObject())->transform();
        other = GameObject::Create("other")->transform();
        root->set_localPosition(Vector3(1, 2, 3));
        root->set_localRotation(Quaternion::Euler(0, 30, 0));
        middle->set_localPosition(Vector3(0, 1, 4));
        middle->set_localScale(Vector3(2, 2, 2));
        leaf->set_localPosition(Vector3(1, 0, 0));
        leaf->set_localRotation(Quaternion::Euler(10, 0, 20));
        other->set_localPosition(Vector3(-5, 0, 2));
        other->set_localRotation(Quaternion::Euler(0, -70, 0));
        other->set_localScale(Vector3(0.5f, 1, 3));
        ReadAll();
    }

    void ReadAll() {
        // Parents come before their children, so each child is read with its parent already
        // current. A test that wants the whole stale chain resolved from below has to read leaf
        // before calling this.
        for (Transform* t : {root, middle, leaf, other}) ExpectCurrent(t);
    }

    test::World world;
    Transform* root = nullptr;
    Transform* middle = nullptr;
    Transform* leaf = nullptr;
    Transform* other = nullptr;
};

TEST_F(TransformCacheTest, ALocalChangeReachesTheWholeSubtreeAndOnlyIt) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas capture nothing and get the
        // transform as their argument.
        void (*change)(Transform*);
    };
    const Case cases[] = {
        {"position", [](Transform* t) { t->set_localPosition(t->localPosition() + Vector3(0.5f, -1, 2)); }},
        {"rotation", [](Transform* t) { t->Rotate(Vector3(0, 45, 0)); }},
        {"scale", [](Transform* t) { t->set_localScale(Vector3(3, 1, 0.25f)); }},
        {"world position", [](Transform* t) { t->set_position(Vector3(7, 0, -2)); }},
        {"world rotation", [](Transform* t) { t->set_rotation(Quaternion::Euler(0, 0, 90)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew in each round, because the changes to root add up and the versions keep
        // rising from case to case.
        const std::uint32_t middleBefore = middle->worldVersion();
        const std::uint32_t leafBefore = leaf->worldVersion();
        const std::uint32_t otherBefore = other->worldVersion();
        c.change(root);
        EXPECT_GT(middle->worldVersion(), middleBefore);
        EXPECT_GT(leaf->worldVersion(), leafBefore);
        // other is a root of its own, so nothing done to root may mark it as changed.
        EXPECT_EQ(other->worldVersion(), otherBefore);
        // The leaf first: its parent's pose is composed on the way.
        ExpectCurrent(leaf);
        // Needed for the next round too: a pose left unread would stay stale, and the next change
        // would not raise its version.
        ReadAll();
    }
}

TEST_F(TransformCacheTest, ReadingLeavesTheVersionAndRepeatedChangesWhileStaleRaiseItOnce) {
    const std::uint32_t before = leaf->worldVersion();
    ReadAll();
    EXPECT_EQ(leaf->worldVersion(), before);
    // Three changes at three levels all make leaf stale, but nobody reads it in between. The first
    // one raises its version and the others find it stale already, hence before + 1.
    root->set_localPosition(Vector3(9, 9, 9));
    middle->set_localPosition(Vector3(4, 4, 4));
    leaf->set_localScale(Vector3(5, 5, 5));
    EXPECT_EQ(leaf->worldVersion(), before + 1);
    ExpectCurrent(leaf);
    // Read again, the next change counts again.
    middle->set_localRotation(Quaternion::Euler(0, 0, 15));
    EXPECT_EQ(leaf->worldVersion(), before + 2);
    ExpectCurrent(leaf);
}

TEST_F(TransformCacheTest, SettingALocalValueExactlyAsItIsIsNoChangeButASignedZeroIs) {
    struct Case {
        const char* what;
        void (*set)(Transform*);
    };
    const Case same[] = {
        {"position", [](Transform* t) { t->set_localPosition(t->localPosition()); }},
        {"rotation", [](Transform* t) { t->set_localRotation(t->localRotation()); }},
        {"scale", [](Transform* t) { t->set_localScale(t->localScale()); }},
        // Under a rotated parent the inverse would round the local value.
        {"world position", [](Transform* t) { t->set_position(t->position()); }},
        {"world rotation", [](Transform* t) { t->set_rotation(t->rotation()); }},
    };
    for (const Case& c : same) {
        SCOPED_TRACE(c.what);
        // The setters act on middle but the version is read from leaf, so a needless invalidation
        // of the subtree would be caught as well.
        const std::uint32_t before = leaf->worldVersion();
        const Vector3 localBefore = middle->localPosition();
        const Quaternion rotationBefore = middle->localRotation();
        c.set(middle);
        EXPECT_EQ(leaf->worldVersion(), before);
        const Vector3 localAfter = middle->localPosition();
        const Quaternion rotationAfter = middle->localRotation();
        // Compares bytes, since a value comparison would let a changed sign of zero pass.
        EXPECT_EQ(std::memcmp(&localBefore, &localAfter, sizeof(Vector3)), 0);
        EXPECT_EQ(std::memcmp(&rotationBefore, &rotationAfter, sizeof(Quaternion)), 0);
    }
    // -0 equals 0 but is another value: angles read from it may differ, so it counts as a change.
    middle->set_localPosition(Vector3(0, 1, 4));
    // The call above set the value middle already had, so this version is the one before the
    // change of sign.
    const std::uint32_t before = leaf->worldVersion();
    middle->set_localPosition(Vector3(-0.0f, 1, 4));
    EXPECT_EQ(leaf->worldVersion(), before + 1);
    // The sign has to be asked for directly, as -0 == 0 is true.
    EXPECT_TRUE(std::signbit(middle->localPosition().x));
    ExpectCurrent(leaf);
}

TEST_F(TransformCacheTest, SetParentKeepingTheWorldPoseKeepsItForTheSubtree) {
    const Vector3 middleAt = middle->position();
    const Vector3 leafAt = leaf->position();
    const Vector3 leafScale = leaf->lossyScale();
    const std::uint32_t leafBefore = leaf->worldVersion();
    // other has scale (0.5, 1, 3) and middle's world scale is 2 on each axis, so middle's local
    // scale has to become about (4, 2, 0.67) for leaf to keep its size.
    middle->SetParent(other, true);
    EXPECT_GT(leaf->worldVersion(), leafBefore);
    ExpectNear(middle->position(), middleAt);
    ExpectNear(leaf->position(), leafAt);
    ExpectNear(leaf->lossyScale(), leafScale);
    ReadAll();
    // The old parent no longer moves it; the new one does.
    root->set_localPosition(Vector3(100, 0, 0));
    // Were middle still linked to root, leaf would have moved about 99 units along x.
    ExpectNear(leaf->position(), leafAt);
    other->set_localPosition(Vector3(-5, 10, 2));
    ExpectCurrent(leaf);
    // Moving a parent shifts its children by the same amount whatever its rotation and scale, so
    // 10 up for other is 10 up for leaf.
    EXPECT_NEAR(leaf->position().y, leafAt.y + 10, 1e-4f);
}

TEST_F(TransformCacheTest, SetParentKeepingTheLocalPoseMovesTheSubtree) {
    const Vector3 middleLocal = middle->localPosition();
    const Vector3 leafAt = leaf->position();
    middle->SetParent(other, false);
    EXPECT_EQ(middle->localPosition(), middleLocal);
    ExpectCurrent(leaf);
    // Guards against a test that proves nothing: the new parent stands elsewhere, so leaf must
    // really have moved.
    EXPECT_GT((leaf->position() - leafAt).magnitude(), 1.0f);
    // Back to a root: the local pose is the world pose.
    middle->SetParent(nullptr, false);
    // An exact match is fair, as a transform without a parent returns its local values with no
    // arithmetic.
    ExpectSame(middle->position(), middleLocal);
    ReadAll();
}

TEST_F(TransformCacheTest, ReorderingSiblingsLeavesPosesAsTheyWere) {
    Transform* sibling = GameObject::Create("sibling", root->gameObject())->transform();
    // Reads the new sibling once, so that it too has a cached pose that the later rotation must
    // make stale.
    ExpectCurrent(sibling);
    const std::uint32_t middleBefore = middle->worldVersion();
    const std::uint32_t leafBefore = leaf->worldVersion();
    middle->gameObject()->SetAsLastSibling();
    // Reorders the roots as well, so both kinds of sibling list are covered.
    other->gameObject()->SetAsFirstSibling();
    EXPECT_EQ(middle->worldVersion(), middleBefore);
    EXPECT_EQ(leaf->worldVersion(), leafBefore);
    ReadAll();
    // Both children still follow their parent after the reorder.
    root->set_localRotation(Quaternion::Euler(0, 90, 0));
    ExpectCurrent(sibling);
    ReadAll();
}

TEST_F(TransformCacheTest, DestroyedObjectsLeaveTheRestFollowingTheirParents) {
    Transform* sibling = GameObject::Create("sibling", middle->gameObject())->transform();
    ExpectCurrent(sibling);
    // The leaf leaves before its old branch goes; the sibling goes with the branch.
    leaf->SetParent(root, true);
    engine::Destroy(middle->gameObject());
    world.StepFrames(1);
    // middle and its child are gone after the frame, and leaf, moved out beforehand, is the one
    // child left.
    EXPECT_EQ(root->childCount(), 1);
    ExpectCurrent(leaf);
    root->set_localPosition(Vector3(0, -3, 0));
    ExpectCurrent(leaf);
    // A child destroyed under the leaf does not disturb it.
    GameObject::Create("spark", leaf->gameObject());
    // leaf had no children before, so child 0 is the spark.
    engine::Destroy(leaf->GetChild(0)->gameObject());
    world.StepFrames(1);
    // The change comes after the destruction, so it has to travel through child lists that have
    // just lost an entry.
    root->Rotate(Vector3(0, 0, 30), true);
    ExpectCurrent(leaf);
}

}  // namespace
