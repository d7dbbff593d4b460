/*
 * Climbs two levels to the gate and shows the season on its first child, treating each of that
 * child's children as a season model.
 */
#include "Home/ExitGate.h"

#include "Home/SeasonLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void ExitGate::Start() {
    engine::Transform* parent = transform()->parent();
    engine::Transform* gate = parent ? parent->parent() : nullptr;
    if (!gate || gate->childCount() == 0) return;
    engine::GameObject& models = *gate->GetChild(0)->gameObject();
    SeasonLook::ShowIslandSeason(models, models.childCount());
}
