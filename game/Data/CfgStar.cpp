#include "Data/CfgStar.h"

template class ConfigTable<CfgStar, StarData>;
