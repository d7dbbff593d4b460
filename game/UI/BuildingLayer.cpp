/*
 * Pairs each change on opening with its undoing on closing: the bottom buttons hide and return,
 * and the focus LookAt gives the camera is released; a missing HUD or camera skips only its own
 * step.
 */
#include "UI/BuildingLayer.h"

#include "Controller/CameraHomeController.h"
#include "UI/UIHomeManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace {

CameraHomeController* HomeCamera() {
    // Null without a main camera, or when it carries no controller.
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->gameObject()->GetComponent<CameraHomeController>() : nullptr;
}

}  // namespace

void BuildingLayer::LookAt(const engine::Vector3& station) {
    if (CameraHomeController* camera = HomeCamera()) camera->FocusBuilding(station);
}

void BuildingLayer::OnOpen() {
    if (UIHomeManager* hud = UIHomeManager::Instance()) hud->HideBottomBtns();
}

void BuildingLayer::OnClose() {
    if (UIHomeManager* hud = UIHomeManager::Instance()) hud->ShowBottomBtns();
    if (CameraHomeController* camera = HomeCamera()) camera->ReleaseBuilding();
}
