/*
 * Builds one item cell from its template on a canvas and checks what it draws. Init chooses
 * between three looks, an icon on the background, a gear cell for a known cloth or engine piece,
 * and the partner card group, and hides what the item before it showed. Many tests call Init
 * several times on the same cell, so that anything left over from an earlier item comes to light.
 * UpdateCount, DoGray, DoBright and Fade work on a cell that Init has already filled. Fades run on
 * the world's time, so the world is stepped before alphas are read.
 */
#include "UI/ItemProp.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "Scenes/ItemPropPrefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/GrayEffect.h"
#include "engine/ui/UiBuilder.h"
#include "game/Data/ConfigTablesTest.h"
#include "support/World.h"

namespace {

// The count is taken by value and moved into the item, so callers can pass a plain number or a
// parsed BigDecimal.
PropMeta Item(PropType type, int cfgId = 0, int quality = 0, BigDecimal count = 1) {
    PropMeta item;
    item.type = type;
    item.cfgId = cfgId;
    item.quality = quality;
    item.count = std::move(count);
    return item;
}

// A cell from the template on a canvas, over the test tables: cloth and engine kinds 1 (part 1),
// 2 (part 4) and 3 (part 6).
class ItemPropTest : public ConfigTablesTest {
protected:
    // The base fixture is set up before the scene, so its tables are in place when the cell is
    // created. If the template gives no object or no ItemProp, the assertions fail the set-up and
    // GoogleTest skips the test body.
    void SetUp() override {
        ConfigTablesTest::SetUp();
        world.Build([this](engine::Scene&) {
            engine::GameObject* canvas = engine::ui::Canvas("Canvas").Build(nullptr).root();
            root = engine::Instantiate(ItemPropPrefab::Template(), canvas);
        });
        ASSERT_TRUE(root);
        cell = root->GetComponent<ItemProp>();
        ASSERT_TRUE(cell);
    }

    // A path that is not found is reported as a failure, and the root is returned in its place, so
    // the helpers below can go on without a null reference.
    engine::GameObject& Part(std::string_view path) const {
        engine::GameObject* part = root->Find(path);
        EXPECT_NE(part, nullptr) << path;
        return part ? *part : *root;
    }
    // A missing component gives a text that no expected sprite equals, so the comparison fails
    // with a readable message.
    std::string SpriteOf(std::string_view path) const {
        auto* image = Part(path).GetComponent<engine::Image>();
        return image ? image->sprite() : "<no image>";
    }
    std::string TextOf(std::string_view path) const {
        auto* text = Part(path).GetComponent<engine::Text>();
        return text ? text->text() : "<no text>";
    }
    // Looks at the whole chain of parents: a part that is active itself still counts as hidden
    // under an inactive parent.
    bool Shown(std::string_view path) const { return Part(path).activeInHierarchy(); }
    // The -1 for a missing component lies outside the 0 to 1 range of real factors, so it cannot
    // pass for one.
    float GrayOf(std::string_view path) const {
        auto* gray = Part(path).GetComponent<engine::GrayEffect>();
        return gray ? gray->factor() : -1;
    }
    float AlphaOf(std::string_view path) const {
        auto* graphic = Part(path).GetComponent<engine::Graphic>();
        return graphic ? graphic->color.a : -1;
    }

