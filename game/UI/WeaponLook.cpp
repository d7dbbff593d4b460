/*
 * Turns a weapon row's numbers into indexes into the sprite lists and sets the matching images,
 * skipping images that are not assigned; Pick bounds each index.
 */
#include "UI/WeaponLook.h"

#include <algorithm>

#include "Data/CfgWeapon.h"

namespace {

void SetSprite(const engine::Ref<engine::Image>& image, const std::string& sprite) {
    if (image) image->set_sprite(sprite);
}

}  // namespace

const std::string& WeaponLook::Pick(const std::vector<std::string>& sprites, int index) {
    // The function returns a reference, so the empty result has to outlive the call.
    static const std::string none;
    if (sprites.empty()) return none;
    // With five sprites, index 7 gives entry 4 and index -1 gives entry 0.
    return sprites[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(sprites.size()) - 1))];
}

void WeaponLook::Draw(const WeaponData& row) const {
    SetSprite(bg, Pick(bgSprites, row.quality));
    SetSprite(icon, Pick(iconSprites, row.id - 1));
    SetSprite(tagBg, Pick(badgeSprites, row.quality - 1));
    SetSprite(tagIcon, Pick(tagSprites, row.tag - 1));
    SetSprite(elementBg, Pick(badgeSprites, row.quality - 1));
    SetSprite(elementIcon, Pick(elementSprites, row.type));
}

void WeaponLook::DrawUncollected(const WeaponData& row) const {
    SetSprite(bg, Pick(bgSprites, 0));
    SetSprite(icon, Pick(iconSprites, row.id - 1));
}
