/*
 * Checks how a rectangle's anchors, pivot, offsets and size turn into a local rectangle and a
 * position under its parent. A table of cases sets the inputs on a child of a 400 x 200 parent and
 * compares the result, and fixture tests then change one thing at a time: the parent's size, the
 * transform, the pivot or the parent itself. Expected numbers come from one rule: the pivot sits
 * at the anchor point plus the anchored position, and the size is the anchored span plus the size
 * delta.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "support/UiTestSupport.h"
#include "support/World.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector2 expectedLocal;  // pivot in the parent's space
    // Relative to the child's own pivot, so x and y are minus the pivot times the size: a centred
    // pivot on 50 x 30 gives -25, -15.
    Rect expectedRect;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure
    // instead of the raw bytes of the struct.
    friend void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }
};

class RectTransformPlacement : public ::testing::TestWithParam<RectCase> {
protected:
    test::World world;
};

// The parent is 400 x 200 with a centred pivot, so its rectangle spans -200..200 by -100..100.
TEST_P(RectTransformPlacement, AnchorsPivotAndSizeGiveRectAndPosition) {
    const RectCase& c = GetParam();
    RectTransform* parent = uitest::AddRect("parent", nullptr, {400, 200});
    RectTransform* child = uitest::AddRect("child", parent->gameObject());
    child->set_anchorMin(c.anchorMin);
    child->set_anchorMax(c.anchorMax);
    child->set_pivot(c.pivot);
    child->set_sizeDelta(c.sizeDelta);
    child->set_anchoredPosition(c.anchoredPosition);

    Vector3 local = child->transform()->localPosition();
    EXPECT_NEAR(local.x, c.expectedLocal.x, 1e-3f);
    EXPECT_NEAR(local.y, c.expectedLocal.y, 1e-3f);
    const Rect& e = c.expectedRect;
    uitest::ExpectRect(child->rect(), e.x, e.y, e.width, e.height);
}

// StretchedWithInsets traced: the anchors span the whole 400 x 200, so a size delta of -40, -60
// leaves 360 x 140, and the pivot lands at the centre plus -10, -10. TopLeftCorner: the anchor is
// the parent's corner at -200, 100, and adding 15, -25 gives -185, 75. The lambda turns each name
// into part of a test name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    RectTransform, RectTransformPlacement,
    ::testing::Values(
        RectCase{"Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 30}, {10, 20}, {-25, -15, 50, 30}},
        RectCase{"StretchedWithInsets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}, {-10, -10},
                 {-180, -70, 360, 140}},
        RectCase{"TopLeftCorner", {0, 1}, {0, 1}, {0, 1}, {15, -25}, {60, 40}, {-185, 75}, {0, -40, 60, 40}},
        RectCase{"BottomRightCorner", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {20, 20}, {195, -95}, {-20, 0, 20, 20}},
        RectCase{"TopStretch", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-20, 50}, {0, 90}, {-190, -50, 380, 50}},
        RectCase{"OffCentrePivotInStretch", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {-200, -100}, {0, 0, 400, 200}}),
    [](const ::testing::TestParamInfo<RectCase>& info) { return std::string(info.param.name); });

// The world comes first: it makes the engine the objects live in.
class RectTransformFixture : public ::testing::Test {
protected:
    test::World world;
    RectTransform* parent = uitest::AddRect("parent", nullptr, {400, 200});
    RectTransform* child = uitest::AddRect("child", parent->gameObject());
};

// The two offsets are stored as one size delta and one anchored position. The delta is max minus
// min: -30 - 10 = -40 and -40 - 20 = -60. With the pivot centred, the position is min plus half
// the delta: 10 - 20 = -10 and 20 - 30 = -10.
TEST_F(RectTransformFixture, OffsetsMoveOneEdgeEachAndReadBack) {
    uitest::Stretch(child);
    child->set_offsetMin(Vector2(10, 20));
    child->set_offsetMax(Vector2(-30, -40));
    uitest::ExpectRect(child->rect(), -180, -70, 360, 140);
    EXPECT_EQ(child->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(child->offsetMax(), Vector2(-30, -40));
    EXPECT_EQ(child->sizeDelta(), Vector2(-40, -60));
    Vector3 local = child->transform()->localPosition();
    EXPECT_NEAR(local.x, -10, 1e-4f);
    EXPECT_NEAR(local.y, -10, 1e-4f);
}

// After the resize the parent spans -300..300 by -150..150. The child's anchor moves to -300, 150,
// so its unchanged offset of 15, -25 puts it at -285, 125. The fill loses 10 on each side of 600 x
// 300, which leaves 580 x 280.
TEST_F(RectTransformFixture, ParentResizeKeepsAnchoredPositionsAndStretchesChildren) {
    child->set_anchorMin(Vector2(0, 1));
    child->set_anchorMax(Vector2(0, 1));
    child->set_pivot(Vector2(0, 1));
    child->set_anchoredPosition(Vector2(15, -25));
    RectTransform* fill = uitest::Stretch(uitest::AddRect("fill", parent->gameObject()));
    fill->set_offsetMin(Vector2(10, 10));
    fill->set_offsetMax(Vector2(-10, -10));
    RectTransform* grandchild = uitest::AddRect("grandchild", fill->gameObject(), {10, 10});
    grandchild->set_anchorMin(Vector2(1, 1));
    grandchild->set_anchorMax(Vector2(1, 1));

    parent->set_sizeDelta(Vector2(600, 300));

    EXPECT_EQ(child->anchoredPosition(), Vector2(15, -25));
    EXPECT_EQ(uitest::WorldXY(child), Vector2(-285, 125));
    uitest::ExpectRect(fill->rect(), -290, -140, 580, 280);
    // Stretching reached the grandchild: it still sits on its parent's top-right corner.
    EXPECT_EQ(uitest::WorldXY(grandchild), Vector2(290, 140));
}

TEST_F(RectTransformFixture, MovingTheTransformMovesTheAnchoredPosition) {
    child->set_anchorMin(Vector2(1, 1));
    child->set_anchorMax(Vector2(1, 1));
    // The anchor is the parent's corner at 200, 100, so a local position of 150, 60 reads back as
    // -50, -40. After the resize below the corner is at 250, 150 and the same offset gives 200,
    // 110.
    child->transform()->set_localPosition(Vector3(150, 60, 5));
    EXPECT_EQ(child->anchoredPosition(), Vector2(-50, -40));

    // The anchored position is what survives a resize of the parent; depth is left alone.
    parent->set_sizeDelta(Vector2(500, 300));
    Vector3 local = child->transform()->localPosition();
    EXPECT_EQ(Vector2(local.x, local.y), Vector2(200, 110));
    EXPECT_FLOAT_EQ(local.z, 5);
}

TEST_F(RectTransformFixture, FreshChildStartsAtItsAnchorsEvenWhenTheParentPivotIsACorner) {
    // The parent now spans 0..400 by 0..200 around its pivot. The new child's anchors are at the
    // middle of that rectangle, so it starts at 200, 100 and not on the parent's pivot.
    parent->set_pivot(Vector2(0, 0));
    RectTransform* fresh = uitest::AddRect("fresh", parent->gameObject(), {20, 20});
    EXPECT_EQ(fresh->anchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(uitest::WorldXY(fresh), Vector2(200, 100));
}

TEST_F(RectTransformFixture, WorldCornersFollowTheParentsPoseAndScale) {
    parent->transform()->set_localPosition(Vector3(100, 50, 0));
    parent->transform()->set_localScale(Vector3(2, 2, 1));
    child->set_sizeDelta(Vector2(40, 20));
    child->set_anchoredPosition(Vector2(10, 0));
    Vector3 corners[4];
    child->GetWorldCorners(corners);
    // Local x runs -10..30 and y -10..10, doubled and moved by the parent.
    EXPECT_EQ(corners[0], Vector3(80, 30, 0));   // bottom-left
    EXPECT_EQ(corners[1], Vector3(80, 70, 0));   // top-left
    EXPECT_EQ(corners[2], Vector3(160, 70, 0));  // top-right
    EXPECT_EQ(corners[3], Vector3(160, 30, 0));  // bottom-right
}

TEST_F(RectTransformFixture, InsetFromAnEdgeAndSizeWithCurrentAnchors) {
    child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 30);
    EXPECT_EQ(child->anchorMin().y, 1);
    EXPECT_EQ(child->anchorMax().y, 1);
    // The parent's top is at 100; going down 10 for the inset and 15 for half of the 30 height
    // reaches the centred pivot. The left edge below works the same way from -200.
    EXPECT_NEAR(uitest::WorldXY(child).y, 100 - 10 - 15, 1e-4f);

    child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 20, 60);
    EXPECT_NEAR(uitest::WorldXY(child).x, -200 + 20 + 30, 1e-4f);

    uitest::Stretch(child);
    // The anchors stay stretched over the parent's 400, so a width of 150 has to be stored as 150
    // - 400 = -250.
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);
    EXPECT_FLOAT_EQ(child->rect().width, 150);
    EXPECT_FLOAT_EQ(child->sizeDelta().x, -250);
}

TEST_F(RectTransformFixture, ReparentingKeepsTheWorldPoseOrTheAnchoredPosition) {
    RectTransform* other = uitest::AddRect("other", nullptr, {200, 200});
    other->transform()->set_localPosition(Vector3(1000, 0, 0));
    child->set_anchorMin(Vector2(0, 0));
    child->set_anchorMax(Vector2(0, 0));
    child->set_anchoredPosition(Vector2(30, 40));
    Vector2 world = uitest::WorldXY(child);

    // With true the world position is kept and the anchored position is worked out again. The
    // child is at -170, -60 and the new parent's bottom-left corner is at 900, -100, so the offset
    // becomes -1070, 40.
    child->gameObject()->SetParent(other->gameObject(), true);
    EXPECT_EQ(uitest::WorldXY(child), world);
    EXPECT_EQ(child->anchoredPosition(), Vector2(world.x - 1000 + 100, world.y + 100));

    // With false the offset from the anchors is kept instead, so the child moves in the world
    // along with its new parent.
    child->gameObject()->SetParent(parent->gameObject(), false);
    EXPECT_EQ(child->anchoredPosition(), Vector2(world.x - 1000 + 100, world.y + 100));
}

}  // namespace
