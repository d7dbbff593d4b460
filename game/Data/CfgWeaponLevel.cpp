#include "Data/CfgWeaponLevel.h"

template class ConfigTable<CfgWeaponLevel, WeaponLevelData>;
