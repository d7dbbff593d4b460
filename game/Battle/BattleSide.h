// Which side a touched object fights on, for everything that hurts by contact (bullets, beams,
// ground planes). The hero's side is the hero and its minions; the monster side is the monsters
// and the duel opponent, which is tagged "Player" but is a monster underneath.
#pragma once

namespace engine {
class GameObject;
}

class CharacterControl;

class BattleSide {
public:
    BattleSide() = delete;

    // The touched object's unit when it is on the hero's side (heroSide) or on the monsters'
    // side, otherwise none.
    static CharacterControl* Member(const engine::GameObject& touched, bool heroSide);
};
