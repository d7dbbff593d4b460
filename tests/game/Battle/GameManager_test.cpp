// The battle loop on the real scenes and tables: rounds and waves from the hand-off record's mode
// and map, the timed modes, pause, speed, quitting and retrying.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "Battle/BornPlane.h"
#include "Battle/CoreStage.h"
#include "Battle/Door.h"
#include "Managers/AudioManager.h"
#include "Managers/LayerManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/Storage.h"
#include "Scenes/GameScenes.h"
#include "UI/UIManager.h"
#include "engine/core/Time.h"
#include "tests/game/Battle/BattleSceneWorld.h"

namespace {

using gametest::BattleSceneWorld;
using engine::Ref;
using test::UiDriver;

// Parentheses pick the count-and-value constructor; braces would make a list of the two numbers.
// Repeat(4, 2) is {4, 4}.
std::vector<int> Repeat(int id, int count) { return std::vector<int>(static_cast<std::size_t>(count), id); }

// Order is kept, since the tests compare the result with the order of summoning: Join({Repeat(4,
// 2), {2, 3}}) is {4, 4, 2, 3}.
std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The hero's weapons would thin the field these tests count.
void KeepEveryMonster(GameManager& game) { game.isNoDmg = true; }

// One battle to play through, with what it should have brought by its end.
struct Rounds {
    const char* name;
    int mode;
    int map;
    std::vector<int> monsters;  // every monster the battle brings, in order
    std::string waveText;  // the HUD's wave once the rounds have run out

    // GoogleTest finds this by argument lookup and prints the name in failure messages instead of
    // the struct's bytes.
    friend void PrintTo(const Rounds& r, std::ostream* os) { *os << r.name; }
};

class BattleRoundsTest : public BattleSceneWorld, public ::testing::WithParamInterface<Rounds> {};

TEST_P(BattleRoundsTest, TheRoundTimerSummonsTheMonstersOfTheTableRowsInOrderUntilTheRowsRunOut) {
    const Rounds& battle = GetParam();
    HandOff(battle.mode, battle.map, 0, KeepEveryMonster);
    // Only a stage waits for its raid to be started; the other modes here begin their rounds
    // without it.
    if (battle.mode == 0) {
        world.Step(3);
        ASSERT_EQ(game().state, BattleState::Waiting) << "a stage battle waits for the hero at the pedestal";
        StartStageRaid();
    }
    // The limit is two minutes of game frames. A result of zero or less means the rounds did not
    // run out in that time.
    ASSERT_GT(StepUntil([&] { return game().isBattleEnd; }, 120 * kFramesPerSecond), 0);
    // The last round has only put down its markers by now. The monsters follow after the summon
    // delay, and the extra tenth of a second covers rounding.
    world.Step(BornPlane::kSummonDelay + 0.1f);

    EXPECT_EQ(SummonedIds(), battle.monsters);
    EXPECT_EQ(UiDriver::TextOf("UIManager/txtWave"), battle.waveText);
    // The count on the HUD is checked for stage and horde. Map 2's list adds up to 14 + 16 + 13,
    // so it should read 43.
    if (battle.mode <= 1) {
        EXPECT_EQ(UiDriver::TextOf("UIManager/txtMonsterCount"), std::to_string(battle.monsters.size()));
    }
    const std::size_t before = SummonedIds().size();
    // Rounds come two seconds apart, so six seconds would have room for three more.
    world.Step(6);
    EXPECT_EQ(SummonedIds().size(), before) << "no round after the last";
}

// Map 1's rows: two rounds in waves 1-3, three from wave 4, two kinds in the last round.
const std::vector<int> kMap1 = Join({
    Repeat(4, 2), Repeat(2, 2),  Repeat(2, 2), Repeat(4, 2),  Repeat(4, 2), Repeat(2, 2),
    {2, 3}, Repeat(4, 2),  {3}, Repeat(4, 2), {2},  Repeat(4, 2), {2, 3},  {3}, Repeat(4, 2), {5},
    Repeat(4, 2), {5, 3},  {5, 3}, Repeat(4, 2),  {3}, Repeat(4, 2), {27, 3},
});
// The wider gaps mark off the ten waves for the reader, as in the list above. The test compares
// just the flat order, so moving an entry within the joined list changes what is expected, while
// regrouping does not.
const std::vector<int> kMap2 = Join({
    Repeat(2, 2), Repeat(4, 2),  Repeat(4, 3), Repeat(2, 2),  Repeat(2, 2), Repeat(4, 3),
    {3}, Repeat(4, 2), {2},  Repeat(4, 2), {2, 3},  {2, 3}, Repeat(4, 2),  Repeat(4, 2), {5, 3},
    {5, 3}, Repeat(4, 2),  {3}, Repeat(4, 2), {5},  Repeat(4, 2), {5}, {28, 3},
});

// The names become part of the test names, so they have to be letters and digits without spaces.
INSTANTIATE_TEST_SUITE_P(
    Battles, BattleRoundsTest,
    ::testing::Values(Rounds{"StageMap1", 0, 1, kMap1, "Wave 10/10"}, Rounds{"StageMap2", 0, 2, kMap2, "Wave 10/10"},
                      // Level 1's horde is monster 37; five waves of 8 to 16, one a round.
                      Rounds{"HordeLevel1", 1, 1, Repeat(37, 60), "Wave 5/5"},
                      Rounds{"SlimeLevel7", 2, 7, Repeat(1, 60), "Wave 5/5"}),
    [](const ::testing::TestParamInfo<Rounds>& info) { return std::string(info.param.name); });

class BattleLoopTest : public BattleSceneWorld {};

TEST_F(BattleLoopTest, TheFirstStageRoundComesOnTheFrameAfterTheRaidStartsAndTheNextTwoSecondsLater) {
    HandOff(0, 1);
    StartStageRaid();
    ASSERT_EQ(StepUntil([&] { return game().state == BattleState::Fighting; }, 2 * kFramesPerSecond) > 0, true);
    EXPECT_EQ(game().wave, 1);
    // Starting the raid sets the state and the wave, while the round counter moves on the next
    // frame. A check for round 1 here would be a frame too early.
    EXPECT_EQ(game().round, 0) << "the raid frame summons nothing yet";
    world.StepFrames(1);
    EXPECT_EQ(game().round, 1);
    // Two seconds of 1/30-s frames, summed in single precision.
    const int frames = StepUntil([&] { return game().wave == 2; }, 3 * kFramesPerSecond);
    // 2 s at 30 frames a second is 60. Rounding can leave the sum just short of two after the
    // sixtieth frame, so one more is allowed.
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 61);
}

