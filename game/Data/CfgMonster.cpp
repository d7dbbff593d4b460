/*
 * Compiles the monster table and adds field lookups that replace a missing row with a default, so
 * callers need no null check.
 */
#include "Data/CfgMonster.h"

#include "Data/ConfigTableRows.h"

ISLEFORGE_JSON(MonsterData)

template class ConfigTable<CfgMonster, MonsterData>;

std::string CfgMonster::GetFigure(int id) const {
    const MonsterData* row = GetData(id);
    return row ? row->figure : std::string("0");
}

int CfgMonster::GetSoul(int id) const {
    const MonsterData* row = GetData(id);
    return row ? row->soul : 0;
}

int CfgMonster::GetSkill(int id) const {
    const MonsterData* row = GetData(id);
    // A 0 can also come from an existing monster without a special skill, so it does not prove the
    // row is missing.
    return row ? row->skill : 0;
}

int CfgMonster::GetType(int id) const {
    const MonsterData* row = GetData(id);
    return row ? row->type : 0;
}
