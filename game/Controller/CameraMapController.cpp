#include "Controller/CameraMapController.h"

#include "engine/core/Time.h"
#include "engine/tween/DOTween.h"

void CameraMapController::Awake() { cam = GetComponent<engine::Camera>(); }

void CameraMapController::LateUpdate() {
    if (!cam) return;
    // Paced by the fixed step, not the frame, so the map opens alike at any frame rate.
    cam->fieldOfView =
        engine::Mathf::MoveTowards(cam->fieldOfView, targetScale, scaleSpeed * engine::Time::fixedDeltaTime());
}

void CameraMapController::WatchTarget(const engine::Transform& trans, float duration) {
    engine::DOMove(transform(), trans.position() + delta, duration);
}
