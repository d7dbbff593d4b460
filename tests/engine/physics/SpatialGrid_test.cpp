#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "engine/physics/SpatialGrid.h"

using engine::Bounds;
using engine::SpatialGrid;
using engine::Vector3;

namespace {

// Random boxes moved, removed and put back; every query must visit each box it touches exactly
// once and never a removed one.
TEST(PhysicsGridTest, QueriesVisitEveryTouchedIdOnceAfterAnyHistory) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> where(-40, 40);
    std::uniform_real_distribution<float> extent(0.05f, 3);
    auto randomBounds = [&](float maxExtent) {
        float e = std::min(extent(rng), maxExtent);
        return Bounds(Vector3(where(rng), where(rng) * 0.1f, where(rng)), Vector3(e, e, e) * 2.0f);
    };
    constexpr int kIds = 300;
    SpatialGrid grid(2.0f);
    std::vector<Bounds> bounds(kIds);
    std::vector<bool> placed(kIds, false);
    for (int round = 0; round < 30; ++round) {
        for (int id = 0; id < kIds; ++id) {
            int action = static_cast<int>(rng() % 10);
            if (action == 0) {
                grid.Remove(id);
                placed[id] = false;
            } else if (action < 6 || !placed[id]) {
                // Now and then a huge one, which the grid keeps aside.
                bounds[id] = rng() % 50 == 0 ? Bounds(Vector3(0, 0, 0), Vector3(200, 1, 200)) : randomBounds(3);
                grid.Place(id, bounds[id]);
                placed[id] = true;
            }
        }
        for (int q = 0; q < 20; ++q) {
            // The first probe of a round spans the whole area, which the grid answers differently.
            Bounds probe = q == 0 ? Bounds(Vector3(0, 0, 0), Vector3(300, 10, 300)) : randomBounds(6);
            std::vector<int> visited;
            grid.Query(probe, [&](int id) { visited.push_back(id); });
            std::set<int> unique(visited.begin(), visited.end());
            ASSERT_EQ(unique.size(), visited.size()) << "an id was visited twice";
            for (int id = 0; id < kIds; ++id) {
                if (placed[id] && bounds[id].Intersects(probe)) {
                    ASSERT_TRUE(unique.count(id)) << "round " << round << " missed id " << id;
                }
                if (!placed[id]) {
                    ASSERT_FALSE(unique.count(id)) << "visited removed id " << id;
                }
            }
        }
    }
}

TEST(PhysicsGridTest, ARayWalkVisitsTheBoxesItCrossesAndStopsAtTheLimit) {
    SpatialGrid grid(2.0f);
    grid.Place(0, Bounds(Vector3(-10, 0, -10), Vector3(1, 1, 1)));  // on the ray, behind the limit
    grid.Place(1, Bounds(Vector3(5, 0, 5), Vector3(1, 1, 1)));      // on the ray, near
    grid.Place(2, Bounds(Vector3(5, 0, -5), Vector3(1, 1, 1)));     // off the ray
    std::vector<int> visited;
    const Vector3 direction = Vector3(-1, 0, -1).normalized();
    grid.QueryRay(Vector3(8, 0, 8), direction, 1000, [&](int id) {
        visited.push_back(id);
        return id == 1 ? 5.0f : 1000.0f;  // as a closest-hit search would after hitting 1
    });
    EXPECT_EQ(visited, (std::vector<int>{1}));
}

// The cells are kept densely over the area in use; what lies too far out for that is still found,
// and so is what stood there and came back.
TEST(PhysicsGridTest, BoundsFarFromTheRestAreFoundByBoxesAndRays) {
    SpatialGrid grid(2.0f);
    grid.Place(0, Bounds(Vector3(0, 0, 0), Vector3(1, 1, 1)));
    grid.Place(1, Bounds(Vector3(100000, 0, -100000), Vector3(1, 1, 1)));
    grid.Place(2, Bounds(Vector3(-300, 0, 0), Vector3(1, 1, 1)));  // the area grows to take it in
    auto finds = [&](const Bounds& probe, int id) {
        bool found = false;
        grid.Query(probe, [&](int visited) { found = found || visited == id; });
        return found;
    };
    EXPECT_TRUE(finds(Bounds(Vector3(100000, 0, -100000), Vector3(2, 2, 2)), 1));
    EXPECT_TRUE(finds(Bounds(Vector3(-300, 0, 0), Vector3(2, 2, 2)), 2));
    grid.Place(1, Bounds(Vector3(1, 0, 1), Vector3(1, 1, 1)));  // back among the others
    EXPECT_TRUE(finds(Bounds(Vector3(0.5f, 0, 0.5f), Vector3(2, 2, 2)), 0));
    EXPECT_TRUE(finds(Bounds(Vector3(0.5f, 0, 0.5f), Vector3(2, 2, 2)), 1));
    std::vector<int> onRay;
    grid.QueryRay(Vector3(-400, 0, 0.1f), Vector3(1, 0, 0), 1000, [&](int id) {
        onRay.push_back(id);
        return 1000.0f;
    });
    EXPECT_EQ(onRay, (std::vector<int>{2, 0, 1})) << "nearest cells first";
}

}  // namespace
