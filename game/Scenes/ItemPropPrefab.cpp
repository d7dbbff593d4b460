/*
 * Assembles the item cell in code and hands it out as one shared template. Build sizes the root
 * and adds ItemProp, then builds the background, the two gear cells and the partner card in that
 * order, so later groups lie over earlier ones. As each group is built, its parts are stored in
 * the cell's fields. The picture lists are filled last; they hold sprite names, and the first
 * number of a list decides how an index maps to a picture.
 */
#include "Scenes/ItemPropPrefab.h"

#include <string>
#include <string_view>

#include "UI/ItemProp.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;

namespace {

// The counts below fix the length of the picture lists, so they have to match the numbered sprites
// in the assets.
constexpr int kPartCount = 6;
constexpr int kTokenPictureCount = 21;  // 7 for each of the 3 grades
constexpr int kFirstPartner = 2;
constexpr int kLastPartner = 38;
constexpr int kPartnerQualityCount = 3;
constexpr int kGearKindCount = 24;
constexpr int kGearTierCount = 6;
constexpr float kIconInset = 16;
constexpr float kTagSize = 44;
constexpr float kCountHeight = 48;
constexpr float kCountMargin = 8;
constexpr int kCountFontSize = 32;

// prefix + first, prefix + (first + 1), ... for `count` entries.
PictureList Numbered(std::string_view prefix, int first, int count) {
    PictureList pictures;
    // The number in the name is first plus the index: prefix "Gear/frame_", first 0 and count 6
    // give frame_0 to frame_5.
    for (int i = first; i < first + count; ++i) pictures.push_back(std::string(prefix) + std::to_string(i));
    return pictures;
}

ui::Widget Picture(std::string name, std::string sprite = {}) {
    return ui::Image(std::move(name), std::move(sprite)).Anchor(ui::Stretch).Raycast(false);
}

// An icon or portrait, inset from the cell's edge.
ui::Widget InsetPicture(std::string name) {
    // In a cell of 160 this leaves a picture 128 across.
    return Picture(std::move(name)).Insets(kIconInset, kIconInset, kIconInset, kIconInset);
}

ui::Widget CountText(std::string name) {
    // The anchor stretches with the parent, so the negative width is a margin: a cell of 160
    // leaves 160 - 16 = 144 for the text.
    return ui::Text(std::move(name), "", kCountFontSize)
        .Anchor(ui::BottomStretch)
        .Size(-2 * kCountMargin, kCountHeight)
        .At(0, kCountMargin / 2)
        .Align(engine::TextAnchor::LowerRight)
        .Outline(engine::Color::black());
}

// The background with the icon and the count on it: greying or hiding it takes them along. It
// takes the presses on the cell, so they do not reach what lies behind.
ui::Widget Background() {
    return ui::Image("bg", "Item/bg_item").Anchor(ui::Stretch).Gray(0).Children({
        InsetPicture("icon").Gray(0),
        CountText("txtCount"),
    });
}

// The kind's name serves twice, as the name of the panel and as part of the sprite names, so
// renaming the panel also changes which pictures are looked for.
ItemPropGear* BuildGear(engine::GameObject& cell, std::string_view kindName, GearKind kind) {
    const std::string name(kindName);
    ui::Built built = ui::Panel(name).Anchor(ui::Stretch).Active(false).Children({
        Picture("frame"),
        InsetPicture("icon"),
        ui::Image("tag").Anchor(ui::TopLeft).Size(kTagSize, kTagSize).Raycast(false),
    }).Build(&cell);
    // The component sits on the panel that starts inactive, so showing the gear cell means
    // activating this object.
    auto* gear = built.root()->AddComponent<ItemPropGear>();
    gear->kind = kind;
    gear->frame = built.Get<engine::Image>("frame");
    gear->icon = built.Get<engine::Image>("icon");
    gear->tag = built.Get<engine::Image>("tag");
    // One more than the kind count because numbering starts at 0: the list runs from _0 to _24 and
    // is indexed by the number itself.
    gear->spriteIcon = Numbered("Gear/" + name + "_", 0, kGearKindCount + 1);
    gear->spriteFrame = Numbered("Gear/frame_", 0, kGearTierCount);
    // Starts at 1, unlike the two lists above, so entry 0 holds the tag numbered 1 and entry 5 the
    // one numbered 6.
    gear->spriteTag = Numbered("Gear/tag_" + name + "_", 1, kPartCount);
    return gear;
}

// The order of the children is what the cell reads: the frame with the portrait, then the
// count's plate, then the count.
ui::Widget PartnerCard() {
    return ui::Panel("partnerNode").Anchor(ui::Stretch).Active(false).Children({
        Picture("frame").Children({InsetPicture("portrait")}),
        ui::Image("countPlate").Anchor(ui::BottomStretch).Size(0, kCountHeight).Color(engine::Color(0, 0, 0, 0.5f))
            .Raycast(false),
        CountText("txtCount"),
    });
}

void Build(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>()->set_sizeDelta(
        engine::Vector2(ItemPropPrefab::kCellSize, ItemPropPrefab::kCellSize));
    auto* cell = root.AddComponent<ItemProp>();

    // The background is built apart from the gear cells. Both have a child named "icon", and
    // looking names up in separate results keeps them from being confused.
    ui::Built background = Background().Build(&root);
    cell->bg = background.Get<engine::Image>("bg");
    cell->icon = background.Get<engine::Image>("icon");
    cell->txtCount = background.Get<engine::Text>("txtCount");
    cell->cloth = BuildGear(root, "cloth", GearKind::Cloth);
    cell->engine = BuildGear(root, "engine", GearKind::Engine);
    cell->partnerNode = PartnerCard().Build(&root).root();

    cell->spriteIcon = {"Item/icon_copper", "Item/icon_exp",   "Item/icon_diamond", "Item/icon_honor",
                        "Item/icon_pence",  "Item/icon_adcard", "Item/icon_smith",   "Item/icon_leaf",
                        "Item/icon_star",   "Item/icon_event", "Item/icon_empire"};
    // Indexed by part, so entry 0 is never shown.
    cell->spriteEquipCard = Numbered("Item/card_cloth_", 0, kPartCount + 1);
    cell->spriteEngineCard = Numbered("Item/card_engine_", 0, kPartCount + 1);
    cell->spriteEquipToken = Numbered("Item/token_cloth_", 0, kTokenPictureCount);
    cell->spriteEngineToken = Numbered("Item/token_engine_", 0, kTokenPictureCount);
    // 38 - 2 + 1 = 37 pictures. Entry 0 is partner_2, so a partner's index is its number less 2.
    cell->spritePartner = Numbered("Item/partner_", kFirstPartner, kLastPartner - kFirstPartner + 1);
    cell->spriteBg = Numbered("Item/frame_partner_", 0, kPartnerQualityCount);
}

}  // namespace

const engine::Prefab& ItemPropPrefab::Template() {
    // Made on the first call and kept for the rest of the run, so callers may hold on to the
    // reference.
    static const engine::Prefab prefab("ItemProp", Build);
    return prefab;
}
