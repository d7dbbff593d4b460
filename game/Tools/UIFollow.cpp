/*
 * Sets the position against the camera's forward direction, and leaves it unchanged without a
 * follower or main camera.
 */
#include "Tools/UIFollow.h"

#include "engine/render/Camera.h"

void UIFollow::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    if (!follower || !camera) return;
    transform()->set_position(follower->position() - camera->transform()->forward());
}
