// A timed offer window; window 2 holds the starter pack and the attack pack as two tabs.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include "UI/LayerBase.h"

class PackFrame : public LayerBase {
public:
    static constexpr int kDays = 3;
    int tab = 0;
    // The daily rewards this window was asked to claim, by pack (0 starter, 1 attack); -1 none.
    int dailyDayClaimed = -1;
    int atkDayClaimed = -1;
    void GetDailyReward(int day) { dailyDayClaimed = day; }
    void GetAtkReward(int day) { atkDayClaimed = day; }
    // Switching to the attack tab looks for an attack pack day that is due.
    void ChangeTab(int index);
};
