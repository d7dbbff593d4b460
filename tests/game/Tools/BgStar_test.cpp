/*
 * Runs a single star tile on a full-screen canvas and checks its start values, its drift and its
 * jump back to the bottom. A tile is placed while the world is built, and the first frame then
 * starts it. Positions are local to the stretched parent, so 0 is the middle of the screen.
 */
#include "Tools/BgStar.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiBuilder.h"
#include "support/World.h"

namespace {

namespace ui = engine::ui;

// Every case sets its own screen; the next test gets the headless one back.
struct ScreenSize {
    ScreenSize(int width, int height) { engine::Screen::SetSize(width, height); }
    ~ScreenSize() { engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight); }
};

// One tile on a full-screen overlay, started.
class BgStarTest : public ::testing::Test {
protected:
    BgStar* MakeTile(engine::Vector2 at) {
        world.Build([&](engine::Scene&) {
            ui::Built screen = ui::Canvas("Canvas").Child(ui::Panel("Node").Anchor(ui::Stretch)).Build(nullptr);
            engine::GameObject* tile = engine::Instantiate(BgStar::Template(), screen["Node"]);
            tile->transform()->set_localPosition(engine::Vector3(at.x, at.y, 0));
            star = tile->GetComponent<BgStar>();
        });
        return star;
    }
    engine::Vector3 At() const { return star->transform()->localPosition(); }

    test::World world;
    BgStar* star = nullptr;
};

TEST_F(BgStarTest, OnStartItTakesItsHeightAndTheRowsTheScreenNeeds) {
    struct Case {
        int screenHeight;
        int verticalCount;
    };
    // The counts fit two rows for every full 672 of height plus two more: 671 gives 2, 1344 gives
    // 6, and 1920 also gives 6.
    const Case cases[] = {{1920, 6}, {1280, 4}, {2560, 8}, {671, 2}, {1344, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenHeight);
        ScreenSize screen(1080, c.screenHeight);
        MakeTile({0, 0});
        world.StepFrames(1);
        EXPECT_FLOAT_EQ(star->height, 120);
        EXPECT_EQ(star->verticalCount, c.verticalCount);
    }
}

TEST_F(BgStarTest, ItDriftsAFixedShareOfTheScreenEveryFrameWhateverTheFrameTime) {
    MakeTile({100, -200});
    world.StepFrames(1);
    // The expected step is a thousandth of the 1080 x 1920 screen, left and up, for a long frame
    // as for a short one.
    for (float frameSeconds : {1.f / 30.f, 0.25f, 0.001f}) {
        SCOPED_TRACE(frameSeconds);
        const engine::Vector3 before = At();
        world.engine().Frame(frameSeconds);
        EXPECT_NEAR(At().x, before.x - 1.08f, 1e-3);
        EXPECT_NEAR(At().y, before.y + 1.92f, 1e-3);
    }
}

TEST_F(BgStarTest, PastTheTopItJumpsBackBelowTheLowestRow) {
    // On 1080 x 1920 with 120-high tiles the top is at 960 + 60; six rows make the jump.
    struct Case {
        float startY;
        bool jumps;
    };
    // The limit of 1020 is compared after the move: 1017 + 1.92 = 1018.92 stays, while 1019 + 1.92
    // = 1020.92 jumps by 6 * 336 down to -995.08. Far below the screen nothing happens, as -3000
    // shows.
    const Case cases[] = {{1017.f, false}, {1019.f, true}, {1100.f, true}, {-3000.f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startY);
        MakeTile({0, 0});
        world.StepFrames(1);
        star->transform()->set_localPosition(engine::Vector3(40, c.startY, 0));
        world.StepFrames(1);
        const float x = 40 - 1.08f + (c.jumps ? 6 * 189.f : 0.f);
        const float y = c.startY + 1.92f - (c.jumps ? 6 * 336.f : 0.f);
        EXPECT_NEAR(At().x, x, 1e-3);
        EXPECT_NEAR(At().y, y, 1e-3);
    }
}

}  // namespace
