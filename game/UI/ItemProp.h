// The item cell: one reward item on a screen, as an icon on a background with its count, which
// can be greyed out and faded. Gear pieces of a known kind are drawn by the embedded gear cells
// and partner cards by the partner card group instead. Showing an item credits nothing.
#pragma once

#include "Managers/PropMeta.h"
#include "UI/ItemPropGear.h"
#include "UI/ItemPropLook.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}  // namespace engine

class ItemProp : public engine::Behaviour {
public:
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> txtCount;
    // The item shown.
    PropType type = PropType::Copper;
    int cfgId = 0;
    int quality = 0;
    BigDecimal count = 1;
    engine::Ref<ItemPropGear> cloth;
    engine::Ref<ItemPropGear> engine;
    // Child 0 the frame image, whose child 0 is the portrait; child 2 the count text.
    engine::Ref<engine::GameObject> partnerNode;
    PictureList spriteIcon;         // the 11 currencies
    PictureList spriteEquipCard;    // by part
    PictureList spriteEngineCard;   // by part
    PictureList spriteEquipToken;   // 7 by grade
    PictureList spriteEngineToken;  // 7 by grade
    PictureList spritePartner;      // by partner id - 2
    PictureList spriteBg;           // partner card frames by quality

    void Init(const PropMeta& data);
    void UpdateCount(const BigDecimal& num);
    void DoGray();
    void DoBright();
    // Tweens the alpha of the background, the icon and the count.
    void Fade(float endValue, float duration);

private:
    void Draw(const ItemPropIcon& look);
    // The list an icon of the item's own image comes from; null for the other looks.
    const PictureList* IconListOf(ItemPropPicture picture) const;
    void DrawPartner(int portrait);
    void SetGray(float factor);
};
