#include "Tools/Pile.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/World.h"

namespace {

TEST(Pile, ChangePileFlipsBetweenTheFirstTwoChildrenShowingOnlyThatOne) {
    struct Case {
        int children;
        int startIndex;
        int changes;
        int index;
    };
    const Case cases[] = {
        {2, 0, 1, 1},
        {2, 1, 1, 0},
        {2, 0, 2, 0},
        {3, 0, 3, 1},  // a third child is never shown
        {3, 2, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.children << " children from " << c.startIndex << ", " << c.changes
                                        << " changes");
        test::World world;
        Pile* pile = nullptr;
        world.Build([&](engine::Scene&) {
            engine::GameObject* object = engine::GameObject::Create("Pile");
            for (int i = 0; i < c.children; ++i) engine::GameObject::Create("Look" + std::to_string(i), object);
            pile = object->AddComponent<Pile>();
            pile->index = c.startIndex;
        });
        for (int i = 0; i < c.changes; ++i) pile->ChangePile();
        EXPECT_EQ(pile->index, c.index);
        for (int i = 0; i < c.children; ++i) {
            EXPECT_EQ(pile->gameObject()->GetChild(i)->activeSelf(), i == c.index) << i;
        }
    }
}

}  // namespace