TEST_F(BattleLoopTest, TheHeroNineUnitsFromThePedestalNeverStartsTheRaid) {
    HandOff(0, 1);
    world.Step(1.6f);
    WalkNorthUntilWithin(9.2f);
    // The walk only promises at most 9.2 units. This sets the lower bound, so that the hero is
    // known to have stayed clear of the pedestal.
    EXPECT_GT(HeroPosition().magnitude(), 8.f);
    world.Step(5);
    EXPECT_EQ(game().state, BattleState::Waiting);
    EXPECT_EQ(GroundManager::Instance()->coreStage->state, CoreStage::kWaiting);
    EXPECT_TRUE(SummonedIds().empty());
}

TEST_F(BattleLoopTest, WalkingInThroughTheGateRaisesTheGateOfTheStagesDifficulty) {
    // Each pair is a map and the index of the gate it should raise. The other gate, at 1 - gate,
    // must stay sunk.
    for (const auto& [map, gate] : std::vector<std::pair<int, std::size_t>>{{1, 0}, {3, 1}}) {
        SCOPED_TRACE("map " + std::to_string(map));
        // Every pass loads a new battle, so the ground manager and its doors are fetched again
        // below and not kept from the pass before.
        HandOff(0, map);
        world.Step(1.6f);
        WalkNorthUntilWithin(9.f);
        world.Step(1);
        const auto& doors = GroundManager::Instance()->doors;
        EXPECT_FLOAT_EQ(doors[gate]->transform()->position().y, 0) << "risen";
        EXPECT_TRUE(doors[gate]->transform()->GetChild(Door::kBarrierChild)->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(doors[1 - gate]->transform()->position().y, Door::kSunkHeight);
    }
}

TEST_F(BattleLoopTest, SteppingIntoTheGateAndBackOutFacingTheWayOutLeavesItDown) {
    HandOff(0, 1);
    world.Step(1.6f);
    WalkNorthUntilWithin(10.f);
    // Pulls the stick straight back, so the hero leaves the trigger on the side he came from.
    HoldStick(engine::Vector2(0, -120), 10);
    // If he were still inside, a lowered gate would prove nothing, so the test stops here in that
    // case.
    ASSERT_LT(HeroPosition().z, -10.5f) << "out of the trigger again";
    world.Step(1);
    EXPECT_FLOAT_EQ(GroundManager::Instance()->doors[0]->transform()->position().y, Door::kSunkHeight);
}

TEST_F(BattleLoopTest, TheHordesSixthRoundEndsTheRoundsWhileTheWaveCounterPassesFive) {
    HandOff(1, 1);
    ASSERT_GT(StepUntil([&] { return game().wave == 5; }, 12 * kFramesPerSecond), 0);
    EXPECT_FALSE(game().isBattleEnd);
    // More than 55 frames is nearly two full seconds, so the fifth wave gets its whole interval
    // before the rounds end.
    ASSERT_GT(StepUntil([&] { return game().wave == 6; }, 3 * kFramesPerSecond), 55);
    EXPECT_TRUE(game().isBattleEnd);
    // The counter stands at 6, but the HUD holds at the last wave.
    EXPECT_EQ(UiDriver::TextOf("UIManager/txtWave"), "Wave 5/5");
}

TEST_F(BattleLoopTest, FromTheLastWaveEveryLiveMonsterGrowsStrongerEveryFiveSecondsSixtySevenTimesAtMost) {
    HandOff(0, 1, 0, KeepEveryMonster);
    StartStageRaid();
    ASSERT_GT(StepUntil([&] { return game().wave == GameManager::kLastWave; }, 90 * kFramesPerSecond), 0);
    world.Step(BornPlane::kSummonDelay + 0.1f);
    // The first monster on the list has been there longest, so it collects every bonus from the
    // first one on. Without damage nobody leaves the list, and its order stays that of arrival.
    EnemyController* early = GroundManager::Instance()->enemyList.begin()[0];
    EXPECT_FLOAT_EQ(early->atkBonus, 0);
    // Just past one five-second interval, so exactly one bonus of 0.1 has been added.
    world.Step(5.05f);
    EXPECT_NEAR(early->atkBonus, 0.1f, 1e-4f);
    EXPECT_NEAR(early->moveBonus, 0.1f, 1e-4f);
    // 400 s would hold 80 intervals. The bonuses stop at 67, after 335 s, which gives 6.7.
    world.Step(400);
    EXPECT_NEAR(early->atkBonus, 6.7f, 1e-3f) << "67 bonuses, then no more";
    // The newest monster. It came after the first bonus had been given, so it ends with a smaller
    // total.
    EnemyController* last = GroundManager::Instance()->enemyList.begin()[SummonedIds().size() - 1];
    EXPECT_LT(last->atkBonus, early->atkBonus) << "a monster of the last round missed the first bonus";
}

TEST_F(BattleLoopTest, WithTheNoMonsterSwitchTheFightIsOnAtOnceAndNothingComes) {
    for (int mode : {0, 1}) {
        // The switch is set through the hand-off's callback, so it is in place before the battle's
        // first rounds. Mode 0 then skips its wait for the hero at the pedestal.
        HandOff(mode, 1, 0, [](GameManager& battle) { battle.isNoMonster = true; });
        EXPECT_EQ(game().state, BattleState::Fighting) << "mode " << mode;
        // Time enough for four rounds at two seconds each.
        world.Step(8);
        EXPECT_TRUE(SummonedIds().empty());
        EXPECT_EQ(game().round, 0);
    }
}

// --- the timed challenges -------------------------------------------------------------------------

TEST_F(BattleLoopTest, TheChallengeTimerShowsItsCapForTheFirstThreeSecondsThenCountsDown) {
    HandOff(3, 1);
    world.Step(0.5f);
    EXPECT_EQ(UiDriver::TextOf("UIManager/timeNode/txtTime"), "60");
    // The clock really runs for 63 s and shows at most 60. At 0.5 s, 62.5 is left and the cap
    // shows; at 3.5 s, 59.5 is left and it reads 59.
    world.Step(3);
    EXPECT_EQ(UiDriver::TextOf("UIManager/timeNode/txtTime"), "59");
    EXPECT_FALSE(UiDriver::Find("UIManager/txtWave")->activeSelf()) << "a duel shows no wave";
    EXPECT_FALSE(UiDriver::Find("UIManager/txtMonsterCount")->activeSelf());
}

struct Verdict {
    const char* name;
    float heroHp;
    float opponentHp;  // 0: no opponent
    bool won;

    friend void PrintTo(const Verdict& v, std::ostream* os) { *os << v.name; }
};

class DuelVerdictTest : public BattleSceneWorld, public ::testing::WithParamInterface<Verdict> {};

TEST_P(DuelVerdictTest, AtTheEndOfTheTimerTheHeroWinsWithAtLeastTheFirstLiveMonstersHealth) {
    HandOff(3, 1);
    // Set directly, so the health at the end of the timer is exactly the one in the case.
    game().player->hp = GetParam().heroHp;
    if (GetParam().opponentHp > 0) {
        // The opponent a duel places in the scene, standing.
        engine::GameObject* opponent = engine::GameObject::Create("Opponent");
        auto* unit = opponent->AddComponent<EnemyController>();
        GroundManager::Instance()->enemyList.Add(unit);  // placed, not spawned: no monster row
        unit->hp = GetParam().opponentHp;
    }
    // The 60 s on show plus the 3 s held at the cap make 63: this stops a tenth short, and the
    // next step goes a tenth past.
    world.Step(62.9f);
    EXPECT_EQ(game().state, BattleState::Fighting);
    world.Step(0.2f);
    EXPECT_EQ(game().state, BattleState::Lost) << "the fight stops either way";
    EXPECT_TRUE(LayerManager::Instance()->challengeEndLayer->gameObject()->activeSelf());
    // The verdict is read from the record, because the state is Lost in every case. 500 against
    // 500 wins, 499 against 500 loses, and with nobody left to face 1 is enough.
    EXPECT_EQ(FabManager::Instance()->result, GetParam().won);
}

INSTANTIATE_TEST_SUITE_P(Verdicts, DuelVerdictTest,
                         ::testing::Values(Verdict{"EvenHealthWins", 500, 500, true},
                                           Verdict{"OneLessLoses", 499, 500, false},
                                           Verdict{"NoMonsterLeftWins", 1, 0, true}),
                         [](const ::testing::TestParamInfo<Verdict>& info) { return std::string(info.param.name); });

// Slime and boss: the timer running out loses, and the rounds stop with the fight.
TEST_F(BattleLoopTest, TheSlimeAndBossTimersRunningOutLoseTheBattleAndStopEverything) {
    for (int mode : {2, 4}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        HandOff(mode, 1);
        // These modes run 30 s plus the same 3 s at the start, so the end falls at 33 s, between
        // this step and the next.
        world.Step(32.9f);
        ASSERT_EQ(game().state, BattleState::Fighting);
        world.Step(0.2f);
        EXPECT_EQ(game().state, BattleState::Lost);
        EXPECT_FALSE(FabManager::Instance()->result);
        EXPECT_TRUE(LayerManager::Instance()->challengeEndLayer->gameObject()->activeSelf());
        EXPECT_EQ(UiDriver::TextOf("UIManager/timeNode/txtTime"), "0");
    }
}

// --- pause, speed, quit and retry --------------------------------------------------------------

TEST_F(BattleLoopTest, PauseStopsTimeAndContinueRestoresThePlayersSpeedChoice) {
    HandOff(1, 1);
    world.Step(1);
    ASSERT_TRUE(Press("UIManager/btnSpeed"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2);

    ASSERT_TRUE(Press("UIManager/btnPause"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(UIManager::Instance()->isPause);
    const int wave = game().wave;
    // Ten real seconds at time scale 0 add no game time. At normal speed five rounds would have
    // passed.
    world.Step(10);
    EXPECT_EQ(game().wave, wave) << "no round passes while paused";

    ASSERT_TRUE(Press("LayerManager/PauseLayer/Mask/Panel/btnContinue"));
    EXPECT_FALSE(UiDriver::Find("LayerManager/PauseLayer")->activeSelf());
    EXPECT_FALSE(UIManager::Instance()->isPause);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2) << "back at double speed";
    // 1.1 s at double speed is 2.2 game seconds. With the second before the pause that makes about
    // 3.2, past the round at 2 s but short of the one at 4 s, so the wave rises by exactly one.
    world.Step(1.1f);
    EXPECT_EQ(game().wave, wave + 1) << "two game seconds in one";

    ASSERT_TRUE(Press("UIManager/btnSpeed"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(BattleLoopTest, QuittingFromThePauseScreenEndsTheFightAndGoesHomeWithTheBattleLost) {
    HandOff(0, 2);
    // Left over on purpose: quitting has to overwrite it, or the home scene would take the battle
    // as won.
    FabManager::Instance()->result = true;  // an older win
    StartStageRaid();
    world.Step(3);
    ASSERT_TRUE(Press("UIManager/btnPause"));
    ASSERT_TRUE(Press("LayerManager/PauseLayer/Mask/Panel/btnQuit"));
    EXPECT_EQ(game().state, BattleState::Lost) << "the fight ends with the quit";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << "the result screen lets time run";
    world.Step(BornPlane::kSummonDelay);  // markers already down still bring their monsters
    const std::size_t summoned = SummonedIds().size();
    // Three rounds' worth of time. The wait above has already let the last markers finish, so any
    // newcomer now would be from a new round.
    world.Step(6);
    EXPECT_EQ(SummonedIds().size(), summoned) << "no rounds behind the result";

    ASSERT_TRUE(Press("LayerManager/BattleEndLayer/Mask/Panel/Lost/btnBack"));
    ASSERT_GT(StepUntilScene(SceneNames::home, 3 * kFramesPerSecond), 0);
    const FabManager* record = FabManager::Instance();
    EXPECT_FALSE(record->result);
    EXPECT_EQ(record->mode, 0);
    EXPECT_EQ(record->battleMap, 2) << "a lost stage is fought again";
}

TEST_F(BattleLoopTest, AStageRetryReloadsTheStageSceneWhoseLoadingCoverFadesOut) {
    HandOff(0, 1);
    ASSERT_TRUE(Press("UIManager/btnPause"));
    ASSERT_TRUE(Press("LayerManager/PauseLayer/Mask/Panel/btnQuit"));
    // A Ref turns false once its object is destroyed, which is how the test tells that the old
    // battle is gone. A plain pointer would be left dangling.
    Ref<GameManager> before = GameManager::Instance();
    world.Step(1.5f);  // the lost view's buttons rise in
    ASSERT_TRUE(Press("LayerManager/BattleEndLayer/Mask/Panel/Lost/btnRetry"));
    // Waits for the next load and not for a scene name, because the retry loads the scene that is
    // already active.
    ASSERT_GT(StepUntilNextScene(3 * kFramesPerSecond), 0);
    EXPECT_EQ(ActiveScene(), SceneNames::battleSeasons);
    world.StepFrames(1);
    EXPECT_FALSE(before);
    EXPECT_EQ(game().state, BattleState::Waiting) << "a fresh battle";
    LoadingLayer* cover = LayerManager::Instance()->loadingLayer.get();
    EXPECT_TRUE(cover->gameObject()->activeInHierarchy());
    world.Step(1.1f);
    EXPECT_FLOAT_EQ(cover->canvasGroup->alpha, 0) << "the cover is lifted";
}

TEST_F(BattleLoopTest, AChallengeRetryKeepsTheWipeShutAcrossTheLoadAndOpensItInTheReloadedScene) {
    HandOff(1, 4);
    ASSERT_TRUE(Press("UIManager/btnPause"));
    ASSERT_TRUE(Press("LayerManager/PauseLayer/Mask/Panel/btnQuit"));
    // Unlike the battle manager in the stage retry, this object has to outlive the load, and the
    // Ref shows that it did.
    Ref<LayerManager> router = LayerManager::Instance();
    world.Step(1.5f);  // the lost view's buttons rise in
    ASSERT_TRUE(Press("LayerManager/ChallengeEndLayer/Mask/Panel/Lost/btnRetry"));
    ASSERT_GT(StepUntilNextScene(3 * kFramesPerSecond), 0);
    EXPECT_EQ(ActiveScene(), SceneNames::battleDeck);
    ASSERT_TRUE(router) << "kept across the load";
    world.StepFrames(1);
    // The reloaded scene brings a router of its own, and the shared instance must still be the old
    // one, which holds the wipe in progress.
    EXPECT_EQ(LayerManager::Instance(), router.get()) << "the scene's own router gave way";
    EXPECT_EQ(FabManager::Instance()->battleMap, 4);
    // The router is carried over with its layers, so the result screen has to be closed or it
    // would cover the new battle.
    EXPECT_FALSE(router->challengeEndLayer->gameObject()->activeSelf());
    CircleLayer* wipe = router->circleLayer.get();
    EXPECT_NE(wipe->state, CircleLayer::kClosing) << "the wipe opens in the new scene";
    world.Step(1.5f);
    EXPECT_FALSE(wipe->gameObject()->activeSelf()) << "and puts itself away: the screen is uncovered";
}

// --- the arena's look ---------------------------------------------------------------------------

struct Look {
    int mode;
    int season;
    std::size_t land;
};

TEST_F(BattleLoopTest, OnlyTheLandOfTheSeasonOrOfTheChallengeModeShowsAndItsMusicPlays) {
    for (const Look& look : {Look{0, 0, 0}, Look{0, 3, 3}, Look{1, 2, 0}, Look{4, 1, 3}}) {
        SCOPED_TRACE("mode " + std::to_string(look.mode) + " season " + std::to_string(look.season));
        HandOff(look.mode, 1, look.season);
        const GroundManager* ground = GroundManager::Instance();
        // Goes through every land, so a second one left showing fails as well as the right one
        // missing.
        for (std::size_t i = 0; i < GroundManager::kLands; ++i) EXPECT_EQ(ground->lands[i]->activeSelf(), i == look.land) << i;
        const AudioManager* audio = AudioManager::Instance();
        EXPECT_EQ(audio->musicSource->clip, audio->seasonClips[look.land]);
    }
}

// Where a horde battle put its monsters, to the bit, after a run from a fresh world of `seed`.
std::string HordeSpawns(unsigned seed) {
    test::World world(seed);
    RegisterGameScenes(world.engine().scenes());
    // The battle scene reads its mode from this record, so the record has to exist and be set
    // before the scene is built.
    world.Build([](engine::Scene&) { engine::GameObject::Create("FabManager")->AddComponent<FabManager>(); });
    world.StepFrames(1);
    FabManager::Instance()->mode = 1;
    world.engine().scenes().BuildNow(SceneNames::battleDeck);
    KeepEveryMonster(*GameManager::Instance());
    // Long enough for the horde's five waves at two seconds each and for their markers to finish.
    world.Step(14);
    std::string spawns;
    // A double in %a takes at most 24 characters, so two of them with the comma, the semicolon and
    // the end mark need 51.
    char text[64];
    for (const EnemyController* monster : GroundManager::Instance()->enemyList) {
        const engine::Vector3 at = monster->transform()->position();
        // %a writes the exact binary value in hexadecimal, so two runs that differ in the last bit
        // give different strings.
        std::snprintf(text, sizeof text, "%a,%a;", static_cast<double>(at.x), static_cast<double>(at.z));
        spawns += text;
    }
    return spawns;
}

TEST(BattleDeterminismTest, TheSameSeedSpawnsTheSameBattle) {
    const std::string first = HordeSpawns(77);
    // One semicolon per monster. Without this check two empty runs would also compare equal.
    EXPECT_EQ(std::count(first.begin(), first.end(), ';'), 60);
    EXPECT_EQ(HordeSpawns(77), first);
    // Another seed must move the monsters, or the match above would hold even if the seed were
    // ignored.
    EXPECT_NE(HordeSpawns(78), first);
}

// --- the scene's saved copies ---------------------------------------------------------------

TEST_F(BattleLoopTest, TheBattleWritesBackOnlyTheSavedCopiesItLoaded) {
    engine::SaveStore& store = GameSaveStore();
    // Saved before the hand-off, because the battle takes its copies while starting up. No pay
    // record is saved, which the last check relies on.
    SaveKeys::diamond.Save(store, 120.0);
    SaveKeys::adCard.Save(store, 3);
    HandOff(0, 1);
    EXPECT_DOUBLE_EQ(game().diamond, 120);
    EXPECT_EQ(game().adCard, 3);
    game().diamond += 1000;
    game().SaveData();
    // 120 loaded plus 1000 earned, so the written value comes from the battle's copy and not from
    // a fresh count.
    EXPECT_DOUBLE_EQ(SaveKeys::diamond.Load(store), 1120);
    EXPECT_FALSE(SaveKeys::pay.Exists(store)) << "no pay record was loaded, none is written";
}

TEST_F(BattleLoopTest, WithoutSavedGemsTheCopiesKeepTheirDefaults) {
    PayMeta pay;
    // Not a default, and neither are the five cards below, so loading either by mistake would
    // show. With no gems saved the battle leaves all three copies alone, the saved cards and pay
    // record included.
    pay.weaponLevel = 7;
    SaveKeys::pay.Save(GameSaveStore(), pay);
    SaveKeys::adCard.Save(GameSaveStore(), 5);
    HandOff(0, 1);
    EXPECT_DOUBLE_EQ(game().diamond, 0);
    EXPECT_EQ(game().adCard, 0);
    EXPECT_FALSE(game().payMeta.has_value());
}

}  // namespace
