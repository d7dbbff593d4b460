// Shop, offer and pack state, key "pay". Live game state: the shop, offers, VIP, ad box and pack
// code change it in place between saves, and the battle scene reads and writes it too.
#pragma once

#include "Managers/SaveArray.h"
#include "engine/core/Clock.h"
#include "engine/json/Fields.h"

struct PayMeta {
    engine::DateTime boxFreeTime;
    int boxFreeNum = 0;
    int boxAdDaily = 0;
    engine::DateTime boxAdTime;
    SaveArray<engine::DateTime, 2> engineAdTime{filledArray};
    SaveArray<int, 2> engineQueue{filledArray};
    SaveArray<engine::DateTime, 2> clothAdTime{filledArray};
    SaveArray<int, 2> clothQueue{filledArray};
    SaveArray<bool, 6> diamondFirstPay{filledArray};
    int weaponExp = 0;
    int weaponLevel = 1;
    engine::DateTime vipPurchaseTime;
    engine::DateTime dailyReceiveTime;
    // Older saves hold fewer packs; loading pads them to six.
    SaveArray<engine::DateTime, 6> packOpenTime{filledArray};
    SaveArray<bool, 6> packPay{filledArray};
    SaveArray<engine::DateTime, 3> trippleDayTime{filledArray};
    SaveArray<engine::DateTime, 3> trippleAtkDayTime{filledArray};
    int failTimes = 0;

    bool operator==(const PayMeta&) const = default;
};
ISLEFORGE_FIELDS(PayMeta, boxFreeTime, boxFreeNum, boxAdDaily, boxAdTime, engineAdTime, engineQueue, clothAdTime,
                 clothQueue, diamondFirstPay, weaponExp, weaponLevel, vipPurchaseTime, dailyReceiveTime, packOpenTime,
                 packPay, trippleDayTime, trippleAtkDayTime, failTimes)
