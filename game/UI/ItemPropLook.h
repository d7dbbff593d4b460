// What the reward item cell shows for an item (which picture, which count text), worked out
// apart from the cell's images.
#pragma once

#include <string>

#include "Managers/PropMeta.h"

// The picture list of the item cell that an item's icon comes from.
enum class ItemPropPicture : int {
    Currency,       // spriteIcon
    ClothCard,      // spriteEquipCard, by part
    EngineCard,     // spriteEngineCard, by part
    ClothToken,     // spriteEquipToken, 7 entries per grade
    EngineToken,    // spriteEngineToken, 7 entries per grade
    ClothPreview,   // the embedded cloth cell, drawn as a preview of a kind at the item's quality
    EnginePreview,  // the embedded engine cell, likewise
    ClothIcon,      // the cloth cell's own icon list, shown in the item's icon
    EngineIcon,     // the engine cell's own icon list, shown in the item's icon
    Partner,        // spritePartner in the partner card group, framed by spriteBg at the item's quality
    Unchanged,      // the icon stays as it was
};

struct ItemPropIcon {
    ItemPropPicture picture = ItemPropPicture::Unchanged;
    // The entry of the picture's list; for a preview, the kind to preview.
    int index = 0;

    friend bool operator==(const ItemPropIcon&, const ItemPropIcon&) = default;
};

class ItemPropLook {
public:
    ItemPropLook() = delete;

    static ItemPropIcon IconOf(const PropMeta& item);
    // The integer part of the count below 1000, the short form from there on.
    static std::string CountText(const BigDecimal& num);
    // A partner card's count: "x" and the count's text, or empty for exactly one card.
    static std::string PartnerCountText(const BigDecimal& count);
};
