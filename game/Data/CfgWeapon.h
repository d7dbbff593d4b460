// The weapons, ids 1-50: names, stats and the texts of their star effects in every language.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Data/ConfigTable.h"

// One weapon.
struct WeaponData {
    int id = 0;
    std::string name_zh, name_zhTW, name_en, name_fr, name_de, name_es, name_pt, name_it, name_ru, name_ja, name_ko;
    int open = 0;     // star level that unlocks it
    int quality = 0;  // 1-4
    int tag = 0;      // weapon tag 1-8
    int type = 0;     // element 0-3
    int atk = 0;      // attack at level 1
    int growth = 0;   // attack added per level
    double range = 0.0;
    double cd = 0.0;     // cooldown, seconds
    double repel = 0.0;  // knock-back
    // the effects gained at the first, third and fifth star
    std::string desc1_zh, desc1_zhTW, desc1_en, desc1_fr, desc1_de, desc1_es, desc1_pt, desc1_it, desc1_ru, desc1_ja,
        desc1_ko;
    std::string desc3_zh, desc3_zhTW, desc3_en, desc3_fr, desc3_de, desc3_es, desc3_pt, desc3_it, desc3_ru, desc3_ja,
        desc3_ko;
    std::string desc5_zh, desc5_zhTW, desc5_en, desc5_fr, desc5_de, desc5_es, desc5_pt, desc5_it, desc5_ru, desc5_ja,
        desc5_ko;
};
ISLEFORGE_FIELDS(WeaponData, id, name_zh, name_zhTW, name_en, name_fr, name_de, name_es, name_pt, name_it, name_ru,
                 name_ja, name_ko, open, quality, tag, type, atk, growth, range, cd, repel, desc1_zh, desc1_zhTW,
                 desc1_en, desc1_fr, desc1_de, desc1_es, desc1_pt, desc1_it, desc1_ru, desc1_ja, desc1_ko, desc3_zh,
                 desc3_zhTW, desc3_en, desc3_fr, desc3_de, desc3_es, desc3_pt, desc3_it, desc3_ru, desc3_ja, desc3_ko,
                 desc5_zh, desc5_zhTW, desc5_en, desc5_fr, desc5_de, desc5_es, desc5_pt, desc5_it, desc5_ru, desc5_ja,
                 desc5_ko)

class CfgWeapon : public ConfigTable<CfgWeapon, WeaponData> {
public:
    static constexpr std::string_view resource = "Config/cfg_weapon";

    CfgWeapon();

    int GetTotalCount() const { return RowCount(); }
    // The weapon's name in the current language; empty when it has no row.
    std::string GetName(int id) const;
    // The line of star quality 1-6: the even stars raise attack and need no row; the odd ones show
    // the row's text in the current language with each "#n" made the inline sprite n - 1.
    // Empty for any other quality or a missing row.
    std::string GetDesc(int id, int quality) const;
    // Attack at a level, in single precision as the screens show it. The weapon must exist:
    // without a row it is 0, reported once.
    float GetAtk(int cfgId, int level) const;
    // A uniformly random weapon of the quality that is open at the star level; 0 when there is none.
    int GetRandomWeaponId(int quality, int level);

private:
    std::vector<int> idList;  // scratch of GetRandomWeaponId, empty between calls
};

extern template class ConfigTable<CfgWeapon, WeaponData>;
