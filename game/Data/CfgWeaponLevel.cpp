/*
 * Instantiates the weapon level table's constructor and row reading here, once for the whole
 * program.
 */
#include "Data/CfgWeaponLevel.h"

#include "Data/ConfigTableRows.h"

ISLEFORGE_JSON(WeaponLevelData)

template class ConfigTable<CfgWeaponLevel, WeaponLevelData>;
