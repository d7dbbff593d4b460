// The boat that brings the boat customer along a curved path to the landing spot and sails off
// with it once it is back on board.
#pragma once

#include "Home/GainsType.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Math.h"
#include "engine/tween/Tween.h"


class Customer;
class DialogBubble;

class CustomerBoat : public engine::Behaviour {
public:
    static constexpr float kRideSeconds = 4;
    static constexpr float kFirstRideSeconds = 8;
    static constexpr float kLeaveSeconds = 5;
    static constexpr float kLeaveTurnSeconds = 3;
    static constexpr int kArrivalEmoji = 20;
    static constexpr float kEmojiHeight = 2;
    static constexpr int kWakeChild = 3;

    engine::Ref<Customer> customer;
    engine::Ref<DialogBubble> bubble;
    engine::Vector3 originPos;  // the landing spot
    engine::Vector3 leavePos;
    engine::Sequence seqLeave;
    engine::AudioClipPtr boatSound;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void DoCome(bool isNew);
    void DoLeave();
    void InitPresent(int goods, int goodsMax, GainsType type);
    void InitPresentInCashier(int goods, GainsType type);

private:
    void FindCustomer();
    void ShowWake(bool on);
};
