// A scroll placed on the arena: it slides out to a spot a few units away, pauses, then flies to
// the hero shrinking to half its size and is gone. It grants nothing, and it moves whatever the
// battle's state.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Math.h"

class PlayerController;

class ScrollProp : public engine::Behaviour {
public:
    static constexpr float kDropTime = 0.35f;
    static constexpr float kCollectTime = 0.2f;
    static constexpr float kPause = 0.1f;
    static constexpr float kNearest = 2.f;
    static constexpr float kFarthest = 4.f;
    static constexpr float kHeroLift = 0.5f;
    static constexpr float kShrink = 0.5f;

    bool isLand = false;
    bool isCollect = false;
    float dropTime = kDropTime;
    float collectTime = kCollectTime;
    float timeLeft = 0;
    engine::Vector3 startPos;
    engine::Vector3 targetPos;
    engine::Ref<PlayerController> player;

    void Start() override;
    void Update() override;
};
