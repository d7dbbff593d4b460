// The weapon detail frame.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include "Managers/WeaponMeta.h"
#include "UI/LayerBase.h"

class WeaponHomeFrame : public LayerBase {
public:
    WeaponHomeFrame() {
        counted = false;
    }
    WeaponMeta data;
    void Init(const WeaponMeta& weapon) { data = weapon; }
};
