/*
 * Makes two effect templates, each a single coloured shape lifted above its root, built on first
 * use and kept as a static so that the returned reference stays valid.
 */
#include "Scenes/UnitEffectPrefab.h"

#include "Tools/Colour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Shape.h"

namespace {

void AddLook(engine::GameObject& root, engine::ShapeKind kind, engine::Vector3 size, const char* hex, float lift) {
    auto* look = root.AddComponent<engine::Shape>();
    look->kind = kind;
    look->size = size;
    look->color = Colour::HexToColor(hex);
    look->center = engine::Vector3(0, lift, 0);
}

}  // namespace

const engine::Prefab& UnitEffectPrefab::Heal() {
    static const engine::Prefab effect("Heal", [](engine::GameObject& root) {
        AddLook(root, engine::ShapeKind::Sphere, engine::Vector3(0.5f, 0.5f, 0.5f), "#6FE07AB0", 2.f);
    });
    return effect;
}

const engine::Prefab& UnitEffectPrefab::Transport() {
    static const engine::Prefab effect("Transport", [](engine::GameObject& root) {
        // The lift is half the cylinder's height, 3 / 2 = 1.5, so the column stands on the root's
        // origin instead of sinking halfway through it.
        AddLook(root, engine::ShapeKind::Cylinder, engine::Vector3(1.6f, 3.f, 1.6f), "#9FE8FF80", 1.5f);
    });
    return effect;
}
