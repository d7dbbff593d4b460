/*
 * Drives HomeManager directly on a fully built home island and reads the result from its public
 * fields or from the manager it reports to. One fixture opens the island, fetches the manager and
 * ends the tutorial before a test body runs. The tests cover the currencies, star experience, the
 * callback queue, boosts and countdowns, and the daily reset, which moves the world's clock by
 * hand. A second fixture adds a table of gear to the same island: it writes the cloth, tech and
 * weapon managers' values, then compares the power computed from them.
 */
#include "Managers/HomeManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Data/CfgChapter.h"
#include "Data/CfgStar.h"
#include "Data/CfgTask.h"
#include "Managers/ClothManager.h"
#include "Managers/DropManager.h"
#include "Managers/SaveManager.h"
#include "Managers/TaskManager.h"
#include "Managers/TechManager.h"
#include "Managers/WeaponManager.h"
#include "engine/core/Time.h"
#include "support/HomeIslandWorld.h"

using engine::BigDecimal;

namespace {

class HomeManagerTest : public ::testing::Test {
protected:
    // A missing manager fails fatally here, and gtest then skips the test body, so the tests use
    // home without checking it.
    void SetUp() override {
        hometest::OpenIsland(world);
        home = HomeManager::Instance();
        ASSERT_NE(home, nullptr);
        // The tutorial is over, so the chain runs.
        SaveManager::Instance()->guide.isGuide = false;
    }
    test::World world;
    // Points at a component that lives in the world's scene; the fixture does not own it.
    HomeManager* home = nullptr;
};

// The same overspend meets two rules: 100 - 250 is held at 0, while 10 - 25 is kept as -15.
TEST_F(HomeManagerTest, PenceNeverDropsBelowZeroAndDiamondsHaveNoFloor) {
    home->pence = BigDecimal(100);
    home->UpdatePence(BigDecimal(-250));
    EXPECT_EQ(home->pence, BigDecimal(0));
    home->diamond = 10;
    home->UpdateDiamond(-25);
    EXPECT_DOUBLE_EQ(home->diamond, -15);
}

// -5 lands exactly on zero and -6 goes past it, so both sides of the floor are covered.
TEST_F(HomeManagerTest, LeafFloorsAtZero) {
    for (double delta : {-5.0, -6.0}) {
        home->leaf = 5;
        home->UpdateLeaf(delta);
        EXPECT_DOUBLE_EQ(home->leaf, 0) << delta;
    }
}

// The list is replaced by a single earn task, so index 0 is that task. Its progress goes from 0 to
// 40 and stays there after the spend of 30; netting the two would give 10.
TEST_F(HomeManagerTest, PenceGainsReportTheEarnTaskAndSpendsDoNot) {
    TaskManager* tasks = TaskManager::Instance();
    const int earnId = CfgTask::Instance().GetIdByType(HomeManager::kTaskEarnPence);
    ASSERT_NE(earnId, 0);
    tasks->tasks = {TaskMeta{earnId, "1000000000", "0"}};
    home->UpdatePence(BigDecimal(40));
    home->UpdatePence(BigDecimal(-30));
    EXPECT_EQ(tasks->tasks[0].current, "40");
}

// Level 1 costs need, so a gain of three times need leaves level 2 with twice need in hand. The
// cap comes from chapter row 2, the one after the starting island.
TEST_F(HomeManagerTest, StarExpRaisesOneLevelPerCallUpToTheNextIslandsCap) {
    const int cap = CfgChapter::Instance().GetData(2)->starLv;
    const int need = CfgStar::Instance().GetData(1)->exp;
    home->UpdateExp(need * 3, true);
    EXPECT_EQ(home->level, 2);
    EXPECT_EQ(home->exp, need * 2) << "the rest waits for the next call";
    home->level = cap;
    home->exp = 0;
    home->UpdateExp(100000, true);
    EXPECT_EQ(home->level, cap);
    EXPECT_EQ(home->exp, 0) << "at the cap nothing changes";
}

// The two calls stop one short of the threshold and then land on it, which tells "at least" from
// "more than" and shows that nothing is left over.
TEST_F(HomeManagerTest, ExactlyTheExpALevelNeedsRaisesIt) {
    const int need = CfgStar::Instance().GetData(1)->exp;
    home->UpdateExp(need - 1, false);
    EXPECT_EQ(home->level, 1);
    EXPECT_EQ(home->exp, need - 1);
    home->UpdateExp(1, false);
    EXPECT_EQ(home->level, 2);
    EXPECT_EQ(home->exp, 0);
}

// With circulate at the last row there is no following chapter to take a cap from, so the gain is
// dropped instead of stored.
TEST_F(HomeManagerTest, NoStarExpOnAnIslandWithoutANextChapter) {
    home->circulate = CfgChapter::Instance().RowCount();
    home->UpdateExp(100000, false);
    EXPECT_EQ(home->level, 1);
    EXPECT_EQ(home->exp, 0);
}

// The second callback queues a third while it is itself running. The queue has to accept that, and
// the newcomer waits for a call of its own: the three calls run 1, then 2, then 3.
TEST_F(HomeManagerTest, CallbacksRunFirstInFirstOutOnePerCall) {
    std::vector<int> ran;
    home->DoCallBack();  // empty: nothing happens
    home->AddCallBack([&] { ran.push_back(1); });
    home->AddCallBack([&] {
        ran.push_back(2);
        home->AddCallBack([&] { ran.push_back(3); });
    });
    home->DoCallBack();
    EXPECT_EQ(ran, std::vector<int>({1}));
    home->DoCallBack();
    home->DoCallBack();
    EXPECT_EQ(ran, std::vector<int>({1, 2, 3}));
}

// Slots 0 and 2 are running and give 2 x 5 = 10; slot 1, at 0 seconds, adds no factor. Three
// seconds later slot 0 has run out, which leaves the 5 of slot 2.
TEST_F(HomeManagerTest, BoostsMultiplyTheIncomeAndEndOnTheClock) {
    home->bonusDurations = {2.f, 0.f, 100.f};
    home->UpdateBonus();
    EXPECT_FLOAT_EQ(home->bonusRate, 2.f * 5.f);
    EXPECT_EQ(home->ShownBoost(), 2);
    world.Step(3.f);
    EXPECT_LE(home->bonusDurations[0], 0.f);
    EXPECT_FLOAT_EQ(home->bonusRate, 5.f);
}

// -1 is a resting value: the second tick must not count on to -2.
TEST_F(HomeManagerTest, MerchantCountdownAtZeroGoesToMinusOneAndStaysThere) {
    home->timeMerchant = 0;
    home->UpdateTime();
    EXPECT_FLOAT_EQ(home->timeMerchant, -1);
    home->UpdateTime();
    EXPECT_FLOAT_EQ(home->timeMerchant, -1);
}

TEST_F(HomeManagerTest, TimeScaleMultipliesTheBaseScale) {
    home->timeScale = 4;
    home->SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.f);
    home->SetTimeScale(1);
}

