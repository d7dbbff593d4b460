// A visitor at the warehouse (early form: it walks to a free spot, orders, takes its goods one by
// one and then walks to where the cashier queue starts, or gives up and walks back). Its vehicle,
// its looks and bubbles and its payment come with the boat, the airport and the cashier.
#pragma once

#include "Home/GainsHolders.h"
#include "Home/GainsType.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Math.h"

namespace engine {
class NavMeshAgent;
}  // namespace engine

class WareHouse;

class Customer : public GainsCustomer {
public:
    // Values of `stage`.
    static constexpr int kIdle = -1;
    static constexpr int kWalkingToSpot = 0;
    static constexpr int kWaiting = 1;
    static constexpr int kWalkingToCashier = 2;
    static constexpr int kInQueue = 3;
    static constexpr int kWalkingBack = 4;
    static constexpr int kBack = 5;

    static constexpr int kSpots = 3;
    static constexpr int kTutorialOrder = 2;
    static constexpr int kMinOrder = 2;
    static constexpr int kBaseOrderCap = 30;
    static constexpr float kTurnSeconds = 0.2f;
    static constexpr float kQueueReach = 0.1f;
    static constexpr float kBackReach = 0.8f;
    static constexpr float kQueueDelay = 0.3f;
    static constexpr float kGiveUpSeconds = 1.f;
    // Main task and empire pass task of every item sold.
    static constexpr int kTaskSell = 130;
    static constexpr int kEmpireSell = 3;

    int type = 0;  // 0 boat customer, 1 trader
    float speed = 4;
    engine::Ref<engine::NavMeshAgent> agent;
    int stage = kIdle;
    GainsType gainType = GainsType::Gain1;
    bool isStop = true;
    engine::Vector3 targetPos;
    int wareIndex = -1;
    // Where it walks back to, and where the cashier queue starts; set by whoever brings it.
    engine::Vector3 homePos;
    engine::Vector3 queuePos;

    Customer() { goodsMax = 1; }

    void Awake() override;
    void Update() override;

    // With isNew it takes the lowest free spot at the warehouse and walks there.
    void Init(int tp, bool isNew);
    void CreateRequire();
    void ShowRequire();
    void AddGain(bool isComplete) override;
    void CompleteOrder();
    void CancelOrder();
    void GoBack();
    void GoDestination(engine::Vector3 pos);
    int GetGap() const { return goodsMax - goods; }

private:
    WareHouse* House() const;
    int FreeSpot(const WareHouse& house) const;
    void SetAgent(bool on);
    void Face(engine::Vector3 direction);
};
