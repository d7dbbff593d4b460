// When visitors come to the island: the boat customer's and the trade plane's countdowns, the
// cool-downs of the two call screens, the hire time of the helper worker and the looks of the
// next visitors. Also holds the order event's state, which shares its save record.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Home/GainsType.h"
#include "Managers/RankMeta.h"
#include "Managers/Singleton.h"
#include "engine/core/Clock.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class Airport;
class CustomerBoat;
class OrderEventPanel;

class OrderManager : public Singleton<OrderManager> {
public:
    // Values of customState and tradeState.
    static constexpr int kLocked = -1;
    static constexpr int kCounting = 0;
    static constexpr int kPresent = 1;
    static constexpr int kServed = 2;
    static constexpr int kCalled = 3;  // tradeState only: the plane is called, the airport lands it

    static constexpr int kLooks = 5;
    // A visitor called from a call screen locks that screen's call for this long once it has left.
    static constexpr float kCallCooldown = 30;
    // With circulate >= 3 the first plane comes on this tick after start.
    static constexpr float kFirstPlaneTicks = 10;
    static constexpr float kBubbleSeconds = 0.2f;

    // A visitor's order as the save writes it; the visitor keeps it current.
    struct Visitor {
        int goods = 0;
        int goodsMax = 0;
        GainsType gainType = GainsType::Gain1;
        bool atCashier = false;  // put back standing in the cashier queue
        bool operator==(const Visitor&) const = default;
    };

    int customState = kLocked;
    float customTime = 0;
    int tradeState = kLocked;
    float tradeTime = 0;
    float customCd = 0;
    float tradeCd = 0;
    int workerState = -1;  // -1 not hired, 0 hired, 1 hire time over
    float workerTime = 0;  // seconds left of the summoned market worker
    std::array<bool, 2> isAdAchive{};
    int customerIndex = -1;  // look of the next boat customer; -1 until the first is drawn
    int tradeIndex = -1;     // look of the next trader, likewise
    Visitor customer;
    Visitor trader;
    engine::Ref<CustomerBoat> customerBoat;
    engine::Ref<Airport> airport;
    engine::Ref<engine::Image> customBuble;   // the countdown fill over the customer point
    engine::Ref<engine::Image> airportBuble;  // the airport's countdown fill, when it has one

    std::string eventName;
    int eventState = 0;  // 1 while the order event runs
    int eventLevel = 0;
    int eventExp = 0;
    int eventRechieved = 0;
    engine::DateTime eventStartTime;
    bool eventRankRechieved = false;
    engine::DateTime rankRefreshTime;
    std::vector<RankMeta> rankeDatas;
    int eventRank = 0;
    engine::Ref<OrderEventPanel> orderEventPanel;  // the HUD's, set by the scene

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    float GetCustomTimeMax() const;
    float GetTradeTimeMax() const;
    void UpdateTime();
    // Sends the boat with a new customer, if its customer is free; isNew is the long first ride.
    void ComeCustomer(bool isNew);
    // The visitor of that type (0 boat customer, 1 trader) has left; its countdown starts again.
    void ResetCustomer(int type);
    void ShowBuble();
    void HideBuble();

    // type 0 the boat customer, 1 the trader, put back from the save.
    void GenerateCustomer(int type, int goods, int goodsMax, GainsType gtype);
    void GenerateCustomerInCashier(int type, int goods, GainsType gtype);
    // Puts the market robot to work as the helper worker; the caller has started its hire time.
    void SummonWorker();
    // Brings back a summoned worker whose hire time had not run out.
    void RestoreWorker(float secondsLeft);
    // The visitor's order changed.
    void KeepOrder(int type, int goods, int goodsMax, GainsType gtype);
    // Takes the boat customer's order as it stands for the save: a paid visit leaves nothing to
    // put back, so a reload cannot pay it twice.
    void KeepVisitors();
    // The look index for the next visitor of that type, advanced for the one after.
    int TakeLook(int type);

private:
    bool CustomerIdle() const;
    bool TraderIdle() const;
    void FindBubbles();
    void ScaleBubble(engine::Image* fill, float size, float seconds) const;
    Visitor& VisitorOf(int type) { return type == 0 ? customer : trader; }
    int& StateOf(int type) { return type == 0 ? customState : tradeState; }
};
