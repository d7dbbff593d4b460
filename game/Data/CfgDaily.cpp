#include "Data/CfgDaily.h"

template class ConfigTable<CfgDaily, DailyData>;
