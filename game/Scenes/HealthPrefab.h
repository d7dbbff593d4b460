// The battle's health displays: the floating number's template "TxtHealth" (its content with the
// text first and the icon second), the bar's template "HealthBar" (the health fill first, the
// armour part with its fill second), and the world-space canvas that holds the numbers.
#pragma once

#include "engine/core/Prefab.h"

class HealthUIManager;

class HealthPrefab {
public:
    HealthPrefab() = delete;

    static const engine::Prefab& Number();
    static const engine::Prefab& Bar();
    static HealthUIManager& BuildNumbers();
};
