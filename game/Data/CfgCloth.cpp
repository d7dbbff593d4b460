/*
 * Holds the explicit instantiation of the cloth kind table that its header declares extern.
 */
#include "Data/CfgCloth.h"

#include "Data/ConfigTableRows.h"

template class ConfigTable<CfgCloth, ClothData>;
