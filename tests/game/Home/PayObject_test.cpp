/*
 * Throws pooled coins and follows them frame by frame to check the overshoot, the landing, the
 * lift of the curve and the reuse of a returned coin. Throw takes a coin from the one pool in the
 * fixture's world and gives it a target, then Follow steps that world until the coin switches
 * itself off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Home/PayObject.h"
#include "Managers/ObjectPoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "support/World.h"

namespace {

using engine::Vector3;

class PayObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([&](engine::Scene&) { pool = engine::GameObject::Create("Pool")->AddComponent<ObjectPoolManager>(); });
        world.StepFrames(1);
    }

    PayObject* Throw(Vector3 from, Vector3 to) {
        auto* coin = pool->GetObj(coinPrefab, from)->GetComponent<PayObject>();
        coin->endPos = to;
        return coin;
    }

    // The flight until the coin leaves: the farthest it got along x and where it last stood.
    struct Flight {
        float farthestX = -1e9f;
        Vector3 last;
        int frames = 0;
    };
    // The limit of 60 frames makes a coin that never leaves fail the frame count instead of
    // hanging the test. The position is read only while the coin is active, so last is where it
    // stood one frame before it left.
    Flight Follow(PayObject* coin) {
        Flight flight;
        while (coin->gameObject()->activeSelf() && flight.frames < 60) {
            world.StepFrames(1);
            ++flight.frames;
            if (!coin->gameObject()->activeSelf()) break;
            flight.last = coin->transform()->position();
            flight.farthestX = std::max(flight.farthestX, flight.last.x);
        }
        return flight;
    }

    const engine::Prefab coinPrefab{"PenceCoin", [](engine::GameObject& root) { root.AddComponent<PayObject>(); }};
    test::World world;
    ObjectPoolManager* pool = nullptr;
};

TEST_F(PayObjectTest, CoinOvershootsItsTargetThenLandsOnItAndGoesBackToThePool) {
    PayObject* coin = Throw(Vector3(0, 0, 0), Vector3(4, 0, 0));
    const Flight flight = Follow(coin);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_NEAR(flight.frames, 24, 1);  // 0.8 s
    // Half a second out to 1.5 times the way, then back.
    EXPECT_GT(flight.farthestX, 5.5f);
    // The way back covers about 2 units (from 6 to 4) in 0.3 s, on average 0.2 a frame, so the
    // last position seen may be a step short of the target.
    EXPECT_NEAR(flight.last.x, 4.f, 0.3f);
    EXPECT_LT(flight.last.y, 0.6f);
}

TEST_F(PayObjectTest, CoinMidwayIsLiftedByItsCurveHeight) {
    PayObject* coin = Throw(Vector3(0, 0, 0), Vector3(4, 0, 0));
    world.StepFrames(1);
    const Vector3 top = coin->PositionAt(PayObject::kOutSeconds);
    const Vector3 side = coin->crossVec * coin->distance * std::sin(coin->angle * engine::Mathf::Deg2Rad);
    EXPECT_NEAR(top.x, coin->midPos.x + side.x, 1e-4f);
    EXPECT_NEAR(top.z, coin->midPos.z + side.z, 1e-4f);
    EXPECT_NEAR(top.y, coin->distance * std::cos(coin->angle * engine::Mathf::Deg2Rad) * PayObject::kHeightStretch, 1e-4f);
    // The throw runs along x, so the horizontal direction across it is z. The coin may curve to
    // either side, hence the absolute value.
    EXPECT_FLOAT_EQ(std::abs(coin->crossVec.z), 1.f);
}

TEST_F(PayObjectTest, CoinTakenFromThePoolAgainFliesAgain) {
    PayObject* first = Throw(Vector3(0, 0, 0), Vector3(4, 0, 0));
    Follow(first);
    PayObject* again = Throw(Vector3(0, 0, 5), Vector3(-3, 0, 5));
    ASSERT_EQ(again, first);
    const Flight flight = Follow(again);
    EXPECT_NEAR(flight.frames, 24, 1);
    EXPECT_NEAR(flight.last.x, -3.f, 0.3f);
}

}  // namespace
