#include "Data/CfgHero.h"

template class ConfigTable<CfgHero, HeroData>;
