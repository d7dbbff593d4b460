// The smith house played on the home scene: once built its yard fills with a pile of tickets
// every ten minutes up to 36, the strip over it counts them, and the avatar stepping onto the
// yard's pad collects the whole yard through the reward popup; a robot's step collects nothing.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Home/IslandRoster.h"
#include "Home/RobotController.h"
#include "Home/Slime.h"
#include "Home/SmithHouse.h"
#include "Home/StripSmith.h"
#include "Home/TicketTrigger.h"
#include "Managers/BuildManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/SaveManager.h"
#include "Managers/Storage.h"
#include "Scenes/SceneNames.h"
#include "UI/RewardLayer.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/GameSceneTest.h"
#include "support/JoystickPilot.h"
#include "support/UiDriver.h"
#include "support/CaseNames.h"

namespace {

using engine::TimeSpan;

// Plays the smith house from a save whose start time lies a chosen number of seconds back, so the
// yard's contents follow from the clock without waiting. OpenBuilt has to run first, since it
// opens the scene and sets the home, house and pilot the other helpers use. CountAt then moves the
// start time of the running house, while the remaining helpers read the yard and handle the reward
// popup. The tests compare the strip with the elapsed time, collect with the avatar, and hand the
// pad a robot's collider.
class SmithHouseTest : public gametest::GameSceneTest {
protected:
    // A game past the tutorial whose smith house was built `secondsAgo` before.
    void OpenBuilt(double secondsAgo) {
        engine::SaveStore& store = GameSaveStore();
        SaveKeys::guide.Save(store, GuideMeta{false, GuideMeta::kOver});
        SaveKeys::pence.Save(store, engine::BigDecimal(0));
        // An island was saved, so its buildings are loaded.
        std::vector<SlimeMeta> slimes(IslandRoster::kSlimes, SlimeMeta{Slime::kAlive, 0, Slime::kFullHp});
        SaveKeys::slimeField.Save(store, SlimeFieldMeta{slimes});
        SmithMeta smith;
        smith.stage = BuildStage::Built;
        smith.ticketTime = engine::Clock::Current().Now() - TimeSpan::FromSeconds(secondsAgo);
        SaveKeys::smith.Save(store, smith);
        Open(SceneNames::home);
        home = HomeManager::Instance();
        house = BuildManager::Instance()->smithHouse.get();
        ASSERT_TRUE(home && house);
        pilot.emplace(world, *home->player.get());
        ASSERT_GT(StepUntil([&] { return !home->moveLock; }, 120), 0);
    }
    // The clock's count frozen at `secondsAgo` since the yard started.
    void CountAt(double secondsAgo) {
        // Changes the loaded data and not the store, because the house is already running when
        // this is called.
        SaveManager::Instance()->smithMeta.ticketTime =
            engine::Clock::Current().Now() - TimeSpan::FromSeconds(secondsAgo);
        // Updating directly lets no frame pass between setting the time and reading the strip, so
        // texts exact to the second, such as 00:01, hold.
        house->UpdateTime();
    }
    int TicketsShown() const {
        int shown = 0;
        // Child 0 is left out of the count, which starts at index 1.
        for (int i = 1; i < house->yard->childCount(); ++i) shown += house->yard->GetChild(i)->activeSelf() ? 1 : 0;
        // A hidden yard counts as zero even if its children still have their own flags set.
        return house->yard->activeSelf() ? shown : 0;
    }
    engine::Vector3 Pad() const { return house->yard->GetComponentInChildren<TicketTrigger>(true)->transform()->position(); }
    static bool RewardShown() { return LayerHomeManager::Instance()->rewardLayer->gameObject()->activeSelf(); }
    void CloseReward() {
        ASSERT_GT(StepUntil([&] {
            // The press is repeated as long as the popup shows, so one that has no effect yet
            // doesn't end the wait.
            if (RewardShown()) ui.Press("HomeScreens/RewardLayer/Mask");
            return !RewardShown();
        }, 30 * 5), 0);
    }

