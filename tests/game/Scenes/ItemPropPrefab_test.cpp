// The item cell's parts are drawn over the cell itself: its pictures fill it or sit inset in it,
// none reaching past its edge.
#include "Scenes/ItemPropPrefab.h"

#include <gtest/gtest.h>

#include "engine/core/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "support/UiTestSupport.h"
#include "support/World.h"

namespace {

// The side length comes from the prefab itself, so the expected rectangles follow it: an inset of
// 16 on each side leaves kCell - 32.
constexpr float kCell = ItemPropPrefab::kCellSize;

// Cell units from the cell's bottom-left corner.
struct PartCase {
    const char* path;
    float x, y, width, height;
};

// Takes corner 0 as the origin and corner 2 as the one opposite. Subtracting the cell's corner
// cancels where the canvas puts the cell, so a part that fills it gives (0, 0, kCell, kCell).
// Scale is not divided out: the figures are cell units as long as the canvas draws at scale one.
engine::Rect DrawnWithin(const engine::RectTransform& part, const engine::RectTransform& cell) {
    engine::Vector3 corners[4];
    engine::Vector3 cellCorners[4];
    part.GetWorldCorners(corners);
    cell.GetWorldCorners(cellCorners);
    return engine::Rect(corners[0].x - cellCorners[0].x, corners[0].y - cellCorners[0].y, corners[2].x - corners[0].x,
                        corners[2].y - corners[0].y);
}

TEST(ItemPropPrefabTest, EveryPartIsDrawnOverTheCell) {
    test::World world;
    engine::GameObject* cell = nullptr;
    world.Build([&](engine::Scene&) {
        cell = engine::Instantiate(ItemPropPrefab::Template(), uitest::MakeCanvas()->gameObject());
    });
    ASSERT_NE(cell, nullptr);
    const auto* cellRect = cell->GetComponent<engine::RectTransform>();

    // Paths are relative to the cell. In the inset rows the offset and size add up to the cell, as
    // in 8 + (kCell - 16) + 8 for txtCount.
    const PartCase parts[] = {
        {"bg", 0, 0, kCell, kCell},
        {"bg/icon", 16, 16, kCell - 32, kCell - 32},
        {"bg/txtCount", 8, 4, kCell - 16, 48},
        {"cloth", 0, 0, kCell, kCell},
        {"cloth/frame", 0, 0, kCell, kCell},
        {"cloth/icon", 16, 16, kCell - 32, kCell - 32},
        {"engine/frame", 0, 0, kCell, kCell},
        {"partnerNode", 0, 0, kCell, kCell},
        {"partnerNode/frame", 0, 0, kCell, kCell},
        {"partnerNode/frame/portrait", 16, 16, kCell - 32, kCell - 32},
        {"partnerNode/countPlate", 0, 0, kCell, 48},
    };
    for (const PartCase& c : parts) {
        // Names the path in a failure, which the shared check below could not tell.
        SCOPED_TRACE(c.path);
        engine::GameObject* part = cell->Find(c.path);
        ASSERT_NE(part, nullptr);
        uitest::ExpectRect(DrawnWithin(*part->GetComponent<engine::RectTransform>(), *cellRect), c.x, c.y, c.width,
                           c.height);
    }
}

}  // namespace
