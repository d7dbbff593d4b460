#include "Data/CfgEngine.h"

#include "Data/ConfigText.h"
#include "engine/core/Random.h"

template class ConfigTable<CfgEngine, EngineData>;

std::string CfgEngine::GetName(int id) const {
    const EngineData* row = GetData(id);
    return row ? ConfigText::InCurrentLanguage(CONFIG_LANGUAGE_COLUMNS(row->name)) : std::string();
}

int CfgEngine::GetPart(int id) const {
    const EngineData* row = GetData(id);
    return row ? row->part : 0;
}

int CfgEngine::GetRandomEquipId() const { return engine::Random::Range(1, RowCount() + 1); }
