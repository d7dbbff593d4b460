// The partners' claim timers across a time away: a timer runs down by the seconds away and stops
// at 0, where the claim is ready, whatever the time away.
#include "Managers/PartnerManager.h"

#include <gtest/gtest.h>

#include "Managers/FabManager.h"
#include "Managers/SaveManager.h"
#include "support/HomeIslandWorld.h"

namespace {

TEST(PartnerManagerTest, ClaimTimersRunDownByTheTimeAwayAndStopAtZero) {
    test::World world;
    hometest::OpenIsland(world);
    SaveManager::Instance()->guide = GuideMeta{false, GuideMeta::kOver};
    PartnerManager* partners = PartnerManager::Instance();
    partners->partners[26].awardTime = 500;   // due while away
    partners->partners[27].awardTime = 1000;  // due exactly on return
    partners->partners[28].awardTime = 5000;
    FabManager::Instance()->isPartnerChanged = true;
    ASSERT_TRUE(SaveManager::Instance()->SaveData());

    world.clock().Advance(engine::TimeSpan::FromSeconds(1000));
    hometest::OpenIsland(world);
    partners = PartnerManager::Instance();
    EXPECT_EQ(partners->partners[26].awardTime, 0.f);
    EXPECT_EQ(partners->partners[27].awardTime, 0.f);
    EXPECT_NEAR(partners->partners[28].awardTime, 4000, 2);
    EXPECT_EQ(partners->partners[29].awardTime, 0.f) << "a partner without a claim stays at 0";
}

}  // namespace