    // Members are destroyed in reverse order, so both references are gone before the world is.
    test::World world;
    // The reference turns false once its object is destroyed, which the last test relies on.
    engine::Ref<engine::GameObject> root;
    engine::Ref<ItemProp> cell;
};

TEST_F(ItemPropTest, ADefaultItemShowsOneCopper) {
    cell->Init(PropMeta());
    EXPECT_EQ(SpriteOf("bg/icon"), "Item/icon_copper");
    EXPECT_EQ(TextOf("bg/txtCount"), "1");
    EXPECT_TRUE(Shown("bg/icon"));
    EXPECT_TRUE(Shown("bg/txtCount"));
    EXPECT_FALSE(Shown("cloth"));
    EXPECT_FALSE(Shown("engine"));
    EXPECT_FALSE(Shown("partnerNode"));
}

TEST_F(ItemPropTest, InitPutsTheKindsPictureOnTheIcon) {
    struct Case {
        PropMeta item;
        std::string sprite;
    };
    // Tokens show the entry rule with real sprites: cfgId 1 at grade 3 is (3 - 2) * 7 + 1 = 8, and
    // cfgId 6 at grade 4 is 20.
    const Case cases[] = {
        {Item(PropType::Copper), "Item/icon_copper"},
        {Item(PropType::Exp), "Item/icon_exp"},
        {Item(PropType::Diamond), "Item/icon_diamond"},
        {Item(PropType::Honor), "Item/icon_honor"},
        {Item(PropType::Pence), "Item/icon_pence"},
        {Item(PropType::AdCard), "Item/icon_adcard"},
        {Item(PropType::SmithCard), "Item/icon_smith"},
        {Item(PropType::Leaf), "Item/icon_leaf"},
        {Item(PropType::Star), "Item/icon_star"},
        {Item(PropType::EventExp), "Item/icon_event"},
        {Item(PropType::Empire), "Item/icon_empire"},
        {Item(PropType::ClothCard, 1), "Item/card_cloth_1"},
        {Item(PropType::EngineCard, 6), "Item/card_engine_6"},
        {Item(PropType::ClothToken, 3, 2), "Item/token_cloth_3"},
        {Item(PropType::ClothToken, 1, 3), "Item/token_cloth_8"},
        {Item(PropType::EngineToken, 6, 4), "Item/token_engine_20"},
        // A generic piece takes entry 0 of the gear cell's own icons.
        {Item(PropType::Cloth, 0, 5), "Gear/cloth_0"},
        {Item(PropType::Engine, 0, 5), "Gear/engine_0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.item.type) << " cfgId " << c.item.cfgId);
        cell->Init(c.item);
        EXPECT_EQ(SpriteOf("bg/icon"), c.sprite);
        EXPECT_TRUE(Shown("bg/icon"));
        EXPECT_FALSE(Shown("cloth"));
        EXPECT_FALSE(Shown("engine"));
    }
}

TEST_F(ItemPropTest, AGearPieceOfAKnownKindIsPreviewedByItsGearCell) {
    struct Case {
        PropMeta item;
        std::string shown, hidden;
        std::string icon, frame, tag;
    };
    // The frame follows the quality's tier and the tag follows the part the table gives the kind.
    // Cloth 2 at quality 7 has tier 4 and part 4, while engine 3 at quality 12 has tier 5 and part
    // 6.
    const Case cases[] = {
        {Item(PropType::Cloth, 2, 7), "cloth", "engine", "Gear/cloth_2", "Gear/frame_4", "Gear/tag_cloth_4"},
        {Item(PropType::Cloth, 1, 0), "cloth", "engine", "Gear/cloth_1", "Gear/frame_0", "Gear/tag_cloth_1"},
        {Item(PropType::Engine, 3, 12), "engine", "cloth", "Gear/engine_3", "Gear/frame_5", "Gear/tag_engine_6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        // The diamond puts a known sprite on the background icon, so the check below can tell that
        // the gear piece left it alone.
        cell->Init(Item(PropType::Diamond));
        cell->Init(c.item);
        EXPECT_TRUE(Shown(c.shown));
        EXPECT_FALSE(Shown(c.hidden));
        EXPECT_EQ(SpriteOf(c.shown + "/icon"), c.icon);
        EXPECT_EQ(SpriteOf(c.shown + "/frame"), c.frame);
        EXPECT_EQ(SpriteOf(c.shown + "/tag"), c.tag);
        // The background stays under the preview with the count; the item's icon is not redrawn.
        EXPECT_TRUE(Shown("bg"));
        EXPECT_EQ(SpriteOf("bg/icon"), "Item/icon_diamond");
        EXPECT_EQ(TextOf("bg/txtCount"), "1");
    }
}

TEST_F(ItemPropTest, AKindTheTableLacksKeepsThePartTagItHad) {
    cell->Init(Item(PropType::Cloth, 2, 3));
    // Kind 9 is not in the test tables, so no part is known for it. The icon still changes to
    // entry 9, but the tag stays at part 4 from the piece before.
    cell->Init(Item(PropType::Cloth, 9, 3));
    EXPECT_EQ(SpriteOf("cloth/icon"), "Gear/cloth_9");
    EXPECT_EQ(SpriteOf("cloth/tag"), "Gear/tag_cloth_4");
}

TEST_F(ItemPropTest, APartnerCardShowsTheCardGroupInsteadOfTheBackground) {
    struct Case {
        BigDecimal count;
        std::string text;
    };
    const Case cases[] = {{1, ""}, {3, "x3"}, {12345, "x12345"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The frame is chosen by quality and the portrait by partner id. The count uses the
        // partner text, so a single card shows none.
        cell->Init(Item(PropType::PartnerCard, 5, 2, c.count));
        EXPECT_FALSE(Shown("bg"));
        // The count text is hidden through its parent, the background.
        EXPECT_FALSE(Shown("bg/txtCount"));
        EXPECT_TRUE(Shown("partnerNode"));
        EXPECT_EQ(SpriteOf("partnerNode/frame"), "Item/frame_partner_2");
        EXPECT_EQ(SpriteOf("partnerNode/frame/portrait"), "Item/partner_5");
        EXPECT_EQ(TextOf("partnerNode/txtCount"), c.text);
    }
    // Quality 0 has a frame of its own, and 38 is the highest partner id with a portrait, since 39
    // is refused in a later test.
    cell->Init(Item(PropType::PartnerCard, 38, 0));
    EXPECT_EQ(SpriteOf("partnerNode/frame"), "Item/frame_partner_0");
    EXPECT_EQ(SpriteOf("partnerNode/frame/portrait"), "Item/partner_38");
}

// Goes from partner card to gear piece to plain icon, so each look has to be cleared away by the
// one that follows.
TEST_F(ItemPropTest, TheNextItemHidesWhatTheLastOneShowed) {
    cell->Init(Item(PropType::PartnerCard, 2, 1, 4));
    cell->Init(Item(PropType::Engine, 1, 1));
    EXPECT_FALSE(Shown("partnerNode"));
    EXPECT_TRUE(Shown("bg"));
    EXPECT_TRUE(Shown("engine"));
    cell->Init(Item(PropType::Leaf, 0, 0, 20));
    EXPECT_FALSE(Shown("engine"));
    EXPECT_EQ(SpriteOf("bg/icon"), "Item/icon_leaf");
    EXPECT_EQ(TextOf("bg/txtCount"), "20");
}

TEST_F(ItemPropTest, APictureOutsideItsListLeavesTheIconAsItWas) {
    struct Case {
        PropMeta item;
        std::string_view image;
    };
    const Case cases[] = {
        {Item(PropType::WeaponCard, 17), "bg/icon"},     // weapons have no icon in the cell
        {Item(PropType::ClothToken, 3, 5), "bg/icon"},   // no grade 5
        {Item(PropType::ClothCard, 7), "bg/icon"},       // no part 7
        {Item(PropType::Engine, -1), "bg/icon"},         // before the gear cell's first icon
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.item.type));
        // Honor gives the icon a known sprite before each bad item, so an icon that changed or was
        // emptied would show.
        cell->Init(Item(PropType::Honor));
        cell->Init(c.item);
        EXPECT_EQ(SpriteOf(c.image), "Item/icon_honor");
    }
    // The partner group behaves the same way: after an item with id 39 and quality 3, both the
    // frame and the portrait are still those of the card before it.
    cell->Init(Item(PropType::PartnerCard, 2, 1));
    cell->Init(Item(PropType::PartnerCard, 39, 3));
    EXPECT_EQ(SpriteOf("partnerNode/frame"), "Item/frame_partner_1");
    EXPECT_EQ(SpriteOf("partnerNode/frame/portrait"), "Item/partner_2");
}

TEST_F(ItemPropTest, CountTextIsWholeBelowAThousandThenShort) {
    struct Case {
        std::string_view count;
        std::string text;
    };
    const Case cases[] = {{"999.5", "999"}, {"1000", "1000"}, {"123456", "123K"}, {"0.5", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        cell->Init(Item(PropType::Pence, 0, 0, BigDecimal::Parse(c.count)));
        EXPECT_EQ(TextOf("bg/txtCount"), c.text);
        // Only the text is redrawn. The item's own count, read from the cell, must still be the
        // one Init was given.
        cell->UpdateCount(7);
        EXPECT_EQ(TextOf("bg/txtCount"), "7");
        EXPECT_EQ(cell->count, BigDecimal::Parse(c.count)) << "UpdateCount only redraws the text";
    }
}

TEST_F(ItemPropTest, DoGrayGreysTheBackgroundAndIconAndDoBrightRestoresThem) {
    cell->Init(Item(PropType::Diamond, 0, 0, 5));
    // A factor of 0 is full colour and 1 is fully grey. Init has to leave both at 0, or the change
    // made by DoGray could not be seen.
    EXPECT_EQ(GrayOf("bg"), 0);
    EXPECT_EQ(GrayOf("bg/icon"), 0);
    cell->DoGray();
    EXPECT_EQ(GrayOf("bg"), 1);
    EXPECT_EQ(GrayOf("bg/icon"), 1);
    cell->DoBright();
    EXPECT_EQ(GrayOf("bg"), 0);
    EXPECT_EQ(GrayOf("bg/icon"), 0);
}

TEST_F(ItemPropTest, FadeTweensTheBackgroundIconAndCountToTheirTargetAlpha) {
    cell->Init(Item(PropType::Star, 0, 0, 3));
    // The first argument is the target alpha and the second the duration in seconds. Half a second
    // in, the alphas must lie between the start at 1 and the target at 0.25.
    cell->Fade(0.25f, 1);
    world.Step(0.5f);
    for (std::string_view path : {"bg", "bg/icon", "bg/txtCount"}) {
        SCOPED_TRACE(path);
        EXPECT_LT(AlphaOf(path), 1);
        EXPECT_GT(AlphaOf(path), 0.25f);
    }
    // This passes the end of the one second fade, so the alphas must now be exactly at the target.
    world.Step(0.6f);
    for (std::string_view path : {"bg", "bg/icon", "bg/txtCount"}) {
        SCOPED_TRACE(path);
        EXPECT_FLOAT_EQ(AlphaOf(path), 0.25f);
    }
    EXPECT_FLOAT_EQ(AlphaOf("partnerNode/frame"), 1) << "the partner card is not faded";

    // A second fade starts from where the first one ended and brings the alpha back up to 1.
    cell->Fade(1, 0.5f);
    world.Step(0.6f);
    EXPECT_FLOAT_EQ(AlphaOf("bg/icon"), 1);
}

TEST_F(ItemPropTest, ACellDestroyedWhileFadingStopsItsFade) {
    cell->Init(PropMeta());
    cell->Fade(0, 1);
    world.Step(0.3f);
    // One tween runs for each faded part: the background, the icon and the count.
    EXPECT_EQ(engine::DOTween::PlayingCount(), 3);
    engine::Destroy(root.get());
    // The frames let the destruction take effect before the tweens are counted. A tween that went
    // on would be working on a graphic that no longer exists.
    world.StepFrames(2);
    EXPECT_FALSE(root);
    EXPECT_EQ(engine::DOTween::PlayingCount(), 0);
}

}  // namespace
