// One visitor of the island, reused for every visit: the boat customer (type 0, riding in the
// customer boat) or the trader (type 1, brought by the airport). It lands, walks to a spot at the
// warehouse, takes its order one item at a time, carries a box to the cashier queue, is paid,
// walks back to its vehicle and leaves with it.
#pragma once

#include "Home/GainsHolders.h"
#include "Home/GainsType.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Math.h"
#include "engine/math/BigDecimal.h"

namespace engine {
class Animator;
class GameObject;
class NavMeshAgent;
class ParticleSystem;
class Prefab;
}  // namespace engine

class Cashier;
class CustomerBubble;
class DialogBubble;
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

    static constexpr int kLooks = 10;  // 0-4 boat customers, 5-9 traders
    static constexpr int kSpots = 3;
    static constexpr int kBoxTokens = 4;
    static constexpr int kTutorialOrder = 2;
    static constexpr int kMinOrder = 2;
    static constexpr int kBaseOrderCap = 30;
    static constexpr float kTurnSeconds = 0.2f;
    static constexpr float kQueueReach = 0.1f;
    static constexpr float kBackReach = 0.8f;
    static constexpr float kQueueDelay = 0.3f;
    static constexpr float kLeaveSeconds = 1.f;
    static constexpr float kRestoreSeconds = 0.5f;
    // Main task and empire pass task of every item sold.
    static constexpr int kTaskSell = 130;
    static constexpr int kEmpireSell = 3;

    int type = 0;  // 0 boat customer, 1 trader
    float speed = 4;
    engine::Ref<engine::Animator> anim;  // of the look shown
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::GameObject> plate;  // the box it carries
    int stage = kIdle;
    GainsType gainType = GainsType::Gain1;
    engine::Ref<engine::ParticleSystem> gainVfx;
    bool isStop = true;
    engine::Ref<DialogBubble> bubble;
    const engine::Prefab* customerBubbleTemplate = nullptr;
    engine::Ref<CustomerBubble> customerBubble;  // made on the world canvas when created
    engine::Vector3 targetPos;
    int wareIndex = -1;

    Customer() { goodsMax = 1; }

    void Awake() override;
    void Update() override;

    // Shows the next look; with isNew it takes the lowest free warehouse spot and walks there.
    void Init(int tp, bool isNew);
    void CreateRequire();
    void ShowRequire();
    void InitPresent(int tp, int count, int countMax, GainsType gtype);
    void InitPresentInCashier(int tp, int count, GainsType gtype);
    void AddGain(bool isComplete) override;
    void CompleteOrder();
    // The cashier has paid: it thanks and walks home.
    void SettleOrder();
    void CancelOrder();
    void GoBack();
    void GoDestination(engine::Vector3 pos);
    int GetGap() const { return goodsMax - goods; }
    // It stands in the cashier queue and has not been paid yet.
    bool AwaitsPayment() const;
    engine::BigDecimal GetProfit() const;
    void ShowLight();
    // Tells the order manager what the save should write of this visit.
    void KeepOrder() const;

private:
    WareHouse* House() const;
    static Cashier* Counter();
    int FreeSpot(const WareHouse& house) const;
    void SetAgent(bool on);
    void Face(engine::Vector3 direction);
    void ShowLook(int look);
    void FillPlate();
    void EmptyPlate();
    // Its place in the cashier queue, as the visitor joining behind the ones there.
    engine::Vector3 QueueSpot() const;
    void ReachQueue();
    void Leave(int emoji);
};
