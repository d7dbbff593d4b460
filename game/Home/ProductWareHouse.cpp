/*
 * Serves waiting customers from stock on a repeating timer and draws each kind's stock as up to
 * three digits. Awake caches the digit shapes in one flat array, which RefreshNum then fills from
 * the stock count through SetDigit and HideDigit. Initialize hides the spots of kinds the island
 * does not store, and draws the first numbers for the rest.
 */
#include "Home/ProductWareHouse.h"

#include <algorithm>

#include "Home/Customer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Shape.h"

namespace {

// Local x of the shown digits, most significant first, by how many digits show.
constexpr float kOneDigit = 0.f;
constexpr float kTwoDigits[] = {0.13f, -0.13f};
constexpr float kThreeDigits[] = {0.27f, 0.f, -0.27f};

}  // namespace

void ProductWareHouse::Awake() {
    WareHouse::Awake();
    for (int k = 0; k < kKinds; ++k) {
        engine::GameObject* holder = numNodes[k].get();
        for (int j = 0; j < kDigits; ++j) {
            engine::GameObject* digit = holder && holder->childCount() > j ? holder->GetChild(j) : nullptr;
            nums[k * kDigits + j] = digit ? digit->GetComponent<engine::Shape>() : nullptr;
        }
    }
}

void ProductWareHouse::Update() {
    sellDuration += engine::Time::deltaTime();
    // The timer restarts from zero even when nobody could be served, so at most one token leaves
    // per frame and leftover time is dropped.
    if (sellDuration <= sellInterval) return;
    Serve();
    sellDuration = 0;
}

void ProductWareHouse::Serve() {
    for (const engine::Ref<Customer>& ref : customers) {
        Customer* customer = ref.get();
        // The first match in list order wins, so an earlier customer keeps being served until its
        // gap closes or its kind runs out.
        if (customer && customer->stage == Customer::kWaiting && !IsEmpty(customer->gainType) && customer->GetGap() > 0) {
            TakeOutStorage(customer);
            return;
        }
    }
}

engine::Vector3 ProductWareHouse::GetStoragePos(GainsType gainsType) const {
    const int k = KindSlot(gainsType);
    if (k < 0 || k >= kKinds || !gainNodes[k]) return transform()->position();
    return gainNodes[k]->transform()->position();
}

void ProductWareHouse::Initialize() {
    for (int k = 0; k < kKinds; ++k) {
        // The cast relies on Gain3, Gain4 and Gain5 having consecutive values, as KindSlot does.
        const auto kind = static_cast<GainsType>(static_cast<int>(GainsType::Gain3) + k);
        if (Stores(kind)) {
            if (icons[k] && icons[k]->childCount() > 0) icons[k]->GetChild(0)->SetActive(false);
            RefreshNum(kind);
        } else if (gainNodes[k]) {
            gainNodes[k]->SetActive(false);
        }
    }
}

void ProductWareHouse::RefreshNum(GainsType type) {
    const int k = KindSlot(type);
    if (k < 0 || k >= kKinds) return;
    int n = GetStorageCount(type);
    if (gainNodes[k]) gainNodes[k]->SetActive(n > 0);
    // Larger stocks show as 999; the stored count itself is untouched.
    n = std::min(n, kShownMax);
    const int first = k * kDigits;
    if (n < 10) {
        SetDigit(first, n, kOneDigit);
        HideDigit(first + 1);
        HideDigit(first + 2);
    } else if (n < 100) {
        // For 47 the 4 goes to x 0.13 and the 7 to x -0.13.
        SetDigit(first, n / 10, kTwoDigits[0]);
        SetDigit(first + 1, n % 10, kTwoDigits[1]);
        HideDigit(first + 2);
    } else {
        SetDigit(first, n / 100, kThreeDigits[0]);
        SetDigit(first + 1, n / 10 % 10, kThreeDigits[1]);
        SetDigit(first + 2, n % 10, kThreeDigits[2]);
    }
}

void ProductWareHouse::SetDigit(int entry, int value, float x) {
    engine::Shape* digit = nums[entry].get();
    if (!digit) return;
    digit->gameObject()->SetActive(true);
    digit->label = spriteNums[value];
    digit->transform()->set_localPosition(engine::Vector3(x, 0, 0));
}

void ProductWareHouse::HideDigit(int entry) {
    if (nums[entry]) nums[entry]->gameObject()->SetActive(false);
}
