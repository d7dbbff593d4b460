// Stands in for the hero until the hero comes with its own controller: a unit that registers as
// the battle's hero and walks the arena with the joystick (or the arrow keys), facing where it
// goes, once the battle's move lock is off. It neither fights nor can be hurt.
#pragma once

#include "Battle/CharacterControl.h"
#include "UI/Joystick.h"
#include "engine/core/Ref.h"


class HeroStandIn : public CharacterControl {
public:
    static constexpr float kSpeed = 5.f;
    static constexpr float kUnlockDelay = 1.5f;

    engine::Ref<Joystick> joystick;

    void Start() override;
    void Update() override;
};
