// Customers by boat, traders by plane, the ad-summoned market worker and the order event's state.
// This holds the visitors' timers and the event's fields; the visitors' walking comes with them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Home/GainsType.h"
#include "Managers/RankMeta.h"
#include "Managers/Singleton.h"
#include "engine/core/Clock.h"
#include "engine/core/Ref.h"

class OrderEventPanel;

class OrderManager : public Singleton<OrderManager> {
public:
    // A visitor's order: what the boat customer or the trader wants and has been handed.
    struct Visitor {
        int goods = 0;
        int goodsMax = 0;
        GainsType gainType = GainsType::Gain1;
        bool atCashier = false;
        bool operator==(const Visitor&) const = default;
    };

    int customState = 0;  // -1 locked, 0 counting down, 1 visitor present, 2 served
    float customTime = 0;
    int tradeState = 0;
    float tradeTime = 0;
    int workerState = -1;  // -1 not hired, 0 hired, 1 hire time over
    float workerTime = 0;  // seconds left of the summoned market worker
    std::array<bool, 2> isAdAchive{};
    Visitor customer;
    Visitor trader;

    std::string eventName;
    int eventLevel = 0;
    int eventExp = 0;
    int eventRechieved = 0;
    engine::DateTime eventStartTime;
    bool eventRankRechieved = false;
    engine::DateTime rankRefreshTime;
    std::vector<RankMeta> rankeDatas;
    int eventRank = 0;
    engine::Ref<OrderEventPanel> orderEventPanel;  // the HUD's, set by the scene

    void Start() override;

    // type 0 the boat customer, 1 the trader.
    void GenerateCustomer(int type, int goods, int goodsMax, GainsType gtype);
    void GenerateCustomerInCashier(int type, int goods, GainsType gtype);
    // Brings back a summoned worker whose hire time had not run out.
    void RestoreWorker(float secondsLeft);

private:
    Visitor& VisitorOf(int type) { return type == 0 ? customer : trader; }
    int& StateOf(int type) { return type == 0 ? customState : tradeState; }
};