// Two locks and one release leave the avatar free; a counter would still hold one lock.
TEST_F(HomeManagerTest, MoveLockIsAFlagNotACount) {
    home->AddMoveLock();
    home->AddMoveLock();
    home->RemoveMoveLock();
    EXPECT_FALSE(home->moveLock);
}

TEST_F(HomeManagerTest, DailyCountsResetAcrossAMidnightSpentPaused) {
    DropManager* drops = DropManager::Instance();
    world.clock().Set(engine::DateTime(2026, 3, 1, 23, 59, 0));
    home->dailyResetDate = engine::Clock::Current().Today();
    drops->dailys.fill(3);
    // The app is away across midnight: no tick runs, the clock jumps.
    world.clock().Set(engine::DateTime(2026, 3, 2, 0, 10, 0));
    // The reset has to come within these 61 ticks, not on the first. It depends on the stored date
    // differing from the clock's, so a second run on the same date leaves the counts alone.
    for (int tick = 0; tick < 61; ++tick) home->UpdateTime();
    EXPECT_EQ(drops->dailys[0], 0);
    drops->dailys.fill(2);
    for (int tick = 0; tick < 61; ++tick) home->UpdateTime();
    EXPECT_EQ(drops->dailys[0], 2) << "one reset a day";
}

// The hero's health is 400 and its attack 10; weapon 1 has attack 7 growing by 2 a level,
// weapon 2 attack 24.
struct PowerCase {
    const char* name;
    int clothHp;
    float hpBonus;
    float techHealth;
    int clothAtk;
    float atkBonus;
    bool armed;  // weapon 1 at level 3 and weapon 2 at level 1 equipped
    int power;
    // gtest finds this through the argument's type and prints the case name in failures instead of
    // raw bytes.
    friend void PrintTo(const PowerCase& c, std::ostream* os) { *os << c.name; }
};

class HomeManagerPowerTest : public HomeManagerTest, public ::testing::WithParamInterface<PowerCase> {};

TEST_P(HomeManagerPowerTest, FiveTimesTheBoostedHealthPlusTwiceTheWeapons) {
    const PowerCase& c = GetParam();
    ClothManager* cloth = ClothManager::Instance();
    cloth->hp = c.clothHp;
    cloth->hpBonus = c.hpBonus;
    cloth->atk = c.clothAtk;
    cloth->atkBonus = c.atkBonus;
    TechManager::Instance()->values[2] = c.techHealth;
    if (c.armed) {
        WeaponManager* weapons = WeaponManager::Instance();
        weapons->weapons = {WeaponMeta{1, 3, 0}, WeaponMeta{2, 1, 0}};
        // The equipped entries refer to weapons 1 and 2, and the zeros are empty places that add
        // nothing to the power.
        weapons->weaponEquiped = {0, 1, 0, 2, 0, 0};
    }
    EXPECT_EQ(home->GetPower(), c.power);
}

// 405 x 1.5 = 607.5 goes up to 608 while 604.5 goes down to 604, so neither truncating nor
// rounding halves up passes both. Rounding comes before the factor of 5. Armed gives 2000 + 55 x 2
// = 2110.
INSTANTIATE_TEST_SUITE_P(
    Gear, HomeManagerPowerTest,
    ::testing::Values(PowerCase{"Bare", 0, 0, 0, 0, 0, false, 400 * 5},
                      // 403 x 1.5 = 604.5 and 402.5 round to the even neighbour.
                      PowerCase{"ClothHealthHalfDown", 3, 0.5f, 0, 0, 0, false, 604 * 5},
                      PowerCase{"ClothHealthHalfUp", 5, 0.5f, 0, 0, 0, false, 608 * 5},
                      PowerCase{"TechHealth", 0, 0, 2.5f, 0, 0, false, 402 * 5},
                      // Per weapon the hero's 10 plus 7 + 2 x 2, and 10 plus 24.
                      PowerCase{"Armed", 0, 0, 0, 0, 0, true, 400 * 5 + (21 + 34) * 2},
                      // The hero's share (10 + 2) x 1.25 = 15, counted once per weapon.
                      PowerCase{"ArmedAndClothed", 0, 0, 0, 2, 0.25f, true, 400 * 5 + (26 + 39) * 2}),
    [](const auto& info) { return info.param.name; });

}  // namespace
