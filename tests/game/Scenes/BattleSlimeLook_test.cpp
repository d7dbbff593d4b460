// The Slime challenge's slime as the window draws it: its jelly in its own colour, white while a
// hit's flash lasts, then its own colour again.
#include <gtest/gtest.h>

#include <optional>

#include "Battle/BattleMode.h"
#include "Battle/DmgSourceType.h"
#include "Battle/ElementType.h"
#include "tests/game/Battle/BattleSceneWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/WorldPainter.h"
#include "support/RenderTestSupport.h"

namespace {

using engine::Color;
using engine::Vector3;

class BattleSlimeLookTest : public gametest::BattleSceneWorld {
protected:
    // What the main camera shows a little right of the middle of the slime's jelly (its face is
    // in the middle).
    std::optional<Color> JellySeen(const EnemyController& slime) {
        list.Clear();
        painter.Paint(*engine::Camera::main(), list);
        const Vector3 side = slime.body->position() + Vector3(0.3f, 0.4f, 0);
        const Vector3 screen = engine::Camera::main()->WorldToScreenPoint(side);
        return test::ColourAt(list, {screen.x, screen.y});
    }

    engine::WorldPainter painter;
    engine::DrawList list;
};

TEST_F(BattleSlimeLookTest, AHitSlimeShowsWhiteWhileItsFlashLastsThenItsJellyAgain) {
    HandOff(static_cast<int>(BattleMode::Slime), 1);
    for (int i = 0; i < 10 * kFramesPerSecond && GroundManager::Instance()->enemyList.empty(); ++i) world.StepFrames(1);
    ASSERT_FALSE(GroundManager::Instance()->enemyList.empty());
    EnemyController* slime = *GroundManager::Instance()->enemyList.begin();
    world.Step(EnemyController::kAppearSeconds);

    const std::optional<Color> jelly = JellySeen(*slime);
    ASSERT_TRUE(jelly);
    EXPECT_GT(jelly->g, jelly->r) << "green, not white";
    slime->Hurt(1, DmgSourceType::Player, ElementType::Non, 0, false);
    ASSERT_GT(slime->hp, 0);
    EXPECT_EQ(JellySeen(*slime)->ToRGBA32(), Color::white().ToRGBA32());
    world.Step(0.2f);
    EXPECT_EQ(JellySeen(*slime)->ToRGBA32(), jelly->ToRGBA32());
}

}  // namespace
