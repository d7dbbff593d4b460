/*
 * Builds a star background node on a canvas and checks how it fills the screen with copies of its
 * first child. The size has to be set and the template placed under the node before the first
 * frame runs, because the layout is read right after it. Two tests use a tile that does not move,
 * so exact counts and positions can be compared. The last one uses the node's own layout, whose
 * tiles drift, and so checks only the direction they have moved.
 */
#include "Tools/BgStarNode.h"

#include <gtest/gtest.h>

#include "Tools/BgStar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "support/World.h"

namespace {

namespace ui = engine::ui;

// Sets the screen size for one scope and puts the default back at its end, also when an ASSERT
// leaves the test early. Create it before MakeNode, which lays the tiles out for the current size.
struct ScreenSize {
    ScreenSize(int width, int height) { engine::Screen::SetSize(width, height); }
    ~ScreenSize() { engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight); }
};

// A tile that stays where it is put, so the layout can be read as the node made it.
const engine::Prefab& StillTile() {
    static const engine::Prefab prefab("Tile", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>()->set_sizeDelta(engine::Vector2(50, 50));
    });
    return prefab;
}

class BgStarNodeTest : public ::testing::Test {
protected:
    BgStarNode* MakeNode(const engine::Prefab& tile) {
        world.Build([&](engine::Scene&) {
            // The tile is put under the panel before the component is added, so it is child 0, the
            // one the node takes as its template.
            ui::Built screen = ui::Canvas("Canvas").Child(ui::Panel("Node").Anchor(ui::Stretch)).Build(nullptr);
            engine::Instantiate(tile, screen["Node"]);
            node = screen["Node"]->AddComponent<BgStarNode>();
        });
        world.StepFrames(1);
        return node;
    }

    test::World world;
    BgStarNode* node = nullptr;
};

TEST_F(BgStarNodeTest, FillsTheScreenWithRowsOfPairsAndHidesTheTemplate) {
    struct Case {
        int width, height;
        int copies;  // rows x (1 + further copies) x 2
    };
    // Taking the first case, 6 rows of 8 pairs give 96 copies. With the hidden template there are
    // 97 hearts, hence the copies + 1 below.
    const Case cases[] = {
        {1080, 1920, 6 * 8 * 2},
        {720, 1280, 4 * 8 * 2},
        {1440, 2560, 8 * 10 * 2},
        {600, 600, 2 * 6 * 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        ScreenSize screen(c.width, c.height);
        MakeNode(StillTile());
        ASSERT_EQ(node->hearts.size(), static_cast<std::size_t>(c.copies + 1));
        EXPECT_EQ(node->hearts[0], node->heart);
        EXPECT_EQ(node->heart.get(), node->gameObject()->GetChild(0));
        EXPECT_FALSE(node->heart->activeSelf());
        EXPECT_EQ(node->gameObject()->childCount(), c.copies + 1);
        for (std::size_t i = 1; i < node->hearts.size(); ++i) {
            EXPECT_TRUE(node->hearts[i]->activeSelf());
            EXPECT_EQ(node->hearts[i]->parent(), node->gameObject());
        }
    }
}

TEST_F(BgStarNodeTest, RowsStepDownAndAcrossFromTheTopLeft) {
    // 1080 x 1920: b = 4, d = 2, so g = 2 and seven further copies a row, 16 copies a row.
    MakeNode(StillTile());
    struct Case {
        std::size_t heart;
        float x, y;
    };
    // Partners sit at (+266, -94.5) from their head, rows step by (189, -336), and copies along a
    // row step by (343, 147), starting 2 steps back. Heart 96 is the last partner of row 5: 189 +
    // 266 + 4 * 343 = 1827 and -1008 - 94.5 + 4 * 147 = -514.5.
    const Case cases[] = {
        {1, -756, 672},           // row 0 head
        {2, -490, 577.5f},        // its partner
        {3, -1442, 378},          // first further copy: 2 steps back along the row
        {4, -1176, 283.5f},
        {7, -756, 672},           // j = g lands on the head again
        {17, -567, 336},          // row 1 head
        {81, 189, -1008},         // row 5 head
        {96, 1827, -514.5f},      // the last partner
    };
    ASSERT_EQ(node->hearts.size(), 97u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heart);
        const engine::Vector3 at = node->hearts[c.heart]->transform()->localPosition();
        EXPECT_NEAR(at.x, c.x, 1e-3);
        EXPECT_NEAR(at.y, c.y, 1e-3);
    }
}

TEST_F(BgStarNodeTest, ItsLayoutIsANamedStretchedNodeOfDriftingStarTiles) {
    world.Build([](engine::Scene&) { ui::Canvas("Canvas").Child(BgStarNode::Layout("BgStarNode")).Build(nullptr); });
    world.StepFrames(2);
    auto* canvas = engine::FindObjectOfType<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    engine::GameObject* object = canvas->gameObject()->Find("BgStarNode");
    ASSERT_NE(object, nullptr);
    node = object->GetComponent<BgStarNode>();
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->hearts.size(), 97u);
    // Heart 0 is the inactive template, so heart 1, the head of row 0, is the first tile that
    // drifts.
    engine::GameObject* tile = node->hearts[1].get();
    ASSERT_NE(tile->GetComponent<BgStar>(), nullptr);
    EXPECT_EQ(tile->GetComponent<engine::Image>()->sprite(), "bg_star");
    // The row head started at (-756, 672) and has drifted since.
    const engine::Vector3 at = tile->transform()->localPosition();
    EXPECT_LT(at.x, -756);
    EXPECT_GT(at.y, 672);
}

}  // namespace
