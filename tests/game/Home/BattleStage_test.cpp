// The island's battle stages as a load settles them: each spot's status from the saved one, the
// current map and the trip just back, and the looks of its gate, cloud and cage; the gate's looks
// in every season; the cage the avatar's gun breaks; and what a cleared stage reports to the task
// chain.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "Home/BattleField.h"
#include "Home/BattleGate.h"
#include "Home/BattleStage.h"
#include "Battle/GunnerController.h"
#include "Data/CfgTask.h"
#include "Home/Cage.h"
#include "Home/DollPlayerController.h"
#include "Home/Traveler.h"
#include "Managers/PartnerManager.h"
#include "Managers/TaskManager.h"
#include "Scenes/AvatarStation.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshObstacle.h"
#include "Managers/BattleManager.h"
#include "Managers/BuildManager.h"
#include "Managers/FabManager.h"
#include "Managers/HomeManager.h"
#include "Scenes/BattleStageStation.h"
#include "Scenes/IslandLayout.h"
#include "engine/core/GameObject.h"
#include "support/World.h"

namespace {

using engine::GameObject;

// One spot loaded with stage `id`: the map the island is on, the saved status, and the trip the
// record says the player is back from (mode 0 a stage, above 0 a challenge).
struct Load {
    std::string name;
    int id;
    int map;
    int saved;
    bool result;
    int mode;
    // In the rows that come back from a trip this is one above the stage: 7 for stage 6.
    int battleMap;
    int status;  // settled
    bool wall;
    bool glow;
    bool cloud;
    bool cage;
};

void PrintTo(const Load& load, std::ostream* out) { *out << load.name; }

// Holds one island with a single stage spot. A test calls Build first, since the pointers below
// are null until then, and then Init on the stage or its gate. Build may be called again within a
// test, which replaces the managers and the spot, so references taken earlier must not be kept
// across it.
class BattleStageTest : public ::testing::TestWithParam<Load> {
protected:
    void Build(int map, int season = 0) {
        world.Build([&](engine::Scene&) {
            GameObject::Create("FabManager")->AddComponent<FabManager>();
            home = GameObject::Create("HomeManager")->AddComponent<HomeManager>();
            GameObject::Create("BattleManager")->AddComponent<BattleManager>();
            tasks = GameObject::Create("TaskManager")->AddComponent<TaskManager>();
            partners = GameObject::Create("PartnerManager")->AddComponent<PartnerManager>();
            build = GameObject::Create("BuildManager")->AddComponent<BuildManager>();
            field = GameObject::Create("BattleField", build->gameObject())->AddComponent<BattleField>();
            island_layout::LayoutPiece piece;
            piece.name = piece.kind = "BattleStage";
            piece.position = {0, 0, 0};
            piece.size = {3.6f, 0.1f, 3.6f};
            BuildBattleStageStation(GameObject::Create("BattleStage0", build->gameObject()), piece);
        });
        // The map and season are set after the scene is built but before the test calls Init,
        // which settles the looks from them.
        build->battleField = field;
        build->season = season;
        home->map = map;
    }
    // The avatar, standing `away` from the first spot's cage on the island side.
    DollPlayerController& PlaceAvatar(float away) {
        // The distance runs along x from the cage's own position, so the spot has to be built
        // before the avatar is placed.
        DollPlayerController* avatar = BuildAvatar(nullptr, Stage().cage->transform()->position() + engine::Vector3(away, 0, 0));
        home->player = avatar;
        world.StepFrames(1);
        return *avatar;
    }
    BattleStage& Stage() { return *field->Stage(0); }

