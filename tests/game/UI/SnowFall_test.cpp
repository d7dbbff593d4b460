/*
 * Checks the snow layer on a canvas of its own: small flakes inside the area that take no touch,
 * sinking and coming back in at the top. The fixture builds the layer, switches it on and runs one
 * frame, so each test starts with flakes in place.
 */
#include "UI/SnowFall.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "support/World.h"

namespace {

namespace ui = engine::ui;
using engine::Vector2;

class SnowFallTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([&](engine::Scene&) {
            ui::Built screen = ui::Canvas("Canvas").Child(SnowFall::Layout("snow")).Build(nullptr);
            snow = screen["snow"];
        });
        snow->SetActive(true);
        world.StepFrames(1);
    }

    engine::RectTransform* Flake(int i) { return snow->GetChild(i)->GetComponent<engine::RectTransform>(); }
    engine::Rect Area() { return snow->GetComponent<engine::RectTransform>()->rect(); }

    test::World world;
    engine::GameObject* snow = nullptr;
};

TEST_F(SnowFallTest, SmallFlakesOverTheScreenLeaveItVisibleAndTakeNoTouch) {
    ASSERT_EQ(snow->childCount(), SnowFall::kFlakes);
    const engine::Rect area = Area();
    float covered = 0;
    for (int i = 0; i < SnowFall::kFlakes; ++i) {
        const Vector2 size = Flake(i)->sizeDelta();
        const Vector2 at = Flake(i)->anchoredPosition();
        covered += size.x * size.y;
        EXPECT_LE(std::abs(at.x), area.width / 2);
        EXPECT_LE(std::abs(at.y), area.height / 2);
        EXPECT_FALSE(snow->GetChild(i)->GetComponent<engine::Image>()->raycastTarget);
    }
    // Sums the flakes' full rectangles, counting overlaps twice, and allows 2 percent: 10000 on an
    // area of 1000 by 500.
    EXPECT_LT(covered, 0.02f * area.width * area.height) << "the snow must not hide the island";
}

TEST_F(SnowFallTest, FlakesFallAndComeBackInAboveTheTop) {
    const float startY = Flake(0)->anchoredPosition().y;
    world.StepFrames(10);
    EXPECT_LT(Flake(0)->anchoredPosition().y, startY);

    // Positions are measured from the centre, so a height of 600 puts the bottom at -300 and the
    // moved flake at -400.
    const float bottom = -Area().height / 2;
    Flake(1)->set_anchoredPosition(Vector2(0, bottom - 100));
    world.StepFrames(1);
    EXPECT_GT(Flake(1)->anchoredPosition().y, 0) << "a flake below the bottom re-enters at the top";
}

}  // namespace
