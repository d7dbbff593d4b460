/*
 * Compiles the hero stats table once, for the extern declaration in its header.
 */
#include "Data/CfgHero.h"

#include "Data/ConfigTableRows.h"

ISLEFORGE_JSON(HeroData)

template class ConfigTable<CfgHero, HeroData>;
