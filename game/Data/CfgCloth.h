// The cloth kinds, ids 1 to the row count, four to each part.
#pragma once

#include <string>
#include <string_view>

#include "Data/ConfigTable.h"

// One cloth kind.
struct ClothData {
    int id = 0;
    std::string name_zh, name_zhTW, name_en, name_fr, name_de, name_es, name_pt, name_it, name_ru, name_ja, name_ko;
    int part = 0;  // slot 1-6
    int crt1 = 0;  // trait numbers, granted by quality
    int crt2 = 0;
    int crt3 = 0;
    int crt4 = 0;
    int crt5 = 0;
};
ISLEFORGE_FIELDS(ClothData, id, name_zh, name_zhTW, name_en, name_fr, name_de, name_es, name_pt, name_it, name_ru,
                 name_ja, name_ko, part, crt1, crt2, crt3, crt4, crt5)

class CfgCloth : public ConfigTable<CfgCloth, ClothData> {
public:
    static constexpr std::string_view resource = "Config/cfg_cloth_characteristic";

    // The kind's name in the current language; empty when the kind has no row.
    std::string GetName(int id) const;
    // 0 when the kind has no row.
    int GetPart(int id) const;
    // A uniformly random kind id from 1 to the row count.
    int GetRandomEquipId() const;
};

extern template class ConfigTable<CfgCloth, ClothData>;
