// TweenLink: put on an object by the tweens that link to it (the widget tweens, punches and
// shakes), it kills them when the object is disabled, which is how a pooled object is recycled,
// so a reused object never carries the motion of its last use. Destroyed objects stop their
// tweens anyway. Tweens that are not linked (moves, getter/setter tweens) keep playing.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class TweenLink : public Behaviour {
public:
    // The object's link, added on first use.
    static void Ensure(GameObject* object);

    void OnDisable() override;
};

}  // namespace engine
