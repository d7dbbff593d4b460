/*
 * Checks which entries a least-recently-used cache keeps, with capacities small enough to follow
 * by hand. Find and Insert both make an entry the most recent, so the order of calls decides which
 * key is dropped. Shared pointers serve as values where the release itself is tested.
 */
#include "engine/platform/sdl/LruCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::sdl::LruCache;

TEST(LruCache, DropsTheLeastRecentlyUsedWhenFull) {
    LruCache<std::string, int> cache(2);
    cache.Insert("a", 1);
    cache.Insert("b", 2);
    ASSERT_NE(cache.Find("a"), nullptr);  // "b" is now the oldest
    cache.Insert("c", 3);

    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.Find("b"), nullptr);
    ASSERT_NE(cache.Find("a"), nullptr);
    EXPECT_EQ(*cache.Find("a"), 1);
    ASSERT_NE(cache.Find("c"), nullptr);
    EXPECT_EQ(*cache.Find("c"), 3);
}

TEST(LruCache, InsertingAnExistingKeyReplacesItWithoutDroppingAnother) {
    LruCache<std::string, int> cache(2);
    cache.Insert("a", 1);
    cache.Insert("b", 2);
    cache.Insert("a", 10);  // also makes "a" the most recent
    // The cache is full and "b" is now the older entry, so "b" makes way for "c".
    cache.Insert("c", 3);

    EXPECT_EQ(cache.size(), 2u);
    ASSERT_NE(cache.Find("a"), nullptr);
    EXPECT_EQ(*cache.Find("a"), 10);
    EXPECT_EQ(cache.Find("b"), nullptr);
}

// A use count of 1 means only the test's own pointer is left.
TEST(LruCache, DestroysDroppedAndClearedValues) {
    auto alive = std::make_shared<int>(0);
    LruCache<int, std::shared_ptr<int>> cache(1);
    cache.Insert(1, alive);
    cache.Insert(2, std::make_shared<int>(2));
    EXPECT_EQ(alive.use_count(), 1);  // the cache let go of the dropped value

    cache.Insert(3, alive);
    cache.Clear();
    EXPECT_EQ(alive.use_count(), 1);
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.Find(3), nullptr);
}

// A capacity of 0 acts as 1: key 2 pushes out key 1 and stays.
TEST(LruCache, ACapacityBelowOneKeepsOneEntry) {
    LruCache<int, int> cache(0);
    cache.Insert(1, 1);
    cache.Insert(2, 2);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_NE(cache.Find(2), nullptr);
}

}  // namespace
