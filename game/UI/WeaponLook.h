// The pictures a weapon's card and slot cell share: the background by quality, the tag and
// element badges, and the weapon's icon, drawn from its weapon row.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

struct WeaponData;

struct WeaponLook {
    engine::Ref<engine::Image> bg, icon, tagBg, tagIcon, elementBg, elementIcon;
    std::vector<std::string> bgSprites;     // 0 the uncollected background, then by quality
    std::vector<std::string> badgeSprites;  // by quality - 1
    std::vector<std::string> tagSprites;    // by tag - 1
    std::vector<std::string> elementSprites;
    std::vector<std::string> iconSprites;  // by id - 1

    void Draw(const WeaponData& row) const;
    // The uncollected face: its own background and the weapon's icon.
    void DrawUncollected(const WeaponData& row) const;

    // The entry at `index`, clamped into the list; empty for an empty list.
    static const std::string& Pick(const std::vector<std::string>& sprites, int index);
};
