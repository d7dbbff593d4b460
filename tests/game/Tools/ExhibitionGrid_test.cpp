#include "Tools/ExhibitionGrid.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/World.h"

namespace {

TEST(ExhibitionGrid, RisesAtItsSpeedAndDropsBackAboveTheTopInWorldHeight) {
    struct Case {
        const char* name;
        float parentY, localY, speed;
        int frames;
        float worldY;
    };
    const Case cases[] = {
        {"rises a unit a second", 0, 0, 1, 30, 1},
        {"just below the top it stays", 0, 4.39f, 3, 1, 4.49f},
        {"past the top it drops by 6.5", 0, 4.45f, 3, 1, 4.55f - 6.5f},
        {"the world height decides, not the local one", 3, 1.45f, 3, 1, 4.55f - 6.5f},
        {"standing still never drops", 0, 4.4f, 0, 30, 4.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::World world;
        ExhibitionGrid* grid = nullptr;
        world.Build([&](engine::Scene&) {
            engine::GameObject* parent = engine::GameObject::Create("Showcase");
            parent->transform()->set_position(engine::Vector3(0, c.parentY, 0));
            engine::GameObject* object = engine::GameObject::Create("Grid", parent);
            object->transform()->set_localPosition(engine::Vector3(2, c.localY, 1));
            grid = object->AddComponent<ExhibitionGrid>();
            grid->speed = c.speed;
        });
        world.StepFrames(c.frames);
        const engine::Vector3 at = grid->transform()->position();
        EXPECT_NEAR(at.y, c.worldY, 1e-4);
        EXPECT_FLOAT_EQ(at.x, 2);
        EXPECT_FLOAT_EQ(at.z, 1);
    }
}

}  // namespace
