/*
 * Answers the avatar's entry with a tween of the door's local angle, stage choosing between the
 * opening and the closing swing.
 */
#include "Home/HingeDoor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/DOTween.h"

void HingeDoor::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    // The running swing is left to finish; the new one takes its place.
    seq = engine::DOTween::Sequence().SetTarget(this);
    engine::Transform* door = transform();
    const engine::Vector3 player = other->transform()->position();
    const engine::Vector3 at = door->position();
    // The door may be gone when a swing ends, so the callbacks hold a Ref and test it.
    engine::Ref<HingeDoor> self(this);
    if (stage <= kClosed) {
        stage = kOpening;
        // 270 and -90 are one heading, each written 90 degrees away from its side's closed angle,
        // 180 for side 0 and 0 for side 1.
        const float y = player.z >= at.z ? 90.f : (side == 1 ? -90.f : 270.f);
        seq.Append(engine::DOLocalRotate(door, engine::Vector3(0, y, 0), time)).AppendCallback([self] {
            if (self) self->stage = kOpen;
        });
        return;
    }
    const bool closes = side == 0 ? player.x > at.x : player.x < at.x;
    if (!closes) return;
    seq.Append(engine::DOLocalRotate(door, engine::Vector3(0, side == 0 ? 180.f : 0.f, 0), time)).AppendCallback([self] {
        if (self) self->stage = kClosed;
    });
}
