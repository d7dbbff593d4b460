/*
 * Runs a pickup through drop, rest and flight, with isLand and isCollect as the phase and timeLeft
 * as its clock. OnEnable clears the phase, and Init has to run once the object is placed, since it
 * reads the start position there. Update calls Drop until landing, then compares the distance to
 * the hero, and hands over to Fly once DoPickUp has set isCollect.
 */
#include "Battle/Props/Prop.h"

#include <algorithm>

#include "Battle/GameManager.h"
#include "Battle/PlayerController.h"
#include "Managers/ObjectPoolManager.h"
#include "Tools/Direction.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

bool Moves(const GameManager* game) {
    return game && (game->state == BattleState::Fighting || game->state == BattleState::Won);
}

}  // namespace

void Prop::OnEnable() {
    isLand = false;
    isCollect = false;
    timeLeft = 0;
}

PlayerController* Prop::Hero() {
    if (!player) {
        const GameManager* game = GameManager::Instance();
        if (CharacterControl* hero = game ? game->player.get() : nullptr) player = hero->GetComponent<PlayerController>();
    }
    return player.get();
}

void Prop::Init() {
    // A pooled object keeps its fields, so the hero of an earlier use is dropped and looked up
    // again.
    player = nullptr;
    Hero();
    startPos = transform()->position();
    targetPos = startPos + Direction::GetRandomDir();
    if (const float scatter = Scatter(); scatter > 0) {
        targetPos.x += engine::Random::Range(-scatter, scatter);
        targetPos.z += engine::Random::Range(-scatter, scatter);
    }
}

void Prop::DoPickUp() {
    const PlayerController* hero = Hero();
    if (!hero || Waits(*hero)) return;
    isCollect = true;
    timeLeft = 0;
    const float distance = engine::Vector3::Distance(transform()->position(), hero->transform()->position());
    // A distance of 4 at the default speed gives 0.24 s, which the jitter spreads over 0.192 to
    // 0.288 s.
    collectTime = distance * speed * engine::Random::Range(kFlightJitterMin, kFlightJitterMax);
}

void Prop::Update() {
    if (!Moves(GameManager::Instance())) return;
    const float dt = engine::Time::deltaTime();
    // Tested before isLand, so a pickup pulled in during its drop flies at once.
    if (isCollect) {
        if (const PlayerController* hero = Hero()) Fly(dt, *hero);
        return;
    }
    if (!isLand) {
        Drop(dt);
        return;
    }
    const PlayerController* hero = Hero();
    if (!IsDrawn() || !hero) return;
    const float distance = engine::Vector3::Distance(transform()->position(), hero->transform()->position());
    // With a collectRange of 3 the pull begins under 4 units. DoPickUp may refuse, and is then
    // tried again each frame.
    if (distance < static_cast<float>(hero->collectRange) + kReach) DoPickUp();
}

// From the landing spot, not from where it is: a drop cut short by the pull-in jumps there first.
void Prop::Fly(float dt, const PlayerController& hero) {
    timeLeft += dt;
    // A hero standing on the pickup gives a flight of no time: it is there at once.
    const float t = collectTime > 0 ? std::clamp(timeLeft / collectTime, 0.f, 1.f) : 1.f;
    const engine::Vector3 aim = hero.transform()->position() + engine::Vector3(0, kHeroLift, 0);
    transform()->set_position(targetPos + (aim - targetPos) * t);
    transform()->set_localScale(engine::Vector3::one());
    if (timeLeft < collectTime) return;
    PickUp();
    if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) {
        pool->RecycleObj(gameObject());
    } else {
        gameObject()->SetActive(false);
    }
}

void Prop::Drop(float dt) {
    timeLeft += dt;
    const float t = std::clamp(timeLeft / dropTime, 0.f, 1.f);
    transform()->set_position(startPos + (targetPos - startPos) * t);
    // With the default dropTime it reaches its spot at 0.5 s, but isLand waits until 1.2 s, which
    // holds back the distance test.
    if (timeLeft < dropTime + kRestTime) return;
    timeLeft = 0;
    isLand = true;
}
