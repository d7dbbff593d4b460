/*
 * Compiles the empire pass level table once, for the extern declaration in its header.
 */
#include "Data/CfgEmpire.h"

#include "Data/ConfigTableRows.h"

ISLEFORGE_JSON(EmpireData)

template class ConfigTable<CfgEmpire, EmpireData>;
