// The world widgets' templates stand on the island's world canvas as billboards the camera draws,
// each at the size it is meant to have over its station.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>

#include "../../engine/render/RenderTestSupport.h"
#include "Home/TimeBubble.h"
#include "Scenes/SitePrefabs.h"
#include "UI/ProgressBar.h"
#include "UI/ProgressCropBar.h"
#include "UI/TxtPence.h"
#include "UI/UpgradeBar.h"
#include "UI/WareBubble.h"
#include "Tools/FarmBubble.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "support/World.h"

namespace {

// The prefab is kept as a function pointer and called only in SetUp, so listing the cases builds
// no template.
struct BillboardCase {
    const char* name;
    const engine::Prefab& (*prefab)();
    // World units, every part included (also those that only show now and then).
    float width;
    float height;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// BillboardCase.
void PrintTo(const BillboardCase& c, std::ostream* out) { *out << c.name; }

class WorldBillboardTest : public ::testing::TestWithParam<BillboardCase> {
protected:
    void SetUp() override {
        // The canvas has to exist before the widget, which is instantiated as its child. The
        // camera sits 10 up and 10 back, pitched 45 degrees, so it looks at the world origin.
        world.Build([&](engine::Scene&) {
            test::MakeCamera({0, 10, -10}, {45, 0, 0}, false);
            engine::GameObject* canvas = engine::ui::WorldCanvas("WorldCanvas").Build(nullptr).root();
            made = engine::Instantiate(GetParam().prefab(), canvas);
        });
        world.StepFrames(1);
    }

    test::World world;
    engine::GameObject* made = nullptr;
};

// The box around every graphic of the widget in world units; the widget stands unturned, so its
// face lies in the world's x-y plane.
engine::Vector2 DrawnSize(engine::GameObject& widget) {
    // The box starts inside out, so the first corner sets all four sides. The upper sides start
    // from lowest(), since min() is the smallest positive float and would hide negative
    // coordinates.
    float left = std::numeric_limits<float>::max(), bottom = left;
    float right = std::numeric_limits<float>::lowest(), top = right;
    // Passing true takes in inactive children too, because the expected sizes count parts that are
    // hidden at first.
    for (engine::Graphic* graphic : widget.GetComponentsInChildren<engine::Graphic>(true)) {
        engine::Vector3 corners[4];
        graphic->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        for (const engine::Vector3& corner : corners) {
            left = std::min(left, corner.x);
            right = std::max(right, corner.x);
            bottom = std::min(bottom, corner.y);
            top = std::max(top, corner.y);
        }
    }
    // With no graphic the sides are still inside out, and the result is zero instead of an
    // overflowing difference. Otherwise corners from x = -1.2 to 1.2 give a width of 2.4.
    return right < left ? engine::Vector2::zero() : engine::Vector2(right - left, top - bottom);
}

TEST_P(WorldBillboardTest, TheTemplateIsDrawnWhereItStands) {

    const engine::CanvasSnapshot snapshot = engine::CanvasSnapshot::Take();
    // This must stop the test on failure, since the next line indexes layer 0.
    ASSERT_EQ(snapshot.layers().size(), 1u);
    const auto& nodes = snapshot.layers()[0].nodes;
    // The widget is matched by object identity. The distance from its node to the end counts the
    // node itself, so a result above 1 means at least one node follows it.
    const auto root = std::find_if(nodes.begin(), nodes.end(), [&](const auto& node) { return node.object == made; });
    ASSERT_NE(root, nodes.end());
    // Below its root, its parts are drawn too.
    EXPECT_GT(nodes.end() - root, 1);
}

TEST_P(WorldBillboardTest, IsDrawnAtItsSizeInWorldUnits) {
    const engine::Vector2 size = DrawnSize(*made);
    EXPECT_NEAR(size.x, GetParam().width, 1e-3f);
    EXPECT_NEAR(size.y, GetParam().height, 1e-3f);
}

// Both tests run for each of the ten rows. The last argument turns a row's name into the test's
// suffix, so names must be unique and use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Widgets, WorldBillboardTest,
    ::testing::Values(BillboardCase{"WorkBar", &ProgressBar::Template, 3.504f, 0.984f},
                      BillboardCase{"StackBubble", &WareBubble::Template, 1.68f, 0.768f},
                      BillboardCase{"UpgradeBar", &UpgradeBar::Template, 1.44f, 0.672f},
                      BillboardCase{"IncomeText", &TxtPence::Template, 2.4f, 0.72f},
                      BillboardCase{"CropBar", &ProgressCropBar::Template, 1.2f, 0.16f},
                      BillboardCase{"CostSign", &SitePrefabs::Sign, 2.844f, 0.84f},
                      BillboardCase{"BlueprintBubble", &SitePrefabs::BlueprintBubble, 1.8f, 1.32f},
                      BillboardCase{"ConstructionBubble", &SitePrefabs::ConstructionBubble, 2.04f, 0.408f},
                      BillboardCase{"FarmBubble", &FarmBubble::Template, 2.4f, 1.9f},
                      BillboardCase{"TimeBubble", &TimeBubble::Template, 2.f, 0.6f}),
    [](const auto& info) { return info.param.name; });

}  // namespace
