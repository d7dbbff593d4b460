// A straight-flying shot of the weapons' volleys and the monsters' attacks. It flies at a constant
// velocity until it touches a unit of the side it hurts, outlives timeMax or leaves the arena by
// more than half a metre, then goes back to the pool. A bullet that carries an elf (a weapon
// spirit) applies the spirit's effect on a hit instead of plain damage.
#pragma once

#include "Battle/ElementType.h"
#include "engine/core/Component.h"
#include "engine/core/math/Math.h"

namespace engine {
class Collider;
class Prefab;
}  // namespace engine

class CharacterControl;

class Bullet : public engine::Behaviour {
public:
    static constexpr float kEdgeMargin = 0.5f;

    float timeMax = 0;  // 0 or less: flies until it leaves the arena
    float time = 0;
    float dmg = 0;
    ElementType elementType = ElementType::Non;
    float bonus = 0;  // passed to Hurt; weapons may set it after Init
    engine::Vector3 dir;  // its length scales the speed
    float speed = 5;
    const engine::Prefab* hitAnim = nullptr;
    bool isAffectPlayer = false;  // true: hurts the hero's side
    bool isDestroyOnHit = true;

    // Arms a bullet taken from the pool. isNPC (the duel opponent's weapons) makes it hurt the
    // hero's side; otherwise it keeps its template's side.
    void Init(engine::Vector3 vec, float d, bool isNPC, ElementType type);
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void Hit(CharacterControl* character);

private:
    bool OutsideArena() const;
    void Recycle();
};
