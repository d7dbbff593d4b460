// The world widgets' templates stand on the island's world canvas as billboards the camera draws.
#include <gtest/gtest.h>

#include "../../engine/render/RenderTestSupport.h"
#include "Scenes/SitePrefabs.h"
#include "UI/ProgressBar.h"
#include "UI/ProgressCropBar.h"
#include "UI/TxtPence.h"
#include "UI/UpgradeBar.h"
#include "UI/WareBubble.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/UiBuilder.h"
#include "support/World.h"

namespace {

struct BillboardCase {
    const char* name;
    const engine::Prefab& (*prefab)();
};

class WorldBillboardTest : public ::testing::TestWithParam<BillboardCase> {};

TEST_P(WorldBillboardTest, TheTemplateIsDrawnWhereItStands) {
    test::World world;
    engine::GameObject* made = nullptr;
    world.Build([&](engine::Scene&) {
        test::MakeCamera({0, 10, -10}, {45, 0, 0}, false);
        engine::GameObject* canvas = engine::ui::WorldCanvas("WorldCanvas").Build(nullptr).root();
        made = engine::Instantiate(GetParam().prefab(), canvas);
    });
    world.StepFrames(1);

    const engine::CanvasSnapshot snapshot = engine::CanvasSnapshot::Take();
    ASSERT_EQ(snapshot.layers().size(), 1u);
    const auto& nodes = snapshot.layers()[0].nodes;
    const auto root = std::find_if(nodes.begin(), nodes.end(), [&](const auto& node) { return node.object == made; });
    ASSERT_NE(root, nodes.end());
    // Below its root, its parts are drawn too.
    EXPECT_GT(nodes.end() - root, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Widgets, WorldBillboardTest,
    ::testing::Values(BillboardCase{"WorkBar", &ProgressBar::Template}, BillboardCase{"StackBubble", &WareBubble::Template},
                      BillboardCase{"UpgradeBar", &UpgradeBar::Template}, BillboardCase{"IncomeText", &TxtPence::Template},
                      BillboardCase{"CropBar", &ProgressCropBar::Template}, BillboardCase{"CostSign", &SitePrefabs::Sign},
                      BillboardCase{"BlueprintBubble", &SitePrefabs::BlueprintBubble},
                      BillboardCase{"ConstructionBubble", &SitePrefabs::ConstructionBubble}),
    [](const auto& info) { return info.param.name; });

}  // namespace
