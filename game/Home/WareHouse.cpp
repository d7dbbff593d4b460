/*
 * Keeps finished tokens in a list ordered by slot and moves them in and out. Tokens enter through
 * GainStorage, which fills the lowest hole, and leave through TakeOutStorage or StealStorage,
 * which search from the end of the list and then refresh the bubble and the kind's number. When an
 * arrival fills the house, customers whose orders the stock cannot complete are cancelled. Awake
 * enters the house in the IslandRoster, where the workers look for it, and Start settles the
 * stored kinds before the display is prepared.
 */
#include "Home/WareHouse.h"

#include <algorithm>

#include "Home/Customer.h"
#include "Home/Gains.h"
#include "Home/HomeTrigger.h"
#include "Home/IslandRoster.h"
#include "Managers/BuildManager.h"
#include "Managers/HomeManager.h"
#include "Managers/ObjectPoolManager.h"
#include "Managers/PartnerManager.h"
#include "UI/WareBubble.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {

// Well above the base capacity of 36, so the list does not reallocate until it holds more than 200
// tokens.
constexpr std::size_t kStorageReserve = 200;
constexpr std::size_t kCustomerReserve = 3;
// Spots 0 and 1 always stand; spot i + 1 opens with the i-th kind beyond the first.
constexpr int kAlwaysShownSpots = 2;

}  // namespace

// The thresholds are lower bounds: 0 or 1 gives one kind, 2 to 4 give two, and 5 or more give
// three.
std::vector<GainsType> WareHouse::KindsOnIsland(int circulate) {
    if (circulate < 2) return {GainsType::Gain3};
    if (circulate < 5) return {GainsType::Gain3, GainsType::Gain4};
    return {GainsType::Gain3, GainsType::Gain4, GainsType::Gain5};
}

void WareHouse::Awake() {
    storageList.reserve(kStorageReserve);
    customers.reserve(kCustomerReserve);
    wareBubble = GetComponent<WareBubble>();
    engine::GameObject* self = gameObject();
    if (self->childCount() > 0) body = self->GetChild(0);
    // Without this child triggerIn() stays null, and factory workers then do not set out to
    // deliver here.
    if (self->childCount() > 1) triggerIn_ = self->GetChild(1)->GetComponent<HomeTrigger>();
    if (body) {
        const BuildManager* build = BuildManager::Instance();
        const int season = build ? build->season : 0;
        // A season outside 0 to 3 matches no child and leaves these looks hidden.
        for (int i = 0; i < std::min(kSeasonLooks, body->childCount()); ++i) body->GetChild(i)->SetActive(i == season);
    }
    IslandRoster::Current().wareHouse = this;
}

void WareHouse::OnDestroy() {
    IslandRoster& roster = IslandRoster::Current();
    // Clears the entry only while it still points here, so a warehouse that has registered since
    // keeps its place.
    if (roster.wareHouse.get() == this) roster.wareHouse = nullptr;
}

void WareHouse::Start() {
    const HomeManager* home = HomeManager::Instance();
    // Must come before UpdateState, which opens the customer spots by the number of kinds.
    storageTypes = KindsOnIsland(home ? home->circulate : 0);
    Initialize();
    UpdateState();
    // Tokens booked in with isInit skip the bubble, so a stock that is already full is shown here.
    if (IsFull() && wareBubble) wareBubble->UpdateBar(GetCapacity(), GetCapacity());
}

int WareHouse::GetCapacity() const {
    PartnerManager* partners = PartnerManager::Instance();
    if (!partners) return capacity;
    // The partner rate stands in for the base of 36, and capacity beyond the base is added on top:
    // capacity 46 with a rate of 50 gives 60. The cast drops a fraction of the rate.
    return capacity + static_cast<int>(partners->GetRate(PartnerManager::kWareDuty)) - kBaseCapacity;
}

int WareHouse::GetStorageCount(GainsType type) const {
    return static_cast<int>(std::count_if(storageList.begin(), storageList.end(),
                                          [type](const engine::Ref<Gains>& g) { return g && g->type == type; }));
}

// Slots 0, 1, 3 give 2; an unbroken run gives the list's size, which is the next slot at the end.
// An empty reference ends the search too.
int WareHouse::LowestFreeSlot() const {
    // The list is in slot order, so the first place whose slot is not its position is the hole.
    int slot = 0;
    for (const engine::Ref<Gains>& g : storageList) {
        if (!g || g->index != slot) break;
        ++slot;
    }
    return slot;
}

