/*
 * Moves itself and leaves the touching to the physics: Init arms it, Update advances it and ends
 * it by time or distance, and OnTriggerEnter lets BattleSide pick the targets that Hit then
 * damages. Its ends go through Recycle, so a reused bullet needs Init before it flies again.
 */
#include "Battle/Bullet.h"

#include "Battle/BattleSide.h"
#include "Battle/CharacterControl.h"
#include "Battle/Elf.h"
#include "Battle/GroundManager.h"
#include "Managers/ObjectPoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

void Bullet::Init(engine::Vector3 vec, float d, bool isNPC, ElementType type) {
    dir = vec;
    if (dir.sqrMagnitude() > 0) transform()->LookAt(transform()->position() + dir);
    dmg = d;
    // Left at its old value, a reused bullet could time out on its first frame.
    time = 0;
    elementType = type;
    bonus = 0;
    if (isNPC) isAffectPlayer = true;
}

void Bullet::Update() {
    const float dt = engine::Time::deltaTime();
    // With dir of length 1 and speed 5, a frame of 0.02 s moves it by 0.1.
    transform()->set_position(transform()->position() + dir * (dt * speed));
    time += dt;
    if ((timeMax > 0 && time >= timeMax) || OutsideArena()) {
        ObjectPoolManager* pool = ObjectPoolManager::Instance();
        if (pool && hitAnim) pool->GetObj(*hitAnim, transform()->position());
        Recycle();
    }
}

bool Bullet::OutsideArena() const {
    const GroundManager* ground = GroundManager::Instance();
    if (!ground) return false;
    const engine::Vector3 at = transform()->position();
    // Both sizes count from the centre: with width 10 the bullet lives until x passes 10.5 or
    // -10.5. Height runs along z, and y is not tested.
    const float width = static_cast<float>(ground->width) + kEdgeMargin;
    const float height = static_cast<float>(ground->height) + kEdgeMargin;
    return at.x > width || at.x < -width || at.z > height || at.z < -height;
}

void Bullet::OnTriggerEnter(engine::Collider* other) {
    // Ended earlier in the same step: what it still touches is not hit.
    if (!other || !gameObject()->activeInHierarchy()) return;
    Hit(BattleSide::Member(*other->gameObject(), isAffectPlayer));
}

void Bullet::Hit(CharacterControl* character) {
    if (!character) return;
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    if (pool && hitAnim) pool->GetObj(*hitAnim, character->transform());
    if (Elf* elf = GetComponent<Elf>()) {
        elf->Hit(character, dmg);
    } else {
        character->Hurt(dmg, isAffectPlayer ? DmgSourceType::Enemy : DmgSourceType::Player, elementType, bonus, false);
    }
    // With the flag off the bullet flies on and can hit further units.
    if (isDestroyOnHit) Recycle();
}

void Bullet::Recycle() {
    if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) {
        pool->RecycleObj(gameObject());
    } else {
        gameObject()->SetActive(false);
    }
}
