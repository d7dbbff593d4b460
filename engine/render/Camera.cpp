/*
 * Converts points between world, screen and viewport from the camera's current pose and lens. The
 * conversions go through projection(), which builds a fresh CameraProjection on each call, so a
 * batch of points is cheaper with one projection held by the caller. Viewport methods only scale
 * by the screen size and hand over to the screen ones. The two OpenGL-style matrices are a
 * separate route with the opposite z direction.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace engine {

Camera* Camera::main() {
    for (Camera* camera : EnabledSet<Camera>::Current())
        if (camera->CompareTag("MainCamera")) return camera;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() { return EnabledSet<Camera>::Current(); }

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
// Cast before dividing: as integers, 540 / 960 would be 0.
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Matrix4x4 Camera::projectionMatrix() const {
    if (!orthographic) return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
    // A half height of 5 on a 540 by 960 screen gives 5 * 0.5625 = 2.8125.
    float halfWidth = orthographicSize * aspect();
    return Matrix4x4::Ortho(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Eye space looks down +z; the OpenGL convention of camera space looks down -z.
    Matrix4x4 flipZ = Matrix4x4::identity();
    // A point 10 units ahead has eye z 10 and gets camera z -10.
    flipZ(2, 2) = -1;
    return flipZ * projection().worldToEye;
}

CameraProjection Camera::projection() const {
    // The pose ignores scale: a scaled camera object sees what an unscaled one does.
    const Transform* t = transform();
    CameraProjection p;
    // Unit scale also keeps the matrix invertible for the next line, even when the object is
    // scaled to zero.
    p.eyeToWorld = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
    p.worldToEye = p.eyeToWorld.inverse();
    p.orthographic = orthographic;
    p.nearClip = nearClipPlane;
    p.farClip = farClipPlane;
    p.width = static_cast<float>(pixelWidth());
    p.height = static_cast<float>(pixelHeight());
    float halfHeightAtUnitDepth = orthographic ? orthographicSize : std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    // On a screen 960 high, an orthographic size of 5 gives 480 / 5 = 96 pixels per unit; a 60
    // degree view gives 480 / tan(30°), about 831, at depth 1.
    p.pixelsPerUnit = p.height * 0.5f / halfHeightAtUnitDepth;
    return p;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    CameraProjection p = projection();
    Vector3 eye = p.WorldToEye(world);
    Vector2 screen = p.EyeToScreen(eye);
    return {screen.x, screen.y, eye.z};
}

// The z given is the depth to place the point at. In perspective a z of 0 puts every pixel at the
// camera's own position.
Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    CameraProjection p = projection();
    return p.EyeToWorld(p.ScreenToEye(ToVector2(screen), screen.z));
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 screen = WorldToScreenPoint(world);
    return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    return ScreenToWorldPoint(Vector3(viewport.x * static_cast<float>(pixelWidth()),
                                      viewport.y * static_cast<float>(pixelHeight()), viewport.z));
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    CameraProjection p = projection();
    Vector3 onNear = p.EyeToWorld(p.ScreenToEye(screen, nearClipPlane));
    // Perspective rays fan out from the camera's position through the near-plane point;
    // orthographic rays are parallel, and only their origin changes with the pixel.
    Vector3 direction = orthographic ? transform()->forward() : onNear - transform()->position();
    return Ray(onNear, direction);
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    return ScreenPointToRay(Vector2(viewport.x * static_cast<float>(pixelWidth()),
                                    viewport.y * static_cast<float>(pixelHeight())));
}

}  // namespace engine
