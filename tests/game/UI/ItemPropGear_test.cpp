/*
 * Checks that gear qualities map to frame tiers, with higher qualities sharing one, such as 6 and
 * 9 in tier 4.
 */
#include "UI/ItemPropGear.h"

#include <gtest/gtest.h>

namespace {

TEST(ItemPropGear, FrameTierGroupsTheHigherQualities) {
    struct Case {
        int quality;
        int tier;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {5, 3}, {6, 4}, {9, 4}, {10, 5}, {14, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality);
        EXPECT_EQ(ItemPropGear::FrameTier(c.quality), c.tier);
    }
}

}  // namespace
