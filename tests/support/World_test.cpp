#include "support/World.h"

#include <gtest/gtest.h>

#include "engine/ui/UiBuilder.h"
#include "support/UiTestSupport.h"

namespace {

namespace ui = engine::ui;

// The world presses through the real event system, so what covers a button or hides it stops the
// press as it would at the window.
TEST(WorldUiTest, PressesAndReadsTheUiByPath) {
    uitest::ScreenSizeGuard screenGuard;
    test::World world;
    engine::Screen::SetSize(540, 960);
    int shopClicks = 0;
    int coveredClicks = 0;
    ui::Canvas("HomeCanvas")
        .Children({
            ui::Button("btnShop").At(0, 200).Size(200, 100).Label("Shop", 36).OnClick([&] { ++shopClicks; }),
            ui::Button("btnHidden").Active(false),
            ui::Button("btnCovered").At(0, -200).Size(200, 100).OnClick([&] { ++coveredClicks; }),
            ui::Image("cover").At(0, -200).Size(300, 150),
            ui::Text("txtPence", "1.2K"),
        })
        .Build(nullptr);

    EXPECT_TRUE(world.Press("HomeCanvas/btnShop"));
    EXPECT_EQ(shopClicks, 1);
    EXPECT_FALSE(world.Press("HomeCanvas/btnHidden"));
    EXPECT_FALSE(world.Press("HomeCanvas/btnCovered"));
    EXPECT_EQ(coveredClicks, 0);
    EXPECT_FALSE(world.Press("HomeCanvas/missing"));

    EXPECT_EQ(world.TextOf("HomeCanvas/btnShop"), "Shop");
    EXPECT_EQ(world.TextOf("HomeCanvas/txtPence"), "1.2K");
    EXPECT_EQ(world.TextOf("HomeCanvas/missing"), "");
}

}  // namespace
