/*
 * Checks a Rect built from position and size: its edges, point and overlap tests, edge setters and
 * equality. Each test gets a fresh fixture rect, so the setters can change it in place without
 * affecting another test. The expected values pin the rect as half-open: a point on a min edge
 * belongs to it, a point on a max edge does not.
 */
#include "engine/core/math/Rect.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class RectTest : public ::testing::Test {
protected:
    Rect rect{1.0f, 2.0f, 3.0f, 4.0f};  // x 1..4, y 2..6
};

TEST_F(RectTest, EdgesAndCenterDeriveFromPositionAndSize) {
    EXPECT_EQ(rect.xMin(), 1.0f);
    EXPECT_EQ(rect.xMax(), 4.0f);
    EXPECT_EQ(rect.yMin(), 2.0f);
    EXPECT_EQ(rect.yMax(), 6.0f);
    EXPECT_EQ(rect.center(), Vector2(2.5f, 4.0f));
    EXPECT_EQ(rect.min(), Vector2(1.0f, 2.0f));
    EXPECT_EQ(rect.max(), Vector2(4.0f, 6.0f));
    // Takes edges rather than sizes: 4 - 1 = 3 wide and 6 - 2 = 4 high give the fixture's rect.
    EXPECT_EQ(Rect::MinMaxRect(1.0f, 2.0f, 4.0f, 6.0f), rect);
}

TEST_F(RectTest, ContainsIncludesTheMinEdgesAndExcludesTheMaxEdges) {
    struct Case {
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {{{1.0f, 2.0f}, true},  {{2.0f, 3.0f}, true},   {{3.999f, 5.999f}, true},
                          {{4.0f, 3.0f}, false}, {{2.0f, 6.0f}, false},  {{0.999f, 3.0f}, false},
                          {{2.0f, 1.999f}, false}, {{10.0f, 10.0f}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(rect.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
    }
}

TEST_F(RectTest, OverlapsNeedsSharedAreaNotJustAnEdge) {
    struct Case {
        Rect other;
        bool overlaps;
    };
    const Case cases[] = {
        {{3.0f, 5.0f, 2.0f, 2.0f}, true},     // a corner
        {{2.0f, 3.0f, 1.0f, 1.0f}, true},     // inside
        {{0.0f, 0.0f, 10.0f, 10.0f}, true},   // around
        {{4.0f, 2.0f, 1.0f, 4.0f}, false},    // touches the right edge
        {{1.0f, -1.0f, 3.0f, 3.0f}, false},   // touches the bottom edge
        {{5.0f, 7.0f, 1.0f, 1.0f}, false},    // apart
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.other.x << ", " << c.other.y << ", " << c.other.width << ", "
                                        << c.other.height);
        EXPECT_EQ(rect.Overlaps(c.other), c.overlaps);
        // The answer must not depend on which of the two rects is asked.
        EXPECT_EQ(c.other.Overlaps(rect), c.overlaps);
    }
}

TEST_F(RectTest, SettingAMinEdgeKeepsTheMaxEdge) {
    // The max edges stay at 4 and 6, so the width grows to 4 - 0 = 4 and the height shrinks to 6 -
    // 5 = 1.
    rect.SetXMin(0.0f);
    rect.SetYMin(5.0f);
    EXPECT_EQ(rect, Rect(0.0f, 5.0f, 4.0f, 1.0f));
}

TEST_F(RectTest, SettingAMaxEdgeKeepsTheMinEdge) {
    rect.SetXMax(10.0f);
    rect.SetYMax(3.0f);
    EXPECT_EQ(rect, Rect(1.0f, 2.0f, 9.0f, 1.0f));
}

TEST_F(RectTest, EqualityIsExact) {
    EXPECT_EQ(rect, Rect(1.0f, 2.0f, 3.0f, 4.0f));
    // Only two float steps above 4, a difference that a tolerance like Vector2's 1e-5 would hide.
    EXPECT_NE(rect, Rect(1.0f, 2.0f, 3.0f, 4.000001f));
}

}  // namespace
}  // namespace engine
