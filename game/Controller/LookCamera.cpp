/*
 * Sets the object's forward opposite to the camera's, so it lies parallel to the view instead of
 * aiming at the camera's position.
 */
#include "Controller/LookCamera.h"

#include "engine/render/Camera.h"

void LookCamera::OnEnable() {
    if (!cam) {
        if (engine::Camera* main = engine::Camera::main()) cam = main->transform();
    }
    Face();
}

void LookCamera::Start() { Face(); }

void LookCamera::LateUpdate() {
    if (isUpdate) Face();
}

void LookCamera::Face() {
    if (cam) transform()->set_forward(-cam->forward());
}
