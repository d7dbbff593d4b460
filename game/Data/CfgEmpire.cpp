#include "Data/CfgEmpire.h"

template class ConfigTable<CfgEmpire, EmpireData>;
