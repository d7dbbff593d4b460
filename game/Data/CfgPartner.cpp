/*
 * Compiles the partner level table once, for the extern declaration in its header.
 */
#include "Data/CfgPartner.h"

#include "Data/ConfigTableRows.h"

ISLEFORGE_JSON(PartnerData)

template class ConfigTable<CfgPartner, PartnerData>;
