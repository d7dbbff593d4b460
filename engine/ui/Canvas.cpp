/*
 * Tells the UiSystem when a canvas is enabled, disabled or given a new mode or scale, and finds
 * the canvases above it by walking up the parents.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Stored before DriveCanvas so that it sees the new mode; a disabled canvas just keeps the value.
void Canvas::set_renderMode(RenderMode mode) {
    renderMode_ = mode;
    if (isActiveAndEnabled()) UiSystem::Current().DriveCanvas(*this);
}

void Canvas::set_scaleFactor(float factor) {
    scaleFactor_ = factor;
    if (isActiveAndEnabled()) UiSystem::Current().DriveCanvas(*this);
}

// Starts at the parent object, so a canvas does not find itself.
Canvas* Canvas::parentCanvas() const {
    for (GameObject* o = gameObject()->parent(); o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    while (Canvas* up = root->parentCanvas()) root = up;
    return const_cast<Canvas*>(root);
}

void Canvas::OnEnable() { UiSystem::Current().AddCanvas(this); }

void Canvas::OnDisable() { UiSystem::Current().RemoveCanvas(this); }

}  // namespace engine
