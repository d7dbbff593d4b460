// A door on a hinge that swings open for the avatar: closed, it opens away from the side the
// avatar comes from; open, the avatar passing out on its closing side swings it shut.
#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

class HingeDoor : public engine::Behaviour {
public:
    static constexpr int kClosed = 0;
    static constexpr int kOpening = 1;
    static constexpr int kOpen = 2;

    int side = 0;  // 0 or 1, which way the door hangs
    float time = 0.5f;
    int stage = kClosed;

    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Sequence seq;
};
