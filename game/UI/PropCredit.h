// Crediting one reward item to the manager that owns its kind, and the HUD fly-in type that goes
// with it. Amounts are the item's count; whole-number kinds take it truncated and saturated, and
// integer stores saturate rather than wrap.
#pragma once

#include "Managers/PropMeta.h"

namespace PropCredit {

inline constexpr float kWalletDelay = 1.f;
inline constexpr int kNoFlyIn = 0;

struct Result {
    int flyInType = kNoFlyIn;
    // The credit was star exp that ended exactly on a level boundary: the star level-up screen,
    // not this credit's giver, runs the next presentation step.
    bool starLevelBoundary = false;
};

Result Credit(const PropMeta& prop);

// a + b held within int.
int SaturatedAdd(int a, int b);

}  // namespace PropCredit
