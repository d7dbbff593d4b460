#include "Data/CfgTech.h"

template class ConfigTable<CfgTech, TechData>;
