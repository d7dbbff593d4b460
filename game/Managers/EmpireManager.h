// The empire pass: its level and exp, the daily tasks and the pass purchase.
#pragma once

#include <array>
#include <vector>

#include "Managers/DailyMeta.h"
#include "Managers/Singleton.h"
#include "engine/core/Clock.h"

class EmpireManager : public Singleton<EmpireManager> {
public:
    static constexpr int kMinStarLevel = 5;

    int level = 0;
    int exp = 0;
    std::vector<DailyMeta> tasks;
    engine::DateTime refreshTime;
    bool isPass = false;
    engine::DateTime passStartTime;
    std::array<int, 2> rewardReceived{};

    // Daily task progress; ignored below star level 5 and for a task done its times for the day.
    void CheckTask(int taskId, int delta);
};
