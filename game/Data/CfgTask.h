// The main task chain, in chain order.
#pragma once

#include <string>
#include <string_view>

#include "Data/ConfigTable.h"

// One task of the chain; the chain moves on to id + 1 only within the same map.
struct TaskData {
    int id = 0;
    std::string desc;
    int type = 0;        // task type number of the progress hook
    std::string num;     // target amount, a big decimal as text
    std::string reward;  // reward amount, or the partner id of a partner-card reward
    int rewardType = 0;
    int map = 0;  // the island the task belongs to
};
ISLEFORGE_FIELDS(TaskData, id, desc, type, num, reward, rewardType, map)

class CfgTask : public ConfigTable<CfgTask, TaskData> {
public:
    static constexpr std::string_view resource = "Config/cfg_task";

    // The first task of the type; 0 when none has it.
    int GetIdByType(int type) const;
    // Whether the chain meets a task of type target before (or at) task maxId.
    bool CheckTaskOver(int maxId, int target) const;
};

extern template class ConfigTable<CfgTask, TaskData>;
