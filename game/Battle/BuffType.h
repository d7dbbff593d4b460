// The status effects of a battle unit. The kinds below Sheild are the debuffs.
#pragma once

enum class BuffType : int {
    Non = 0,
    Burn = 1,
    Vulnerable = 2,
    Frozen = 3,
    Poison = 4,
    Dizzy = 5,
    Stick = 6,
    Sheild = 7,
    Invincible = 8,
};
