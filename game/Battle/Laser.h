// The short-lived damage volume of every beam: it can hurt only during the first 0.1 s (game
// time) after it is shown, each unit of the side it affects that it touches then. The beam
// object goes back to the pool by its template's own effect timing.
#pragma once

#include <vector>

#include "Battle/ElementType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

class CharacterControl;

class Laser : public engine::Behaviour {
public:
    static constexpr float kWindowSeconds = 0.1f;

    float dmg = 0;  // per victim, set by whoever fires the beam
    ElementType elementType = ElementType::Non;
    bool isAffectPlayer = false;  // true: hurts the hero's side
    bool isDestroyOnHit = false;  // stops after its first victim
    bool isEffect = true;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    float age = 0;
    // A beam built of several parts hurts a unit that touches two of them once.
    std::vector<engine::Ref<CharacterControl>> struck;
};
