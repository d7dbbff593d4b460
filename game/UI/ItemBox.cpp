/*
 * Fills a reward cell from one PropMeta: the quality picks the background, the type picks between
 * portrait and icon, and CountText writes the amount. Init sets both images' visibility each time,
 * so a cell can be filled again with another kind of item.
 */
#include "UI/ItemBox.h"

#include "Tools/Number.h"
#include "engine/core/GameObject.h"

namespace {

// Picture lists start at index 0, so the first id is subtracted: partner 2 and weapon 1 both use
// the first picture.
constexpr int kFirstPartner = 2;
constexpr int kFirstWeapon = 1;

}  // namespace

std::string ItemBox::CountText(const PropMeta& data) {
    if (data.type == PropType::PartnerCard) return "\u00d7" + data.count.ToString();
    return (data.type == PropType::WeaponCard ? "\u00d7" : "+") + Number::Numdispose(data.count);
}

void ItemBox::Init(const PropMeta& data) {
    prop = data;
    // The background list is shifted by one, so quality 0 takes its second picture.
    ItemPropLook::ShowPicture(bg.get(), spriteBg, data.quality + 1);
    const bool isPartner = data.type == PropType::PartnerCard;
    if (imgFigure) imgFigure->gameObject()->SetActive(isPartner);
    if (imgRes) imgRes->gameObject()->SetActive(!isPartner);
    if (isPartner) {
        ItemPropLook::ShowPicture(imgFigure.get(), spriteFigure, data.cfgId - kFirstPartner);
    } else if (imgRes) {
        switch (data.type) {
            case PropType::Copper: imgRes->set_sprite(spriteCopper); break;
            case PropType::Diamond: imgRes->set_sprite(spriteDiamond); break;
            case PropType::Pence: imgRes->set_sprite(spritePence); break;
            case PropType::WeaponCard: ItemPropLook::ShowPicture(imgRes.get(), spriteWeapon, data.cfgId - kFirstWeapon); break;
            // Other types leave the icon's sprite unchanged.
            default: break;
        }
    }
    if (txtCount) txtCount->set_text(CountText(data));
}
