/*
 * Counts game time in rounds: each full round calls DoAttack, except the last, which shrinks the
 * trap and recycles it.
 */
#include "Battle/Trap/Trap.h"

#include "Managers/ObjectPoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"

void Trap::OnEnable() {
    time = 0;
    round = 0;
    // The closing shrink leaves the scale at zero, so a reused trap needs it restored.
    transform()->set_localScale(engine::Vector3::one());
}

void Trap::Update() {
    // Past the last round it is only shrinking away.
    if (roundMax <= 0 || round >= roundMax) return;
    time += engine::Time::deltaTime();
    if (time < timeMax) return;
    time = 0;
    ++round;
    // With roundMax 3 and timeMax 1, DoAttack runs at about 1 s and 2 s, and the shrink starts at
    // 3 s.
    if (round < roundMax) {
        DoAttack();
        return;
    }
    engine::Ref<engine::GameObject> self(gameObject());
    engine::DOScale(transform(), 0.f, kShrinkSeconds)
        .OnComplete([self] {
            if (!self) return;
            if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) {
                pool->RecycleObj(self.get());
            } else {
                self->SetActive(false);
            }
        })
        .SetTarget(this);
}
