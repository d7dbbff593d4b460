// The order-event levels.
#pragma once

#include <string>
#include <string_view>

#include "Data/ConfigTable.h"

// One order-event level.
struct OrderData {
    int id = 0;
    int exp = 0;  // cumulative exp that reaches this level
    int rewardType = 0;
    int num = 0;
};
ISLEFORGE_FIELDS(OrderData, id, exp, rewardType, num)

class CfgOrder : public ConfigTable<CfgOrder, OrderData> {
public:
    static constexpr std::string_view resource = "Config/cfg_order";
};

extern template class ConfigTable<CfgOrder, OrderData>;
