#include "Data/CfgPartner.h"

template class ConfigTable<CfgPartner, PartnerData>;
