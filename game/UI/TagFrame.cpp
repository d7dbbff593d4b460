/*
 * Tallies the equipped weapons by tag and by element and shows each nonzero tally in one row of a
 * fixed list. OnOpen hides the rows, counts afresh and fills them from the top; the number filled
 * then decides where imgRestrain goes and how tall the content is.
 */
#include "UI/TagFrame.h"

#include <algorithm>
#include <cmath>

#include "Data/CfgWeapon.h"
#include "Managers/AudioManager.h"
#include "Managers/WeaponManager.h"
#include "UI/ItemTagHome.h"
#include "engine/core/GameObject.h"

TagFrame::Counts TagFrame::Count(const WeaponManager& weapons) {
    Counts counts;
    for (int slot = 0; slot < WeaponManager::kSlots; ++slot) {
        const WeaponMeta* weapon = weapons.GetEquiped(slot);
        const WeaponData* row = weapon ? CfgWeapon::Instance().GetData(weapon->cfgId) : nullptr;
        if (!row) continue;
        // Tags run from 1 and types from 0, so only the tag is shifted. Values outside either
        // range are skipped, which keeps both indexes in bounds.
        if (row->tag >= 1 && row->tag <= kTags) ++counts.tags[static_cast<std::size_t>(row->tag - 1)];
        if (row->type >= 0 && row->type < kElements) ++counts.elements[static_cast<std::size_t>(row->type)];
    }
    return counts;
}

engine::Vector2 TagFrame::RowPosition(int i) {
    // Even rows go left and odd rows right: row 3 sits at x 196, y -(3 / 2) * 220 - 125 = -345.
    return {i % 2 == 1 ? kColumnX : -kColumnX, -static_cast<float>(i / 2) * kRowStep + kFirstRowY};
}

float TagFrame::ContentHeight(int rows) {
    // The extra row is room for imgRestrain, placed in the slot after the last row. Five rows give
    // 3 * 220 + 40 = 700, raised to 790; six give 4 * 220 + 40 = 920.
    return std::max(std::ceil(static_cast<float>(rows + 1) / 2) * kRowStep + 40, kMinHeight);
}

void TagFrame::OnOpen() {
    for (const auto& row : itemList) {
        if (row) row->gameObject()->SetActive(false);
    }
    const WeaponManager* weapons = WeaponManager::Instance();
    const Counts counts = weapons ? Count(*weapons) : Counts{};
    tags = counts.tags;
    elements = counts.elements;
    int shown = 0;
    const auto fill = [&](int type, int id, int count) {
        if (count <= 0 || shown >= static_cast<int>(itemList.size())) return;
        ItemTagHome* row = itemList[static_cast<std::size_t>(shown++)].get();
        if (!row) return;
        row->gameObject()->SetActive(true);
        row->Init(type, id, count);
    };
    for (int element = 0; element < kElements; ++element) fill(ItemTagHome::kElement, element, elements[static_cast<std::size_t>(element)]);
    for (int tag = 1; tag <= kTags; ++tag) fill(ItemTagHome::kTag, tag, tags[static_cast<std::size_t>(tag - 1)]);
    if (imgRestrain) imgRestrain->set_anchoredPosition(RowPosition(shown));
    if (content) content->set_sizeDelta({content->sizeDelta().x, ContentHeight(shown)});
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayLayer();
}
