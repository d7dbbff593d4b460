/*
 * Moves a collected ticket in two phases: a tween makes the hop, then Update flies it to the
 * avatar. The state turns to Flying only when the hop completes, so the two never set the position
 * together. OnEnable resets the state and timer, letting a hidden ticket be collected again.
 */
#include "Home/TicketObject.h"

#include <algorithm>

#include "Home/DollPlayerController.h"
#include "Managers/HomeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/DOTween.h"

void TicketObject::OnEnable() {
    state = Resting;
    time = 0;
}

void TicketObject::DoCollect() {
    const HomeManager* home = HomeManager::Instance();
    player = home ? home->player.get() : nullptr;
    const engine::Vector3 spin(engine::Random::Range(-180.f, 180.f), engine::Random::Range(-180.f, 180.f),
                               engine::Random::Range(-180.f, 180.f));
    engine::Transform* at = transform();
    midPos = at->position() + engine::Vector3(engine::Random::Range(-2.f, 2.f), engine::Random::Range(1.5f, 2.5f),
                                              engine::Random::Range(-2.f, 2.f));
    engine::DOKill(this);
    const engine::Ref<TicketObject> self(this);
    engine::DOMove(at, midPos, kHopSeconds).SetEase(engine::Ease::OutQuad).OnComplete([self] {
        if (self) self->state = Flying;
    }).SetTarget(this);
    // With collectTime 0.3 the spin lasts 0.65 seconds, just short of the 0.7 that hop and flight
    // take together.
    engine::DOLocalRotate(at, spin * 4, collectTime + kSpinExtra, engine::RotateMode::FastBeyond360).SetTarget(this);
}

void TicketObject::Update() {
    if (state != Flying) return;
    time += engine::Time::deltaTime();
    const float t = std::clamp(time / collectTime, 0.f, 1.f);
    // The goal is read anew each frame to follow a moving avatar. Without an avatar the ticket
    // shrinks in place at midPos.
    const engine::Vector3 goal = player ? player->transform()->position() + engine::Vector3::up() * 0.5f : midPos;
    transform()->set_position(engine::Vector3::Lerp(midPos, goal, t));
    // Scale falls from 1.5 to 0.8, passing 1.15 halfway.
    transform()->set_localScale(engine::Vector3::one() * (1.5f - 0.7f * t));
    if (time < collectTime) return;
    if (player && player->rewardVfx) player->rewardVfx->SetActive(true);
    gameObject()->SetActive(false);
}