void WareHouse::GainStorage(Gains* gains, bool isInit) {
    gains->index = LowestFreeSlot();
    // Inserts before the first higher slot, which keeps the slot order LowestFreeSlot relies on:
    // slot 2 goes between 1 and 3.
    const auto at = std::find_if(storageList.begin(), storageList.end(),
                                 [slot = gains->index](const engine::Ref<Gains>& g) { return !g || g->index > slot; });
    storageList.emplace(at, gains);
    if (isInit) return;
    if (wareBubble) wareBubble->UpdateBar(GetStorageCount(), GetCapacity());
    if (IsFull()) CheckDeadCustomer();
}

Gains* WareHouse::GetLastGain(GainsType type) const {
    const auto last = std::find_if(storageList.rbegin(), storageList.rend(),
                                   [type](const engine::Ref<Gains>& g) { return g && g->type == type; });
    return last != storageList.rend() ? last->get() : nullptr;
}

void WareHouse::TakeOutStorage(Customer* customer) {
    Gains* gains = GetLastGain(customer->gainType);
    // The latest token of the kind may still be in flight; the customer then gets nothing from
    // this call.
    if (!gains || gains->state() != GainsState::Stored) return;
    gains->PutInCustomer(customer);
    // Leaves a hole in the slot numbers, which the next GainStorage fills.
    std::erase(storageList, gains);
    ShowTaken(gains->type);
}

void WareHouse::StealStorage(SlimeThief* slime) {
    const auto landed = std::find_if(storageList.rbegin(), storageList.rend(), [](const engine::Ref<Gains>& g) {
        return g && g->state() == GainsState::Stored;
    });
    if (landed == storageList.rend()) return;
    Gains* gains = landed->get();
    // A reverse iterator's base() lies one element further on, so it is advanced by one to erase
    // the very token found. The raw pointer is taken first because the erase invalidates landed.
    storageList.erase(std::next(landed).base());
    gains->DoSteal(slime);
    ShowTaken(gains->type);
}

void WareHouse::ShowTaken(GainsType type) {
    if (wareBubble) wareBubble->UpdateBar(GetStorageCount(), GetCapacity());
    RefreshNum(type);
}

void WareHouse::CheckDeadCustomer() {
    // Backwards: a customer that gives up leaves the list.
    for (int i = static_cast<int>(customers.size()) - 1; i >= 0; --i) {
        Customer* customer = customers[i].get();
        // A full house takes no more deliveries, so an order with a gap of 5 against 3 tokens of
        // its kind cannot be completed. Tokens still flying in count as stock.
        if (customer && GetStorageCount(customer->gainType) < customer->GetGap()) customer->CancelOrder();
    }
}

void WareHouse::GenerateRaw(const std::vector<int>& types) {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    if (!pool) return;
    for (int type : types) {
        // A kind for which the pool gives no token is skipped and the rest are still restored.
        engine::GameObject* token = pool->GetObj(Gains::TemplateName(static_cast<GainsType>(type)), transform());
        if (Gains* gains = token ? token->GetComponent<Gains>() : nullptr) gains->GenerateInWare();
    }
}

void WareHouse::UpdateState() {
    const int kinds = static_cast<int>(storageTypes.size());
    for (int i = 0; i < static_cast<int>(uiSets.size()); ++i) {
        // With one kind spots 0 and 1 show, with two kinds spot 2 joins them, and with three kinds
        // spot 3.
        if (uiSets[i]) uiSets[i]->SetActive(i < kAlwaysShownSpots || i <= kinds);
    }
}

// Writes the kinds in slot order but not the slot numbers, so holes in the numbering are not
// saved.
WareHouseMeta WareHouse::SaveMeta() const {
    std::vector<int> kinds;
    kinds.reserve(storageList.size());
    for (const engine::Ref<Gains>& g : storageList) {
        if (g) kinds.push_back(static_cast<int>(g->type));
    }
    return WareHouseMeta{std::move(kinds)};
}

void WareHouse::AddCustomer(Customer* customer) {
    // A customer already in the list keeps its place, so adding it twice does not list it twice.
    if (std::find(customers.begin(), customers.end(), customer) == customers.end()) customers.emplace_back(customer);
}

void WareHouse::RemoveCustomer(const Customer* customer) {
    std::erase_if(customers, [customer](const engine::Ref<Customer>& c) { return c.get() == customer; });
}
