// Stage battles played from the island's hand-off, as a player plays them: the hero walks through
// the gate to the pedestal with the stick, then its gun and weapons fight by themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "Battle/CoreStage.h"
#include "Battle/HealthBar.h"
#include "Battle/PlayerController.h"
#include "Battle/WeaponController.h"
#include "Managers/WeaponManager.h"
#include "Battle/BuffController.h"
#include "UI/Joystick.h"
#include "engine/ui/Image.h"
#include "game/Battle/BattleSceneWorld.h"

namespace {

struct Outcome {
    BattleState state;
    bool result;  // what the record carries home
    int weapons;  // on the hero's rack
    float lowestBar;  // the least of the hero's health bar the player saw
    bool endShown;  // the result screen
    std::string hash;  // the whole run, to the frame
};

class StageRun : public gametest::BattleSceneWorld {
public:
    void TestBody() override {}

    // The hero carries `weapons` weapons at level 100 into stage `map`.
    Outcome Play(int weapons = WeaponManager::kSlots, int map = 1) {
        world.Build([weapons](engine::Scene&) {
            engine::GameObject::Create("FabManager")->AddComponent<FabManager>();
            auto* collection = engine::GameObject::Create("WeaponManager")->AddComponent<WeaponManager>();
            for (int slot = 0; slot < weapons; ++slot) {
                collection->weapons.push_back(WeaponMeta{slot + 1, 100, 0});
                collection->weaponEquiped[static_cast<std::size_t>(slot)] = slot + 1;
            }
        });
        world.StepFrames(1);
        FabManager* record = FabManager::Instance();
        record->mode = 0;
        record->battleMap = map;
        Open(SceneNames::battleSeasons);
        world.StepFrames(1);
        StartStageRaid();
        EXPECT_GT(StepUntil([&] { return game().state == BattleState::Fighting; }, 5 * kFramesPerSecond), 0)
            << "the raid starts at the pedestal";
        const HealthBar* bar = game().player->GetComponent<HealthBar>();
        float lowestBar = 1;
        const int frames = StepUntil(
            [&] {
                if (bar->UIbar && bar->UIbar->activeSelf()) lowestBar = std::min(lowestBar, bar->healthSlider->fillAmount());
                return game().state != BattleState::Fighting;
            },
            240 * kFramesPerSecond);
        if (game().state == BattleState::Lost) world.Step(2.5f);  // the defeat waits 2 s of real time
        if (game().state == BattleState::Won) {
            // The end chest rises on the pedestal; the hero walks up to it.
            world.Step(4.5f);
            WalkNorthUntilWithin(CoreStage::kChestReach - 0.5f);
            StepUntil([&] { return record->result; }, 10 * kFramesPerSecond);
        }
        std::ostringstream hash;
        hash << frames << ' ' << game().monsterKilled << ' ' << game().player->hp << ' ' << HeroPosition().x << ' '
             << HeroPosition().z;
        const auto* rack = game().player->GetComponent<WeaponController>();
        const bool endShown = test::UiDriver::Find("LayerManager/BattleEndLayer")->activeInHierarchy();
        return {game().state, record->result, static_cast<int>(rack->weaponList.size()), lowestBar, endShown, hash.str()};
    }
};

TEST(HeroBattleTest, AnArmedHeroWinsTheFirstStageAndOpensTheEndChestTheSameWayEveryRun) {
    Outcome won;
    {
        StageRun run;
        won = run.Play();
    }
    EXPECT_EQ(won.state, BattleState::Won) << won.hash;
    EXPECT_TRUE(won.result) << "the win goes home in the record";
    EXPECT_EQ(won.weapons, 6);
    StageRun again;
    EXPECT_EQ(again.Play().hash, won.hash);
}

// The fourth stage's wolves, bees and archers hit harder than the first stage's hearts heal.
TEST(HeroBattleTest, AHeroWithOnlyItsGunIsWornDownOnTheFourthStageAndLosesTheSameWayEveryRun) {
    constexpr int kFourthStage = 4;
    Outcome lost;
    {
        StageRun run;
        lost = run.Play(0, kFourthStage);
    }
    EXPECT_EQ(lost.state, BattleState::Lost) << lost.hash;
    EXPECT_EQ(lost.weapons, 0);
    EXPECT_LT(lost.lowestBar, 0.5f) << "the hero's bar falls as the monsters hit it";
    EXPECT_TRUE(lost.endShown);
    EXPECT_FALSE(lost.result) << "a loss goes home in the record";
    StageRun again;
    EXPECT_EQ(again.Play(0, kFourthStage).hash, lost.hash);
}

}  // namespace

namespace {

class HeroWalkTest : public gametest::BattleSceneWorld {
protected:
    // Screen pixels of a full push: a small tilt tells the stick's scale.
    float StickReach() {
        const engine::Vector2 centre = *test::UiDriver::ScreenCentreOf(kStick);
        const Joystick* stick = static_cast<PlayerController*>(game().player.get())->joystick.get();
        Press(centre, engine::InputEvent::Type::PointerDown);
        Press(centre + engine::Vector2(0, 10), engine::InputEvent::Type::PointerMove);
        world.StepFrames(1);
        const float reach = 10 / stick->Vertical();
        Press(centre + engine::Vector2(0, 10), engine::InputEvent::Type::PointerUp);
        world.StepFrames(1);
        return reach;
    }
    static void Press(engine::Vector2 at, engine::InputEvent::Type type) {
        engine::InputEvent event;
        event.type = type;
        event.position = at;
        engine::Input::Feed(event);
    }
};

TEST_F(HeroWalkTest, AShortPushOfTheStickIsIgnoredAndALongerOneWalksAtFullSpeed) {
    HandOff(0, 1);
    world.Step(1.6f);
    const float reach = StickReach();
    const engine::Vector3 start = HeroPosition();
    HoldStick(engine::Vector2(0, 0.3f * reach), 30);
    EXPECT_NEAR((HeroPosition() - start).magnitude(), 0, 1e-4f) << "a push of 0.3 is inside the dead zone";
    HoldStick(engine::Vector2(0, 0.4f * reach), 30);
    const engine::Vector3 walked = HeroPosition() - start;
    EXPECT_NEAR(walked.z, 3.5f, 0.25f) << "a second at full speed, north";
    EXPECT_NEAR(walked.x, 0, 1e-3f);
}

TEST_F(HeroWalkTest, TheHeroStandsStillUntilItsStartSequenceHasRun) {
    HandOff(0, 1);
    const engine::Vector3 start = HeroPosition();
    HoldStick(engine::Vector2(0, 120), 30);
    EXPECT_NEAR((HeroPosition() - start).magnitude(), 0, 1e-4f);
}

TEST_F(HeroWalkTest, AStuckHeroStaysWhereItIsWithTheStickPushed) {
    HandOff(0, 1);
    world.Step(1.6f);
    game().player->buffController->AddBuff(BuffType::Stick, 5, 0);
    ASSERT_TRUE(game().player->buffController->IsHaveBuff(BuffType::Stick));
    const engine::Vector3 start = HeroPosition();
    HoldStick(engine::Vector2(0, 120), 15);
    EXPECT_NEAR((HeroPosition() - start).magnitude(), 0, 1e-4f);
}

}  // namespace
