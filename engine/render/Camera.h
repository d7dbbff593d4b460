// Camera: how the world is seen. It holds the lens (perspective with a vertical field of view,
// or orthographic with a half height), the clip planes and the clear settings, takes its pose
// from its object, and converts between world, viewport (0..1 from the bottom-left) and screen
// pixels (from the bottom-left, sized by Screen). Camera::main() is the first enabled camera
// tagged "MainCamera". Render() only counts the request: drawing is the front end's job, and
// there are no render textures or viewport rectangles (every camera covers the whole screen).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/math/Math.h"
#include "engine/render/EnabledSet.h"
#include "engine/render/Ray.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A camera's pose and lens frozen for a batch of conversions (one painted frame). Eye space has
// x right, y up and z forward from the camera, in world units.
struct CameraProjection {
    Matrix4x4 worldToEye;
    Matrix4x4 eyeToWorld;
    bool orthographic = false;
    float nearClip = 0.3f;
    float farClip = 1000;
    float width = 1;   // pixels
    float height = 1;  // pixels
    // Pixels per world unit at depth 1 (perspective) or everywhere (orthographic).
    float pixelsPerUnit = 1;

    Vector3 WorldToEye(const Vector3& p) const { return worldToEye.MultiplyPoint3x4(p); }
    Vector3 EyeToWorld(const Vector3& e) const { return eyeToWorld.MultiplyPoint3x4(e); }
    // Screen pixels of an eye-space point; perspective divides by its depth, so a point behind
    // the camera lands mirrored, as the engine this mirrors does.
    Vector2 EyeToScreen(const Vector3& e) const {
        float scale = orthographic ? pixelsPerUnit : pixelsPerUnit / e.z;
        return {width * 0.5f + e.x * scale, height * 0.5f + e.y * scale};
    }
    Vector3 ScreenToEye(const Vector2& s, float depth) const {
        float unitsPerPixel = orthographic ? 1.f / pixelsPerUnit : depth / pixelsPerUnit;
        return {(s.x - width * 0.5f) * unitsPerPixel, (s.y - height * 0.5f) * unitsPerPixel, depth};
    }
};

class Camera : public Behaviour {
public:
    static Camera* main();
    // Enabled cameras on active objects, in the order they were enabled.
    static std::vector<Camera*> allCameras();

    bool orthographic = false;
    float fieldOfView = 60;       // vertical, degrees
    float orthographicSize = 5;   // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;              // cameras with a higher depth draw later
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color(0.192157f, 0.301961f, 0.474510f, 0);
    int cullingMask = -1;         // bit n set: objects on layer n are seen

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // OpenGL-style: camera space looks down -z, clip depth -1..1.
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
    CameraProjection projection() const;

    // Screen and viewport points carry in z the depth in front of the camera in world units.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    // From the near plane through the pixel; z of the point is ignored.
    Ray ScreenPointToRay(const Vector2& screen) const;
    Ray ScreenPointToRay(const Vector3& screen) const { return ScreenPointToRay(ToVector2(screen)); }
    Ray ViewportPointToRay(const Vector3& viewport) const;

    // Asks for one frame from this camera now; headless it is only counted.
    void Render() { ++renderCount_; }
    int renderCount() const { return renderCount_; }

    void OnEnable() override { membership_.Join(this); }
    void OnDisable() override { membership_.Leave(this); }

private:
    EnabledSet<Camera>::Membership membership_;
    int renderCount_ = 0;
};

}  // namespace engine