    test::World world;
    HomeManager* home = nullptr;
    TaskManager* tasks = nullptr;
    PartnerManager* partners = nullptr;
    BuildManager* build = nullptr;
    BattleField* field = nullptr;
};

TEST_P(BattleStageTest, TheLoadSettlesTheStatusAndTheLooks) {
    const Load& load = GetParam();
    Build(load.map);
    FabManager& record = *FabManager::Instance();
    // The trip record has to be filled in before Init, because Init settles the status from it
    // along with the map and the saved status.
    record.result = load.result;
    record.mode = load.mode;
    record.battleMap = load.battleMap;
    Stage().Init(load.id, load.saved, 0);
    EXPECT_EQ(Stage().status, load.status);
    EXPECT_EQ(field->status[0], load.status) << "the field keeps what it saves";
    const BattleGate& gate = *Stage().gate;
    EXPECT_EQ(gate.wall->gameObject()->activeSelf(), load.wall);
    EXPECT_EQ(gate.vfx->gameObject()->activeSelf(), load.glow);
    EXPECT_EQ(Stage().cloud->activeSelf(), load.cloud);
    EXPECT_EQ(Stage().cage->gameObject()->activeSelf(), load.cage);
}

// Two pairs of rows show the rules best. Stage 4 saved as open with the map at 5 is behind the
// map, so it becomes passed and wall, glow, cloud and cage are all hidden. The two rows for stage
// 6 differ in their trip only by the mode: with 0 the win counts and the stage is won behind a
// closed wall, with 1 it was a challenge and the stage stays open with its glow.
INSTANTIATE_TEST_SUITE_P(
    Loads, BattleStageTest,
    ::testing::Values(
        Load{"CurrentOpenStageShowsItsWayIn", 1, 1, kStageOpen, false, 0, 1, kStageOpen, false, true, false, true},
        Load{"OpenStageBehindTheMapIsPassed", 4, 5, kStageOpen, false, 0, 1, kStagePassed, false, false, false, false},
        Load{"CoveredStageAheadStaysClosed", 5, 5, kStageCovered, false, 0, 1, kStageCovered, true, false, true, true},
        Load{"BackFromWinningItTheStageIsWonAndClosed", 6, 6, kStageOpen, true, 0, 7, kStageWon, true, false, false,
             false},
        Load{"BackFromAChallengeTheStageStaysOpen", 6, 6, kStageOpen, true, 1, 7, kStageOpen, false, true, false, false},
        Load{"OpenStageAheadOfTheMapIsClosed", 2, 1, kStageOpen, false, 0, 1, kStageOpen, true, false, false, true},
        Load{"SpotWithoutStageShowsTreeAndCloud", 0, 1, kStageNone, false, 0, 1, kStageNone, true, false, true, false}),
    [](const ::testing::TestParamInfo<Load>& info) { return info.param.name; });

// Reuses Build and Stage for plain tests. These run without a Load, so they must not call
// GetParam.
class BattleStageLifeTest : public BattleStageTest {};

TEST_F(BattleStageLifeTest, TheEliteStageUsesTheEliteDoor) {
    Build(3);
    Stage().Init(3, kStageOpen, 0);
    EXPECT_EQ(Stage().gate->door.get(), Stage().gate->doors[1].get());
    EXPECT_FALSE(Stage().gate->doors[0]->gameObject()->activeSelf());
}

TEST_F(BattleStageLifeTest, AWonBlueprintStageLeftBehindIsPassedWithItsBlueprintOnAFreshStart) {
    Build(5);
    // Read between Build, which makes a new HomeManager, and Init, which gives the blueprint, so
    // the difference is what this one load added.
    const int prints = home->machinePrint;
    Stage().Init(4, kStageWon, 0);
    EXPECT_EQ(Stage().status, kStagePassed);
    EXPECT_EQ(home->machinePrint, prints + 1);
    EXPECT_FALSE(Stage().gate->wall->gameObject()->activeSelf());
}

TEST_F(BattleStageLifeTest, UncoveringTheFirstStageLeavesItsWallToTheTaskChain) {
    Build(1);
    Stage().Init(1, kStageCovered, 0);
    // DoOpen on the stage clears the cloud and sets the status but leaves the wall at height 0.
    // The wall sinks, and the glow comes on, after the separate DoOpen on the gate.
    Stage().DoOpen();
    world.Step(2.f);
    EXPECT_EQ(Stage().status, kStageOpen);
    EXPECT_FALSE(Stage().cloud->activeSelf());
    EXPECT_NEAR(Stage().gate->wall->position().y, 0, 1e-4f);
    Stage().gate->DoOpen(false);
    world.Step(1.f);
    EXPECT_NEAR(Stage().gate->wall->position().y, BattleGate::kSunkWallHeight, 1e-3f);
    EXPECT_TRUE(Stage().gate->vfx->gameObject()->activeSelf());
}

TEST_F(BattleStageLifeTest, CompletingAWonStageWithoutIslandRewardPassesItsGate) {
    Build(4);
    Stage().Init(3, kStageOpen, 0);
    // ReadyComplete makes the stage won at once. CompleteStage then starts the timed part: after
    // one second the stage is still won, after two it is passed.
    Stage().ReadyComplete();
    ASSERT_EQ(Stage().status, kStageWon);
    BattleManager::Instance()->CompleteStage();
    world.Step(1.f);
    EXPECT_EQ(Stage().status, kStageWon) << "the camera reaches the gate first";
    world.Step(1.f);
    EXPECT_EQ(Stage().status, kStagePassed);
    EXPECT_EQ(field->status[0], kStagePassed);
    EXPECT_FALSE(Stage().gate->trigger->gameObject()->activeSelf()) << "a passed stage is not entered again";
    EXPECT_EQ(BattleManager::Instance()->GetBattleIndex(), 1);
}

TEST_F(BattleStageLifeTest, OnlyTheSecondStagesCompletionAsksForAReviewOnceTheQueueReachesIt) {
    for (const int id : {2, 3}) {
        SCOPED_TRACE(id);
        // The count carries over from one pass to the next, so each pass compares with its own
        // start. Stage 2 adds one request; stage 3 must leave the count where stage 2 left it.
        const int before = world.reviewPrompt().requests;
        Build(4);
        Stage().Init(id, kStageOpen, 0);
        Stage().ReadyComplete();
        BattleManager::Instance()->CompleteStage();
        EXPECT_EQ(world.reviewPrompt().requests, before) << "it waits its turn in the queue";
        world.Step(10.f);
        EXPECT_EQ(world.reviewPrompt().requests, before + (id == 2 ? 1 : 0));
    }
}

TEST_F(BattleStageLifeTest, ASecondHandOffInOneTripIsIgnored) {
    Build(1);
    Stage().Init(1, kStageOpen, 0);
    FabManager& record = *FabManager::Instance();
    // The record already says a trip is under way. The 9 is a marker: if DoBattle wrote stage 1's
    // trip over it, the last check would see the change.
    record.isBattled = true;
    record.battleMap = 9;
    Stage().DoBattle();
    EXPECT_EQ(record.battleMap, 9);
}

// A gate of each look in each season: the season's frame only, the wall standing exactly while
// closed, the glow only at the entry, and the obstacle keeping walkers out while the wall stands.
struct GateLook {
    std::string name;
    // One of the BattleGate looks, not a stage status such as kStageOpen.
    int status;
    int season;
    bool wall;
    bool glow;
};

class BattleGateLookTest : public BattleStageTest {};

TEST_F(BattleGateLookTest, EachLookInEachSeasonShowsTheSeasonsFrameAndFollowsTheWall) {
    const GateLook looks[] = {
        {"Passed", BattleGate::kPassed, 0, false, false},
        {"Entry", BattleGate::kEntry, 1, false, true},
        {"Closed", BattleGate::kClosed, 2, true, false},
        {"ClosedInTheLastSeason", BattleGate::kClosed, 3, true, false},
    };
    for (const GateLook& look : looks) {
        SCOPED_TRACE(look.name);
        // A new island for each look, so nothing is left over from the look before. The gate is
        // then set up directly, without the stage's Init, to test its looks apart from the status
        // rules.
        Build(1, look.season);
        BattleGate& gate = *Stage().gate;
        gate.Init(look.status, false);
        // The door's first four children are the season frames, with the child index equal to the
        // season. In season 2, child 2 is shown and 0, 1 and 3 are hidden.
        for (int frame = 0; frame < 4; ++frame)
            EXPECT_EQ(gate.door->GetChild(frame)->gameObject()->activeSelf(), frame == look.season) << "frame " << frame;
        EXPECT_EQ(gate.doorframe.get(), gate.door->GetChild(look.season));
        EXPECT_EQ(gate.wall->gameObject()->activeSelf(), look.wall);
        EXPECT_EQ(gate.vfx->gameObject()->activeSelf(), look.glow);
        EXPECT_EQ(gate.obstacle->enabled(), look.wall);
        EXPECT_EQ(gate.obstacle->carving(), look.wall);
    }
}

class CageTest : public BattleStageTest {
protected:
    // The first stage, won and waiting for its cage to break, with the avatar `away` from it.
    DollPlayerController& ReadyToBreak(float away) {
        // The order matters: Init sets up the stage, the avatar is placed by its cage, and
        // ReadyComplete comes last. When this returns, the stage is won and the avatar's gun
        // already has the cage as its target.
        Build(1);
        Stage().Init(1, kStageOpen, 0);
        DollPlayerController& avatar = PlaceAvatar(away);
        Stage().ReadyComplete();
        return avatar;
    }
};

TEST_F(CageTest, TheAvatarsGunBreaksTheCageWithTheSeventhHitAndThenFreesItsTraveler) {
    DollPlayerController& avatar = ReadyToBreak(3.f);
    GunnerController& gun = *avatar.GetComponent<GunnerController>();
    Cage& cage = *Stage().cage;
    ASSERT_TRUE(gun.enabled());
    ASSERT_EQ(gun.cage.get(), &cage);
    EXPECT_EQ(cage.state, Cage::kRaised);
    EXPECT_EQ(Stage().status, kStageWon);
    int hits = 0;
    // The limit of 150 frames ends the loop if the gun never hits; the hit count below then fails
    // instead of the test hanging.
    for (int frame = 0; frame < 30 * 5 && cage.hp > 0; ++frame) {
        // Comparing hp around a single frame catches two parts lost in one frame, which a check of
        // the final hp alone would miss.
        const int before = cage.hp;
        world.StepFrames(1);
        EXPECT_GE(cage.hp, before - 1) << "one part a hit";
        if (cage.hp < before) ++hits;
        if (cage.hp > 0) {
            EXPECT_TRUE(cage.cover->activeSelf()) << "standing after " << hits << " hits";
        }
    }
    EXPECT_EQ(hits, Cage::kHits);
    EXPECT_FALSE(cage.cover->activeSelf());
    EXPECT_EQ(gun.cage.get(), nullptr) << "the shooting ends";
    EXPECT_FALSE(avatar.anim->GetBool("IsGather"));
    // The player cannot move from the break until the traveler is freed, and the lock must be off
    // again at the end.
    EXPECT_TRUE(home->moveLock);
    // The two waits follow each other: first the bubble, then the rescue. The extra 0.1 s steps
    // past the exact moment the first delay ends.
    world.Step(Cage::kGladDelay + 0.1f);
    EXPECT_TRUE(cage.bubble->activeSelf()) << "the traveler is glad";
    world.Step(Cage::kRescueDelay);
    EXPECT_EQ(BattleManager::Instance()->traveler.get(), cage.traveler.get());
    EXPECT_EQ(cage.traveler->step, Traveler::kFollowing);
    EXPECT_FALSE(home->moveLock);
    EXPECT_EQ(cage.hp, 0);
    EXPECT_EQ(Stage().status, kStageWon) << "passed once the traveler has talked";
}

// Breaking a cage recruits its traveler partner (traveler i is partner i + 26); the first
// partner's cage, traveler 0, gives no card.
TEST_F(CageTest, ABrokenCageGivesTheCardOfItsTravelerPartnerButTheFirstPartnersGivesNone) {
    struct Case {
        int stageId;
        int map;
        int duty;  // 0: no card
    };
    // Stage 2 holds traveler 1, so its partner is 1 + 26 = 27. Stage 1 holds traveler 0, the one
    // without a card.
    for (const Case c : {Case{1, 1, 0}, Case{2, 2, 27}}) {
        SCOPED_TRACE(c.stageId);
        Build(c.map);
        Stage().Init(c.stageId, kStageOpen, 0);
        PlaceAvatar(2.f);
        Stage().ReadyComplete();
        // Five seconds at a distance of 2 is long enough for all the hits; the assert on hp makes
        // sure the cage broke before cards are counted.
        world.Step(5.f);
        ASSERT_EQ(Stage().cage->hp, 0);
        int cards = 0;
        // Cards and levels are added up because the new partner's card may already be spent on its
        // first level. A total of 1 with that partner at level 1 means that no card is left over
        // and that no other partner gained anything.
        for (const PartnerMeta& partner : partners->partners) cards += partner.card + partner.level;
        EXPECT_EQ(cards, c.duty == 0 ? 0 : 1);
        if (c.duty != 0) {
            EXPECT_EQ(partners->GetPartnerByDuty(c.duty)->level, 1) << "the traveler joins";
        }
    }
}

TEST_F(CageTest, AHiddenCageSinksAndComesUpAgain) {
    Build(1);
    Stage().Init(1, kStageOpen, 0);
    Cage& cage = *Stage().cage;
    cage.Hide();
    world.Step(Cage::kSinkSeconds + 0.1f);
    EXPECT_NEAR(cage.transform()->position().y, Cage::kSunkHeight, 1e-3f);
    EXPECT_EQ(cage.state, Cage::kSunk);
    cage.ReShow();
    // The state turns to raised as soon as ReShow is called, while the cage itself still needs
    // kRiseSeconds to come up.
    EXPECT_EQ(cage.state, Cage::kRaised);
    world.Step(Cage::kRiseSeconds + 0.1f);
    EXPECT_NEAR(cage.transform()->position().y, 0.f, 1e-3f);
}

TEST_F(CageTest, TheGunShootsOnlyWithinItsReach) {
    struct Case {
        float away;
        bool shot;
    };
    // The two distances bracket the reach: a cage 5 away is hit within two seconds, one 6 away is
    // not.
    for (const Case c : {Case{5.f, true}, Case{6.f, false}}) {
        SCOPED_TRACE(c.away);
        ReadyToBreak(c.away);
        world.Step(2.f);
        // The cage starts with kHits, so any lower value means at least one hit landed.
        EXPECT_EQ(Stage().cage->hp < Cage::kHits, c.shot);
    }
}

// A cleared stage reports the clear to every clear-stage task, which counts it only while the
// island's map has gone past the task's stage (the first island's tasks 14, 20 and 28 ask for
// stages 1, 2 and 3).
TEST_F(BattleStageLifeTest, AClearedStageCountsTowardAStageTaskOnlyOnceTheMapIsPastItsStage) {
    struct Case {
        int taskId;
        int map;
        const char* progress;
    };
    // The cleared stage is the one with the map's own number, yet the task's stage decides. With
    // the map at 2, task 14 (stage 1) counts, while task 20 (stage 2) and task 28 (stage 3) do
    // not. With the map at 3, task 20 counts as well.
    for (const Case c : {Case{14, 2, "1"}, Case{20, 2, "0"}, Case{28, 2, "0"}, Case{20, 3, "1"}}) {
        SCOPED_TRACE(c.taskId);
        ASSERT_EQ(TaskManager::TypeOf(c.taskId), BattleManager::kClearStageTask);
        Build(c.map);
        Stage().Init(c.map, kStageOpen, 0);
        // Replaces the whole list with one task, so front() below is the task under test and no
        // other can take the report.
        tasks->tasks = {TaskMeta{c.taskId, "1", "0"}};
        // Called directly, without CompleteStage and its camera move, so the progress and the
        // passed status can be checked without stepping the world.
        BattleManager::Instance()->DoComplete();
        EXPECT_EQ(tasks->tasks.front().current, c.progress);
        EXPECT_EQ(Stage().status, kStagePassed);
    }
}

}  // namespace
