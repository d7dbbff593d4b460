// The star fund's red mark: on while a fund row of a reached star level waits to be claimed.
#include "Managers/SettleManager.h"

#include <gtest/gtest.h>

#include <ostream>

#include "Managers/HomeManager.h"
#include "UI/UIHomeManager.h"
#include "engine/core/GameObject.h"
#include "support/World.h"

namespace {

// Fund rows stand at the even star levels: level 6 has reached three of them.
struct FundCase {
    const char* name;
    int level;
    bool bought;
    int freeClaimed;
    int paidClaimed;  // both paid ladders
    bool markOn;

    friend void PrintTo(const FundCase& c, std::ostream* os) { *os << c.name; }
};

class SettleFundTest : public ::testing::TestWithParam<FundCase> {
protected:
    void SetUp() override {
        // The three objects are built inside the scene callback, with the mark object handed to
        // the UI manager, and one frame is stepped before a test touches them.
        world.Build([this](engine::Scene&) {
            home = engine::GameObject::Create("HomeManager")->AddComponent<HomeManager>();
            hud = engine::GameObject::Create("UIHomeManager")->AddComponent<UIHomeManager>();
            hud->markRedFundStar = engine::GameObject::Create("markRedFundStar");
            settle = engine::GameObject::Create("SettleManager")->AddComponent<SettleManager>();
        });
        world.StepFrames(1);
    }
    test::World world;
    HomeManager* home = nullptr;
    UIHomeManager* hud = nullptr;
    SettleManager* settle = nullptr;
};

TEST_P(SettleFundTest, TheMarkShowsAnUnclaimedRowOfALevelReached) {
    const FundCase& c = GetParam();
    home->level = c.level;
    // fundPay[2] goes with both paid ladders, whose claims are counted in fundReceived[4] and [5];
    // the free ladder is counted in [3] and needs no purchase.
    home->fundPay[2] = c.bought;
    home->fundReceived[3] = c.freeClaimed;
    home->fundReceived[4] = c.paidClaimed;
    home->fundReceived[5] = c.paidClaimed;
    // Start from the opposite state, so a check that left the mark alone would fail whichever way
    // the case goes.
    hud->markRedFundStar->SetActive(!c.markOn);
    settle->CheckFundStarRedMark();
    EXPECT_EQ(hud->markRedFundStar->activeSelf(), c.markOn);
}

// At level 6 the rows of levels 2, 4 and 6 are reached, so 2 free claims leave one waiting and 3
// leave none. Unclaimed paid rows count only once bought: the third case has 0 paid claims and no
// mark. Level 7 still reaches three rows, because the next one stands at 8.
INSTANTIATE_TEST_SUITE_P(Rows, SettleFundTest,
                         ::testing::Values(FundCase{"NoFundRowReached", 1, false, 0, 0, false},
                                           FundCase{"FreeRowWaiting", 6, false, 2, 0, true},
                                           FundCase{"AllFreeClaimedNotBought", 6, false, 3, 0, false},
                                           FundCase{"BoughtPaidRowsWaiting", 6, true, 3, 2, true},
                                           FundCase{"BoughtAllClaimed", 7, true, 3, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
