// TweenLink: put on an object by the tweens that link to it (the widget tweens, punches and
// shakes), it kills them when the object is disabled, which is how a pooled object is recycled,
// so a reused object never carries the motion of its last use. Destroyed objects stop their
// tweens anyway. Tweens that are not linked (moves, getter/setter tweens) keep playing, and so do
// linked ones that were put inside a sequence: they belong to it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenLink : public Behaviour {
public:
    // Links the tween to the object, adding the object's link on first use.
    static void Add(GameObject* object, TweenId tween);

    void OnDisable() override;

private:
    // Ids of finished tweens are dropped when the list fills its room, so the list stays as long
    // as the tweens alive at once and grows only when most of them are.
    void DropFinished();

    static constexpr std::size_t kRoom = 8;

    std::vector<TweenId> tweens_;
    std::vector<TweenId> spare_;  // storage for the next list
};

}  // namespace engine
