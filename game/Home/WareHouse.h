// The warehouse at the end of the island's production chain: it books finished products in
// through its input zone, keeps them hidden in slots numbered from 0 (a new token takes the lowest
// free slot, the list stays in slot order), and hands them out to the customers waiting at its
// spots. A full warehouse sends away every waiting customer whose order its stock cannot complete.
// The display of the stock (kind icons, digits, the serving timer) is ProductWareHouse's.
#pragma once

#include <vector>

#include "Home/GainsHolders.h"
#include "Home/HomeTrigger.h"
#include "Managers/WareHouseMeta.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

class Customer;
class SlimeThief;
class Gains;
class WareBubble;

class WareHouse : public GainsWareHouse {
public:
    static constexpr int kBaseCapacity = 36;
    static constexpr int kSeasonLooks = 4;

    int capacity = kBaseCapacity;
    std::vector<engine::Ref<Gains>> storageList;  // in slot order
    engine::Ref<engine::GameObject> body;         // child 0: its children are the season looks
    // Spot markers: 0 the fallback spot, customers wait at uiSets[wareIndex + 1].
    std::vector<engine::Ref<engine::GameObject>> uiSets;
    engine::Ref<WareBubble> wareBubble;
    std::vector<engine::Ref<Customer>> customers;  // in order of arrival

    // The kinds stored after `circulate` islands left behind.
    static std::vector<GainsType> KindsOnIsland(int circulate);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    int GetCapacity() const;
    int GetStorageCount() const { return static_cast<int>(storageList.size()); }
    int GetStorageCount(GainsType type) const;
    int StoredCount() const override { return GetStorageCount(); }
    bool IsFull() const override { return GetStorageCount() >= GetCapacity(); }
    bool IsEmpty() const { return storageList.empty(); }
    bool IsEmpty(GainsType type) const { return GetStorageCount(type) == 0; }
    int GetGap() const { return GetCapacity() - GetStorageCount(); }
    HomeTrigger* triggerIn() const override { return triggerIn_.get(); }

    void GainStorage(Gains* gains, bool isInit) override;
    // The token of that kind latest in the list; it may still be flying in.
    Gains* GetLastGain(GainsType type) const;
    // One stored token of the customer's kind flies to it; nothing while none has landed.
    void TakeOutStorage(Customer* customer);
    // The latest landed token leaves the stock for a thief, which flies it to itself; null when
    // nothing has landed.
    // A bandit slime carries off the latest token that has landed, if any.
    void StealStorage(SlimeThief* slime);
    void CheckDeadCustomer();
    // Rebuilds the stock from the saved kinds, without animation.
    void GenerateRaw(const std::vector<int>& types);
    void UpdateState();
    WareHouseMeta SaveMeta() const;

    // Prepares the stock display for the island's kinds.
    virtual void Initialize() = 0;

    // Customers take and leave their spots through these.
    void AddCustomer(Customer* customer);
    void RemoveCustomer(const Customer* customer);

private:
    int LowestFreeSlot() const;
    // The stock changed: the fill bubble and the kind's number follow.
    void ShowTaken(GainsType type);

    engine::Ref<HomeTrigger> triggerIn_;  // child 1
};
