// The claim button's ad convention, read again at the press.
#include <gtest/gtest.h>

#include "Managers/HomeManager.h"
#include "UI/ClaimButton.h"
#include "engine/core/GameObject.h"
#include "support/World.h"

namespace {

// A bare scene is enough here: a HomeManager for the ad wallet and the button itself. Payouts land
// in paid, and an ad request is kept in pendingAd instead of being shown, so a test decides
// whether and when the reward arrives.
class ClaimButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([this](engine::Scene&) {
            home = engine::GameObject::Create("HomeManager")->AddComponent<HomeManager>();
            claim = engine::GameObject::Create("Claim")->AddComponent<ClaimButton>();
        });
        claim->onClaim = [this](int multiplier) { paid.push_back(multiplier); };
        ClaimButton::showRewarded = [this](std::function<void()> onReward) { pendingAd = std::move(onReward); };
    }
    // showRewarded is static and outlives the fixture, while the stored lambda captures this, so
    // it must be cleared before the fixture goes away.
    void TearDown() override { ClaimButton::showRewarded = nullptr; }

    test::World world;
    HomeManager* home = nullptr;
    ClaimButton* claim = nullptr;
    std::vector<int> paid;
    std::function<void()> pendingAd;
};

TEST_F(ClaimButtonTest, EachStatePaysAsTheConventionSays) {
    // The state adds 1 for the no-ads perk and 2 for a held card. With neither, the press pays
    // nothing yet and asks for an ad; with both, state 3 pays multiplier 2 and uses up the card.
    const struct {
        bool noAd;
        int cards;
        int state;
        std::vector<int> paid;
        int cardsAfter;
    } cases[] = {{false, 0, 0, {}, 0}, {true, 0, 1, {1}, 0}, {false, 2, 2, {1}, 1}, {true, 1, 3, {2}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        paid.clear();
        // The rows share one fixture, so the request kept from state 0 would otherwise fail the
        // last check of the next row.
        pendingAd = nullptr;
        home->isNoAd = c.noAd;
        home->adCard = c.cards;
        claim->Refresh();
        EXPECT_EQ(claim->adState, c.state);
        claim->Claim();
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(home->adCard, c.cardsAfter);
        EXPECT_EQ(static_cast<bool>(pendingAd), c.state == ClaimButton::kWatchAd);
    }
}

TEST_F(ClaimButtonTest, AnAdClaimPaysWhenTheAdDoes) {
    claim->Refresh();
    claim->Claim();
    EXPECT_TRUE(paid.empty());
    ASSERT_TRUE(pendingAd);
    pendingAd();
    EXPECT_EQ(paid, std::vector<int>{1});
}

TEST_F(ClaimButtonTest, ACardSpentElsewhereSinceTheScreenOpenedIsNotSpentAgain) {
    home->adCard = 1;
    claim->Refresh();
    ASSERT_EQ(claim->adState, ClaimButton::kAdCard);
    home->adCard = 0;  // spent on another screen meanwhile
    claim->Claim();
    EXPECT_EQ(home->adCard, 0);
    EXPECT_TRUE(paid.empty());
    EXPECT_TRUE(pendingAd);  // it falls back to the ad
}

}  // namespace
