// What the reward item cell shows for an item (which picture, which count text), worked out
// apart from the cell's images, and how a picture of one of its lists goes onto an image.
#pragma once

#include <string>
#include <vector>

#include "Managers/PropMeta.h"
#include "engine/ui/Image.h"

// Sprite names set up with a screen; only their order is fixed.
using PictureList = std::vector<std::string>;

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
    // Puts entry `index` of the list on the image. Outside the list the image keeps its picture,
    // so a missing asset shows the last one rather than taking the screen down.
    static void ShowPicture(engine::Image* image, const PictureList& pictures, int index);
};
