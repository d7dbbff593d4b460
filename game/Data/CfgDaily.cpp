/*
 * Compiles the daily task table once, for the extern declaration in its header.
 */
#include "Data/CfgDaily.h"

#include "Data/ConfigTableRows.h"

ISLEFORGE_JSON(DailyData)

template class ConfigTable<CfgDaily, DailyData>;