    HomeManager* home = nullptr;
    SmithHouse* house = nullptr;
    std::optional<gametest::JoystickPilot> pilot;
    test::UiDriver ui{world.engine(), [this](int frames) { world.StepFrames(frames); }};
};

struct StripCase {
    double seconds;
    const char* count;
    const char* time;
    float fill;
    int ticketsShown;
};

TEST_F(SmithHouseTest, TheYardAndItsStripFollowTheTimeSinceTheHouseWasBuilt) {
    OpenBuilt(0);
    ASSERT_TRUE(house->uiSet && house->uiSet->activeSelf()) << "a built house shows its strip";
    // A pile takes 600 seconds and holds 5 tickets, with 6 ticket models shown per pile up to 36.
    // At 1201 seconds that is 2 piles: 10 tickets, 12 models, a fill of 2/36 and 599 seconds left,
    // shown as 09:59. The yard is full at 36 * 600 = 21600 seconds, so 25200 stays at 180 with no
    // time shown.
    const StripCase cases[] = {
        {599, "0/180", "00:01", 0.f, 0},
        {600, "5/180", "10:00", 1.f / 36, 6},
        {1201, "10/180", "09:59", 2.f / 36, 12},
        {3900, "30/180", "05:00", 6.f / 36, 36},   // from the sixth pile on the yard looks full
        {25200, "180/180", "", 1.f, 36},
    };
    for (const StripCase& c : cases) {
        SCOPED_TRACE(c.seconds);
        CountAt(c.seconds);
        EXPECT_EQ(house->stripSmith->txtCount->text(), c.count);
        EXPECT_EQ(house->stripSmith->txtTime->text(), c.time);
        EXPECT_FLOAT_EQ(house->stripSmith->fill->fillAmount(), c.fill);
        EXPECT_EQ(TicketsShown(), c.ticketsShown);
    }
}

// For 3900 seconds, six piles take 3600 and give 30 tickets, leaving 300 seconds grown. A yard
// past its limit keeps no surplus, so 25200 seconds leave 0.
struct CollectCase {
    double seconds;
    int tickets;
    double secondsLeftGrown;  // toward the next pile, once collected

    friend void PrintTo(const CollectCase& c, std::ostream* os) { *os << c.tickets << "Tickets"; }
};

// Adds the parameter in a class of its own, so the plain tests of SmithHouseTest still run once
// without one.
class SmithHouseCollectTest : public SmithHouseTest, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(SmithHouseCollectTest, TheAvatarOnThePadCollectsTheWholeYard) {
    OpenBuilt(GetParam().seconds);
    const int before = home->weaponTicket;
    const engine::Vector3 pad = Pad();
    // The walk ends when the yard has been emptied, not when the avatar reaches the point, since
    // touching the pad may come earlier.
    ASSERT_GE(pilot->Chase([pad] { return std::optional(pad); }, [&] { return house->pileCount == 0; }, 30 * 30), 0);
    pilot->Release();
    ASSERT_GT(StepUntil([&] { return RewardShown(); }, 30 * 2), 0);
    EXPECT_FALSE(house->yard->activeSelf());
    CloseReward();
    // Compared as a difference, so the tickets the save starts with don't matter.
    EXPECT_EQ(home->weaponTicket - before, GetParam().tickets);
    const double grown =
        (engine::Clock::Current().Now() - SaveManager::Instance()->smithMeta.ticketTime).TotalSeconds();
    // The clock runs on during the walk and the popup, hence the tolerance: for an expected 300
    // seconds, 285 to 315 pass.
    EXPECT_NEAR(grown, GetParam().secondsLeftGrown, 15) << "what had grown toward the next pile stays";
}

INSTANTIATE_TEST_SUITE_P(Yards, SmithHouseCollectTest,
                         ::testing::Values(CollectCase{3900, 30, 300}, CollectCase{25200, 180, 0}),
                         test::PrintedName());

TEST_F(SmithHouseTest, ARobotOnThePadCollectsNothing) {
    OpenBuilt(1200);
    // 1200 seconds make exactly two piles, so there is something on the yard that a robot could
    // wrongly take.
    ASSERT_EQ(house->pileCount, 2);
    auto* robot = engine::FindObjectOfType<RobotController>(true);
    ASSERT_NE(robot, nullptr);
    engine::Collider* body = robot->GetComponentInChildren<engine::Collider>(true);
    ASSERT_NE(body, nullptr);
    // Calling the handler with the robot's collider makes the contact certain, without having to
    // steer a robot onto the pad.
    house->yard->GetComponentInChildren<TicketTrigger>(true)->OnTriggerEnter(body);
    // A second passes so that a popup or a delayed collection would have time to show.
    world.Step(1);
    EXPECT_EQ(house->pileCount, 2);
    EXPECT_FALSE(RewardShown());
}

}  // namespace
