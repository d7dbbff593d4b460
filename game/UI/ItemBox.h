// The reward cell of the box opening screen: a partner card's portrait, or the icon of copper,
// diamonds, pence or a weapon card, on a background chosen by the item's quality, with its count.
// Showing an item credits nothing.
#pragma once

#include <string>

#include "Managers/PropMeta.h"
#include "UI/ItemPropLook.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ItemBox : public engine::Behaviour {
public:
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Image> imgFigure;
    engine::Ref<engine::Image> imgRes;
    engine::Ref<engine::Text> txtCount;
    PropMeta prop;
    PictureList spriteBg;      // by quality + 1
    PictureList spriteFigure;  // by partner id - 2
    PictureList spriteWeapon;  // by weapon id - 1
    std::string spritePence;
    std::string spriteCopper;
    std::string spriteDiamond;

    void Init(const PropMeta& data);
    // "×" and the count in full for a partner card, "×" and the short count for a weapon card,
    // "+" and the short count for the rest.
    static std::string CountText(const PropMeta& data);
};
