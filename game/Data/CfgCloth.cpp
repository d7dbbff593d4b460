#include "Data/CfgCloth.h"

template class ConfigTable<CfgCloth, ClothData>;
