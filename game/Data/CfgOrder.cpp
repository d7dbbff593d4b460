#include "Data/CfgOrder.h"

template class ConfigTable<CfgOrder, OrderData>;
