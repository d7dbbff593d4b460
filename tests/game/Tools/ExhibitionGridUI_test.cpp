#include "Tools/ExhibitionGridUI.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/UiBuilder.h"
#include "support/World.h"

namespace {

namespace ui = engine::ui;

// Three 200-high grids on a 1080 x 1920 screen.
class ExhibitionGridUITest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([this](engine::Scene&) {
            ui::Built screen = ui::Canvas("Canvas")
                                   .Children({ui::Panel("Grid0").Size(600, 200).With<ExhibitionGridUI>(),
                                              ui::Panel("Grid1").Size(600, 200).With<ExhibitionGridUI>(),
                                              ui::Panel("Grid2").Size(600, 200).With<ExhibitionGridUI>()})
                                   .Build(nullptr);
            for (const char* name : {"Grid0", "Grid1", "Grid2"}) grids.push_back(screen.Get<ExhibitionGridUI>(name));
        });
        world.StepFrames(1);
    }
    float Y(const ExhibitionGridUI* grid) const { return grid->transform()->localPosition().y; }

    test::World world;
    std::vector<ExhibitionGridUI*> grids;
};

TEST_F(ExhibitionGridUITest, EachDrawsItsOwnSpeedAndRisesByItASecond) {
    EXPECT_FALSE(grids[0]->speed == grids[1]->speed && grids[1]->speed == grids[2]->speed);
    for (ExhibitionGridUI* grid : grids) {
        EXPECT_GE(grid->speed, 20.f);
        EXPECT_LE(grid->speed, 40.f);
        EXPECT_FLOAT_EQ(grid->height, 200);
        const float before = Y(grid);
        world.Step(1.f);
        EXPECT_NEAR(Y(grid), before + grid->speed, 1e-3);
    }
}

TEST_F(ExhibitionGridUITest, AboveItsHalfHeightPastTheScreenItDropsByItsHeightAndTheScreen) {
    ExhibitionGridUI* grid = grids[0];
    const float step = grid->speed / 30.f;
    struct Case {
        float startY;
        bool drops;
    };
    // The top is at 100 + 1920.
    const Case cases[] = {{2020 - step - 0.01f, false}, {2020 - step + 0.01f, true}, {-500, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startY);
        grid->transform()->set_localPosition(engine::Vector3(0, c.startY, 0));
        world.StepFrames(1);
        EXPECT_NEAR(Y(grid), c.startY + step - (c.drops ? 2120.f : 0.f), 1e-2);
    }
}

}  // namespace
