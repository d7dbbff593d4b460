/*
 * Fills an unlock cell for a machine, a partner or a weapon, with one Init method for each. They
 * all go through ShowIcon, which leaves one of the three icons visible and shows the badges for
 * weapons alone, so a cell can change from one kind to another. Pictures go through SetSprite,
 * where a missing image or an index outside the list changes nothing.
 */
#include "UI/ItemUnlock.h"

#include "Data/CfgWeapon.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/i18n/LocalizedText.h"

namespace {

void SetSprite(engine::Image* image, const std::vector<std::string>& sprites, int index) {
    if (image && index >= 0 && index < static_cast<int>(sprites.size())) image->set_sprite(sprites[static_cast<std::size_t>(index)]);
}

void Show(engine::Image* image, bool shown) {
    if (image) image->gameObject()->SetActive(shown);
}

}  // namespace

std::string ItemUnlock::MachineName(int id) {
    const int line = (id + 1) / 4 + 1;
    const int number = id <= 2 ? (id - 1) % 4 + 1 : (id + 1) % 4 + 1;
    return engine::Localization::Instance().Get("Machine" + std::to_string(line)) + std::to_string(number);
}

void ItemUnlock::ShowIcon(int which, const std::vector<std::string>& sprites, int index) {
    // `which` must be one of the three icon constants, because it indexes the array directly
    // below.
    for (int i = 0; i < static_cast<int>(icons.size()); ++i) Show(icons[static_cast<std::size_t>(i)].get(), i == which);
    SetSprite(icons[static_cast<std::size_t>(which)].get(), sprites, index);
    const bool weapon = which == kWeaponIcon;
    for (engine::Image* badge : {iconType.get(), iconElement.get(), bgType.get(), bgElement.get()}) Show(badge, weapon);
}

void ItemUnlock::InitMachine(int id) {
    ShowIcon(kMachineIcon, spriteMachines, id - 1);
    SetSprite(bg.get(), spriteQuality, kMachineQuality);
    engine::LocalizedText::Compose(txtName.get(), [id] { return MachineName(id); });
}

void ItemUnlock::InitPartner(int id) {
    ShowIcon(kPartnerIcon, spritePartners, id);
    SetSprite(bg.get(), spriteQuality, kPartnerQuality);
    engine::LocalizedText::Term(txtName.get(), "PartnerName" + std::to_string(id + 1));
}

void ItemUnlock::InitWeapon(int id) {
    ShowIcon(kWeaponIcon, spriteWeapons, id - 1);
    const WeaponData* row = CfgWeapon::Instance().GetData(id);
    // The icon is already set from the id alone; without a row the frame, name and badge pictures
    // stay as they were.
    if (!row) return;
    SetSprite(bg.get(), spriteQuality, row->quality);
    engine::LocalizedText::Compose(txtName.get(), [id] { return CfgWeapon::Instance().GetName(id); });
    // Quality and tag count from 1 in these lists, while the frame list takes the quality and the
    // element list the type unshifted.
    SetSprite(bgType.get(), spriteTypeBg, row->quality - 1);
    SetSprite(bgElement.get(), spriteElementBg, row->quality - 1);
    SetSprite(iconType.get(), spriteType, row->tag - 1);
    SetSprite(iconElement.get(), spriteElement, row->type);
}
