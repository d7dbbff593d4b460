// The warehouse's own display and serving: an icon per product kind (locked where the island
// does not store it), the stock of each kind in up to three digits over its display spot, and the
// serving timer that hands one token every 0.1 s to the first waiting customer that can be served.
#pragma once

#include <array>
#include <string>

#include "Home/WareHouse.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Math.h"

namespace engine {
class GameObject;
class Shape;
}  // namespace engine

class ProductWareHouse : public WareHouse {
public:
    static constexpr int kKinds = 3;  // Gain3, Gain4, Gain5
    static constexpr int kDigits = 3;
    static constexpr int kShownMax = 999;
    static constexpr float kSellInterval = 0.1f;

    // Per kind, Gain3 first: its icon (child 0 the lock), where its tokens fly to, its digit holder
    // (three digit children).
    std::array<engine::Ref<engine::GameObject>, kKinds> icons;
    std::array<engine::Ref<engine::GameObject>, kKinds> gainNodes;
    std::array<engine::Ref<engine::GameObject>, kKinds> numNodes;
    // Entry 3k + j is digit j of kind k; filled when created.
    std::array<engine::Ref<engine::Shape>, kKinds * kDigits> nums;
    std::array<std::string, 10> spriteNums{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    float sellDuration = 0;
    float sellInterval = kSellInterval;

    void Awake() override;
    void Update() override;

    engine::Vector3 GetStoragePos(GainsType gainsType) const override;
    void RefreshNum(GainsType type) override;
    void Initialize() override;

private:
    void Serve();
    // Shows digit `entry` with the picture of `value` at local x.
    void SetDigit(int entry, int value, float x);
    void HideDigit(int entry);
    static int KindSlot(GainsType type) { return static_cast<int>(type) - static_cast<int>(GainsType::Gain3); }
};
