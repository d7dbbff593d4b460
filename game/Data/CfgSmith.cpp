#include "Data/CfgSmith.h"

template class ConfigTable<CfgSmith, SmithData>;
