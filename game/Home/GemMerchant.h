// The gem merchant's stand, on the island from star level 3: with the no-ads perk it gives 10
// diamonds every 5 hours. A gem bubble floats over it while the gift is ready; otherwise a
// countdown bubble empties as the hours pass. The countdown is the wallet's (timeMerchant); the
// stand only shows it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Math.h"

namespace engine {
class Image;
class Prefab;
class Transform;
}  // namespace engine

class GemMerchant : public engine::Behaviour {
public:
    static constexpr float kGiftSeconds = 18000;
    static constexpr float kBubbleSeconds = 0.2f;
    static constexpr float kRiseSeconds = 0.3f;
    static constexpr float kSink = 1.5f;

    static constexpr engine::Vector3 kBubbleOffset{-0.2f, 0, 0};

    const engine::Prefab* bubbleTemplate = nullptr;
    engine::Ref<engine::Transform> timeBubble;  // the countdown bubble, on the world canvas
    engine::Ref<engine::Image> strip;           // its fill
    engine::Ref<engine::Transform> gemBubble;
    float originY = 0;
    bool isReady = false;
    int state = -1;  // -1 bubbles hidden (no perk), 1 shown

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Init();
    void DoReady();
    void UnReady();
    void UpdateTime();

private:
    void ShowBubbles(bool on);
    void FadeGem(float alpha);
};
