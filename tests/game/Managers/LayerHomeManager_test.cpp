// The home router over the home island: counting, closing first, and the start-up decisions.
#include "Managers/FabManager.h"
#include "Managers/SaveManager.h"
#include "engine/core/GameObject.h"
#include "support/HomeScreenWorld.h"

namespace {

using homescreens::HomeScreenTest;

// The second open finds the screen already up and adds nothing. After the close, one more
// RemoveLayerCount must leave 0, because a count of -1 would put later opens out of balance. The
// walk shows that the avatar can move again at 0.
TEST_F(HomeScreenTest, OpeningTwiceCountsOnceAndClosingFreesTheAvatar) {
    router().OpenMachineLayer(nullptr);
    router().OpenMachineLayer(nullptr);
    world.Step(0.5f);
    EXPECT_EQ(router().layerCount, 1);
    router().machineLayer->Close();
    world.Step(1);
    EXPECT_EQ(router().layerCount, 0);
    router().RemoveLayerCount();
    EXPECT_EQ(router().layerCount, 0);
    EXPECT_GT(WalkUp(), 1.f);
}

// The machine screen gives its count back as it closes and the dialog takes one, so the total is 1
// and not 2.
TEST_F(HomeScreenTest, ADialogClosesTheMachineScreenFirst) {
    router().OpenMachineLayer(nullptr);
    world.Step(0.5f);
    router().OpenDialogLayer(3, nullptr);
    world.Step(0.5f);
    EXPECT_FALSE(router().machineLayer->gameObject()->activeSelf());
    EXPECT_TRUE(router().dialogLayer->gameObject()->activeSelf());
    EXPECT_EQ(router().dialogLayer->id, 3);
    EXPECT_EQ(router().layerCount, 1);
}

TEST_F(HomeScreenTest, ARewardListWhileThePopupIsOpenIsNotCountedAgain) {
    router().OpenRewardLayer({PropMeta{}});
    router().OpenRewardLayer({PropMeta{}});
    EXPECT_EQ(router().layerCount, 1);
}

// Frames open without touching layerCount, yet the cloth frame still receives the id it was asked
// to show.
TEST_F(HomeScreenTest, FramesAreNotCounted) {
    router().OpenDiamondFrame();
    router().OpenClothInfo(4, 2);
    EXPECT_EQ(router().layerCount, 0);
    EXPECT_EQ(router().clothFrame->data.cfgId, 4);
}

// The island as it starts after a time away, with or without coming back from a battle.
class StartUpTest : public HomeScreenTest {
protected:
    // Left empty so that a test builds the island itself and can set the save data before the
    // delayed start-up check reads it.
    void SetUp() override {}
    void Start(double minutesAway, bool fromBattle) {
        HomeScreenTest::SetUp();
        SaveManager::Instance()->saveTime = engine::Clock::Current().Now().AddMinutes(-minutesAway);
        // The start-up check reads these 1.7 s after the router's start.
        if (fromBattle) {
            // The router has already started inside SetUp, so it is started again by hand once the
            // battle flag is set.
            FabManager::Instance()->isBattled = true;
            router().Start();
        }
        world.Step(1.8f);
    }
    bool OfflineShown() { return router().offlineLayer->gameObject()->activeSelf(); }
};

// 10.02 minutes is 601.2 s and the next test's 9.98 is 598.8 s, which brackets the ten-minute
// limit by 1.2 s on either side.
TEST_F(StartUpTest, TenMinutesAwayShowsTheOfflineEarnings) {
    Start(10.02, false);
    EXPECT_TRUE(OfflineShown());
}

TEST_F(StartUpTest, LessThanTenMinutesAwayShowsNothing) {
    Start(9.98, false);
    EXPECT_FALSE(OfflineShown());
}

// Ten hours is far beyond the limit, so the battle flag alone holds the screen back.
TEST_F(StartUpTest, BackFromABattleShowsNothing) {
    Start(600, true);
    EXPECT_FALSE(OfflineShown());
}

TEST_F(StartUpTest, ADueStarterPackDayWaitsBehindTheOfflineScreen) {
    HomeScreenTest::SetUp();
    SaveManager& save = *SaveManager::Instance();
    const engine::DateTime now = engine::Clock::Current().Now();
    save.saveTime = now.AddMinutes(-60);
    // The first day was claimed yesterday and the other two are unset, so the second day, index 1,
    // is due. The attack pack gets the same times, which makes its -1 below a matter of order and
    // not of dates.
    save.payMeta.trippleDayTime = std::vector<engine::DateTime>{now.AddDays(-1), {}, {}};
    save.payMeta.trippleAtkDayTime = std::vector<engine::DateTime>{now.AddDays(-1), {}, {}};
    world.Step(1.8f);
    ASSERT_TRUE(OfflineShown());
    PackFrame& pack = *router().packFrames[2];
    EXPECT_FALSE(pack.gameObject()->activeSelf());
    home().DoCallBack();  // as the reward popup the offline screen opens does when it closes
    world.Step(0.6f);
    EXPECT_TRUE(pack.gameObject()->activeSelf());
    EXPECT_EQ(pack.dailyDayClaimed, 1);
    EXPECT_EQ(pack.atkDayClaimed, -1);  // the attack pack is not looked at on that start
}

// One minute away keeps the offline screen out of the way, so the pack would have nothing to wait
// behind. The claim carries today's date, and -1 means no day was taken.
TEST_F(StartUpTest, ADayClaimedTodayIsNotDueUntilTheNextCalendarDay) {
    HomeScreenTest::SetUp();
    SaveManager& save = *SaveManager::Instance();
    save.saveTime = engine::Clock::Current().Now().AddMinutes(-1);
    save.payMeta.trippleDayTime = std::vector<engine::DateTime>{engine::Clock::Current().Now(), {}, {}};
    world.Step(1.8f);
    EXPECT_EQ(router().packFrames[2]->dailyDayClaimed, -1);
    EXPECT_FALSE(router().packFrames[2]->gameObject()->activeSelf());
}

}  // namespace
