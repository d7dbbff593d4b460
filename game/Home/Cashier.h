// The counter where visitors with their goods queue and are served one at a time by the avatar
// standing on its pad: a fill bubble runs for a second, a box is thrown to the visitor and the
// payment screen of its kind opens; when that closes the visitor is settled and the queue moves up.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Prefab;
}  // namespace engine

class Customer;
class HomeTrigger;

class Cashier : public engine::Behaviour {
public:
    static constexpr float kBubbleSeconds = 0.2f;
    static constexpr float kFillSeconds = 1;
    static constexpr float kTurnSeconds = 0.2f;
    static constexpr float kJumpPower = 3;
    static constexpr float kJumpSeconds = 0.4f;
    static constexpr float kOpenDelay = 0.5f;
    static constexpr float kMoveUpDelay = 1.5f;

    const engine::Prefab* bubbleTemplate = nullptr;
    engine::Ref<engine::Transform> bubble;  // the service bubble, on the world canvas
    engine::Ref<engine::Transform> box;
    engine::Ref<engine::Image> customBuble;  // the service bubble's fill
    engine::Ref<HomeTrigger> trigger;
    std::vector<engine::Ref<Customer>> customers;  // the queue, head first
    engine::Ref<engine::Transform> body;  // one look per season
    engine::AudioClipPtr boxSound;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void DoLoadBubble();
    void ThrowBox();
    void DoNextCusomer();
    void InitShape();
    // The avatar stands on the pad.
    bool AvatarOnPad() const;
    // The head of the queue stands at its place, ready to be served.
    bool HeadWaiting() const;
};
