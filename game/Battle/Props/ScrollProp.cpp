/*
 * Moves the scroll through slide, pause and flight in one Update, with timeLeft set back to zero
 * at each change of phase. Start finds the hero, registers the scroll with GroundManager and fixes
 * both ends of the slide; the flight then begins at targetPos and aims at the hero's current
 * position, so it follows a moving hero.
 */
#include "Battle/Props/ScrollProp.h"

#include <algorithm>

#include "Battle/GameManager.h"
#include "Battle/GroundManager.h"
#include "Battle/PlayerController.h"
#include "Tools/Direction.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void ScrollProp::Start() {
    const GameManager* game = GameManager::Instance();
    if (CharacterControl* hero = game ? game->player.get() : nullptr) player = hero->GetComponent<PlayerController>();
    if (GroundManager* ground = GroundManager::Instance()) ground->scroll = this;
    startPos = transform()->position();
    targetPos = startPos + Direction::GetRandomDir() * engine::Random::Range(kNearest, kFarthest);
}

void ScrollProp::Update() {
    timeLeft += engine::Time::deltaTime();
    if (!isLand) {
        transform()->set_position(startPos + (targetPos - startPos) * std::clamp(timeLeft / dropTime, 0.f, 1.f));
        if (timeLeft < dropTime) return;
        timeLeft = 0;
        isLand = true;
    } else if (!isCollect) {
        if (timeLeft < kPause) return;
        timeLeft = 0;
        isCollect = true;
    } else if (player) {
        const float t = std::clamp(timeLeft / collectTime, 0.f, 1.f);
        const engine::Vector3 aim = player->transform()->position() + engine::Vector3(0, kHeroLift, 0);
        transform()->set_position(targetPos + (aim - targetPos) * t);
        // The scale goes from 1 down to 0.5 as t goes from 0 to 1, so halfway it is 0.75.
        transform()->set_localScale(engine::Vector3::one() * (1 - kShrink * t));
        if (timeLeft >= collectTime) engine::Destroy(gameObject());
    }
}
