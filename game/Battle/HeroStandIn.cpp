/*
 * Makes itself the battle's player, lifts the move lock 1.5 s later and from then on moves and
 * turns its own transform each frame from stick or axis input.
 */
#include "Battle/HeroStandIn.h"

#include <algorithm>

#include "Battle/GameManager.h"
#include "Battle/GroundManager.h"
#include "UI/Joystick.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/DOTween.h"

void HeroStandIn::Start() {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    game->player = this;
    // The callback captures nothing and looks the manager up again, since the manager may be gone
    // when the delay ends.
    engine::DOTween::DelayedCall(kUnlockDelay, [] {
        if (GameManager* battle = GameManager::Instance()) battle->moveLock = false;
    }).SetTarget(this);
}

void HeroStandIn::Update() {
    const GameManager* game = GameManager::Instance();
    if (!game || game->moveLock) return;
    float h = joystick ? joystick->Horizontal() : 0;
    float v = joystick ? joystick->Vertical() : 0;
    if (h == 0 && v == 0) {
        h = engine::Input::GetAxis("Horizontal");
        v = engine::Input::GetAxis("Vertical");
    }
    engine::Vector3 dir(h, 0, v);
    // Besides ignoring tiny input, this keeps a zero vector away from LookRotation, so the unit
    // keeps its facing when it stops.
    if (dir.magnitude() < 0.01f) return;
    dir = dir.normalized();
    engine::Vector3 pos = transform()->position() + dir * (kSpeed * engine::Time::deltaTime());
    if (const GroundManager* ground = GroundManager::Instance()) {
        // The arena is centred on the origin and width is half its extent: with width 10, x stays
        // within -10 to 10.
        pos.x = std::clamp(pos.x, -static_cast<float>(ground->width), static_cast<float>(ground->width));
        pos.z = std::clamp(pos.z, -static_cast<float>(ground->height), static_cast<float>(ground->height));
    }
    transform()->set_position(pos);
    transform()->set_rotation(engine::Quaternion::LookRotation(dir));
}
