#include "Data/CfgCloth.h"

#include "Data/ConfigText.h"
#include "engine/core/Random.h"

template class ConfigTable<CfgCloth, ClothData>;

std::string CfgCloth::GetName(int id) const {
    const ClothData* row = GetData(id);
    return row ? ConfigText::InCurrentLanguage(CONFIG_LANGUAGE_COLUMNS(row->name)) : std::string();
}

int CfgCloth::GetPart(int id) const {
    const ClothData* row = GetData(id);
    return row ? row->part : 0;
}

int CfgCloth::GetRandomEquipId() const { return engine::Random::Range(1, RowCount() + 1); }
