// The cloth kinds and the engine kinds: two tables read alike, ids 1 to the row count, four to
// each part. Each names its own resource; rows and lookups are shared.
#pragma once

#include <string>

#include "Data/ConfigTable.h"
#include "Data/ConfigText.h"
#include "engine/core/Random.h"

// One gear kind.
struct GearKindData {
    int id = 0;
    std::string name_zh, name_zhTW, name_en, name_fr, name_de, name_es, name_pt, name_it, name_ru, name_ja, name_ko;
    int part = 0;  // slot 1-6
    int crt1 = 0;  // trait numbers, granted by quality
    int crt2 = 0;
    int crt3 = 0;
    int crt4 = 0;
    int crt5 = 0;
};
ISLEFORGE_FIELDS(GearKindData, id, name_zh, name_zhTW, name_en, name_fr, name_de, name_es, name_pt, name_it,
                 name_ru, name_ja, name_ko, part, crt1, crt2, crt3, crt4, crt5)

template <class Table>
class GearKindTable : public ConfigTable<Table, GearKindData> {
public:
    // The kind's name in the current language; empty when the kind has no row.
    std::string GetName(int id) const {
        const GearKindData* row = this->GetData(id);
        return row ? ConfigText::InCurrentLanguage(CONFIG_LANGUAGE_COLUMNS(row->name)) : std::string();
    }

    // 0 when the kind has no row.
    int GetPart(int id) const {
        const GearKindData* row = this->GetData(id);
        return row ? row->part : 0;
    }

    // A uniformly random kind id from 1 to the row count.
    int GetRandomEquipId() const { return engine::Random::Range(1, this->RowCount() + 1); }
};
