#include "Data/CfgHome.h"

template class ConfigTable<CfgHome, HomeData>;
