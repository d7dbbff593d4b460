/*
 * Compiles the order-event level table once, for the extern declaration in its header.
 */
#include "Data/CfgOrder.h"

#include "Data/ConfigTableRows.h"

ISLEFORGE_JSON(OrderData)

template class ConfigTable<CfgOrder, OrderData>;
