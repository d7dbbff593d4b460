// The island's trip to its first battle stage as a player makes it: the avatar walks onto the
// open stage's entry pad with the stick, the battle loads, the hero wins the raid and opens the
// end chest, and the result screen's plain claim brings the island back with the win's rewards.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Battle/CoreStage.h"
#include "Home/BattleField.h"
#include "Home/BattleGate.h"
#include "Home/BattleStage.h"
#include "Managers/BuildManager.h"
#include "Managers/FabManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Scenes/SceneNames.h"
#include "UI/BoxLayer.h"
#include "game/Battle/BattleSceneWorld.h"
#include "support/JoystickPilot.h"

namespace gametest {

class StageTripWorld : public BattleSceneWorld {
protected:
    static constexpr const char* kBoxSkip = "HomeScreens/BoxLayer/Mask/Panel/btnSkip";
    static constexpr const char* kBoxOk = "HomeScreens/BoxLayer/Mask/Panel/btnOk";

    static BattleField& Field() { return *BuildManager::Instance()->battleField; }
    static BattleStage& FirstStage() { return *Field().Stage(0); }

    void WalkOntoTheFirstStage() {
        JoystickPilot pilot(world, *HomeManager::Instance()->player);
        const engine::Vector3 pad = FirstStage().gate->trigger->position();
        ASSERT_GE(pilot.WalkTo(pad, 0.4f, 40 * kFramesPerSecond), 0) << "the pad is reachable";
    }

    // From the island into the first stage, won, and home again.
    void PlayTheFirstStage() {
        WalkOntoTheFirstStage();
        ASSERT_GT(StepUntilScene(SceneNames::battleSeasons, 6 * kFramesPerSecond), 0) << "the pad hands the battle over";
        world.Step(2.f);
        WinTheStage();
        world.Step(2.f);  // the result screen's chests come up
        ASSERT_TRUE(Press("LayerManager/BattleEndLayer/Mask/Panel/Won/Tip/btnClaim"));
        ASSERT_GT(StepUntilScene(SceneNames::home, 10 * kFramesPerSecond), 0);
    }

    // The raid at the pedestal, won, and the end chest opened.
    void WinTheStage() {
        StartStageRaid();
        ASSERT_GT(StepUntil([&] { return game().state != BattleState::Fighting && game().state != BattleState::Waiting; },
                            240 * kFramesPerSecond),
                  0);
        ASSERT_EQ(game().state, BattleState::Won);
        world.Step(4.5f);
        WalkNorthUntilWithin(CoreStage::kChestReach - 0.5f);
        ASSERT_GT(StepUntil([&] { return FabManager::Instance()->result; }, 10 * kFramesPerSecond), 0);
    }

    // The boxes the win brought open one after another: each is skipped to its result and closed.
    ::testing::AssertionResult TapThroughTheWonBoxes() {
        const BoxLayer& box = *LayerHomeManager::Instance()->boxLayer;
        const auto shown = [&] { return box.gameObject()->activeSelf(); };
        if (StepUntil(shown, 2 * kFramesPerSecond) < 0) return ::testing::AssertionFailure() << "no box screen opened";
        const int steps = StepUntil([&] {
            if (!shown()) return true;
            if (box.isOpenAble && !(box.itemList.empty() && box.propList.empty())) Press(kBoxSkip);
            if (!box.isOpenAble) Press(kBoxOk);
            return false;
        }, 30 * kFramesPerSecond);
        if (steps < 0) return ::testing::AssertionFailure() << "the box screens never closed";
        return ::testing::AssertionSuccess();
    }

    // A screen takes a tap only once it is ready for one.
    ::testing::AssertionResult TapShut(const std::function<bool()>& ready, const std::string& close) {
        if (StepUntil(ready, 6 * kFramesPerSecond) < 0) return ::testing::AssertionFailure() << close << " never got ready";
        if (!Press(close.c_str())) return ::testing::AssertionFailure() << close << " took no press";
        return ::testing::AssertionSuccess();
    }
};

}  // namespace gametest
