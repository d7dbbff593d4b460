/*
 * Checks how an item record turns into a picture choice and a count text, as plain values without
 * a scene. An item's type, cfgId and quality select a picture list and an entry in it. IconOf does
 * not promise that the entry exists: a cfgId of -1 comes back as entry -1. Partner cards have a
 * count text with rules of its own.
 */
#include "UI/ItemPropLook.h"

#include <gtest/gtest.h>

namespace {

PropMeta Item(PropType type, int cfgId = 0, int quality = 0) {
    PropMeta item;
    item.type = type;
    item.cfgId = cfgId;
    item.quality = quality;
    return item;
}

TEST(ItemPropLook, ADefaultItemIsOneCopper) {
    const PropMeta item;
    EXPECT_EQ(ItemPropLook::IconOf(item), (ItemPropIcon{ItemPropPicture::Currency, 0}));
    EXPECT_EQ(ItemPropLook::CountText(item.count), "1");
}

TEST(ItemPropLook, IconOfPicksTheListAndEntryByKind) {
    struct Case {
        PropMeta item;
        ItemPropIcon icon;
    };
    using P = ItemPropPicture;
    // A token's entry is (quality - 2) * 7 + cfgId, so grade 4 with cfgId 6 is 14 + 6 = 20.
    // Partner ids start at 2, so id 38 is entry 36. Cloth and engine pieces use the preview list
    // for a cfgId above zero and the plain icon list otherwise.
    const Case cases[] = {
        {Item(PropType::Copper), {P::Currency, 0}},
        {Item(PropType::Exp), {P::Currency, 1}},
        {Item(PropType::Diamond), {P::Currency, 2}},
        {Item(PropType::Honor), {P::Currency, 3}},
        {Item(PropType::Pence), {P::Currency, 4}},
        {Item(PropType::AdCard), {P::Currency, 5}},
        {Item(PropType::SmithCard), {P::Currency, 6}},
        {Item(PropType::Leaf), {P::Currency, 7}},
        {Item(PropType::Star), {P::Currency, 8}},
        {Item(PropType::EventExp), {P::Currency, 9}},
        {Item(PropType::Empire), {P::Currency, 10}},
        {Item(PropType::ClothCard, 4), {P::ClothCard, 4}},
        {Item(PropType::EngineCard, 6), {P::EngineCard, 6}},
        // Grade 2 takes entries 0-6, grade 3 entries 7-13, grade 4 entries 14-20.
        {Item(PropType::ClothToken, 3, 2), {P::ClothToken, 3}},
        {Item(PropType::ClothToken, 1, 3), {P::ClothToken, 8}},
        {Item(PropType::EngineToken, 6, 4), {P::EngineToken, 20}},
        {Item(PropType::Cloth, 12, 7), {P::ClothPreview, 12}},
        {Item(PropType::Cloth, 0, 7), {P::ClothIcon, 0}},
        {Item(PropType::Engine, 3, 1), {P::EnginePreview, 3}},
        {Item(PropType::Engine, -1), {P::EngineIcon, -1}},
        {Item(PropType::PartnerCard, 2, 1), {P::Partner, 0}},
        {Item(PropType::PartnerCard, 38, 2), {P::Partner, 36}},
        {Item(PropType::WeaponCard, 17), {P::Unchanged, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.item.type) << " cfgId " << c.item.cfgId);
        const ItemPropIcon icon = ItemPropLook::IconOf(c.item);
        EXPECT_EQ(icon.picture, c.icon.picture);
        EXPECT_EQ(icon.index, c.icon.index);
    }
}

TEST(ItemPropLook, CountTextIsWholeBelowAThousandThenShort) {
    struct Case {
        std::string_view count;
        std::string text;
    };
    // Fractions are cut and not rounded: 999.5 gives 999 and 12345 gives 12.3K. Four digits are
    // still written out, as 9999.9 shows, and a negative count is not shortened however large it
    // is.
    const Case cases[] = {
        {"999.5", "999"}, {"999", "999"}, {"1000", "1000"}, {"9999.9", "9999"}, {"12345", "12.3K"},
        {"123456", "123K"}, {"0.5", "0"}, {"-12.5", "-12"}, {"-123456", "-123456"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(ItemPropLook::CountText(BigDecimal::Parse(c.count)), c.text);
    }
}

// This text keeps fractions and is never shortened in these cases: 2.5 gives x2.5 and 12345 gives
// x12345, where CountText would give 12.3K.
TEST(ItemPropLook, PartnerCountTextIsEmptyForOneCard) {
    EXPECT_EQ(ItemPropLook::PartnerCountText(1), "");
    EXPECT_EQ(ItemPropLook::PartnerCountText(3), "x3");
    EXPECT_EQ(ItemPropLook::PartnerCountText(BigDecimal::Parse("2.5")), "x2.5");
    EXPECT_EQ(ItemPropLook::PartnerCountText(12345), "x12345");
}

}  // namespace
