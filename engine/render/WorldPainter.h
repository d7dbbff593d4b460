// WorldPainter: turns the Shapes of every active object, seen through a camera, into flat draw
// commands: boxes as their visible faces with a fixed directional shade so their form reads,
// discs and box faces clipped at the near plane (the shade's ambient share takes the scene's
// ambient tint and its direct share the sun's colour and intensity, RenderSettings.h; the
// direction stays fixed so every scene reads the same way; the scene's point light adds to a
// whole shape by how far from the light it reaches), cylinders, spheres and capsules as their
// projected outlines (a cylinder also shows the cap facing the camera), then the labels on top.
// A shape on an object with an enabled MeshRenderer or SkinnedMeshRenderer takes the colour of
// that renderer's material in the shape's slot (the first unless it names another) instead of
// its own, so recolouring the material (a hit flash, set bright for a moment) shows on it.
// Effects are drawn among the shapes: each living particle as a small camera-facing square (at
// least two pixels, a point far away), trails and line renderers as camera-facing ribbons, and
// sprite renderers as their flat form (SpriteRenderer.h); none of these is shaded.
// Everything is ordered far to near by its farthest point (painter's algorithm: a ground is drawn
// before what stands on it, but a long wall can cover what stands behind it); a particle, a
// ribbon's segment and a sprite each count as one piece. Pieces behind the camera, past the far
// plane, off screen or on layers the camera culls are skipped, and a round shape that crosses the
// near plane is skipped whole. Buffers are kept between frames, so keep one painter per view.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace engine {

class GameObject;
class LineRenderer;
class ParticleSystem;
class Shape;
class SpriteRenderer;
class TrailRenderer;

class WorldPainter {
public:
    // Appends to out; does not clear it.
    void Paint(const Camera& camera, DrawList& out);

private:
    using Polygon = DrawList::PolygonRun;
    struct Item {
        float depth;  // of the farthest point
        std::uint32_t firstPolygon;
        std::uint32_t polygonCount;
        const Shape* shape;  // null for an effect
        bool hasLabel;
        Vector2 labelAnchor;
        float labelSize;  // pixels, grown or shrunk with the object's height scale
    };

    bool Sees(const GameObject& object) const;
    // Whether an eye-space box (centre, half extents) may cover a pixel: false only when it lies
    // wholly beside the screen.
    bool MaySee(const Vector3& centre, const Vector3& reach) const;
    // About how many pixels such a box's widest half shows across at its nearest depth.
    float PixelRadius(const Vector3& centre, const Vector3& reach) const;
    void AddShapes();
    void AddBox(const Shape& shape, const Matrix4x4& toEye, const Color& color);
    void AddDisc(const Shape& shape, const Matrix4x4& toEye, const Color& color);
    void AddCylinder(const Shape& shape, const Matrix4x4& toEye, const Color& color);
    void AddEllipsoids(const Shape& shape, const Matrix4x4& toEye, const Color& color);
    void AddParticles(const ParticleSystem& system);
    void AddTrail(const TrailRenderer& trail);
    void AddLine(const LineRenderer& line);
    // One piece a segment of the polyline in ribbon_ (given in world space, left in eye space),
    // widths and colours running from the start values at its first point to the end values at
    // its last.
    void AddRibbon(bool loop, float startWidth, float endWidth, const Color& startColor, const Color& endColor);
    void AddSprite(const SpriteRenderer& sprite);
    // The polygons added since firstPolygon as one piece at that depth.
    void EndPiece(float depth, std::uint32_t firstPolygon);
    // The shape's horizontal ring at local height y (across its x and z size) into eye_.
    void AppendRing(const Shape& shape, const Matrix4x4& toEye, float y);
    // The points in eye_ as one flat polygon, clipped at the near plane.
    void EmitFlat(const Color& color);
    // The outline of the two rings in eye_; false (nothing added) when a point is before the near plane.
    bool EmitOutline(const Color& color);
    // Appends to screen_ the outline of the shape-local ellipsoid at `at` with these radii, in
    // order (eyeToLocal is toEye's inverse); false when the camera is inside it or part of it is
    // before the near plane.
    bool OutlineOfEllipsoid(const Matrix4x4& toEye, const Matrix4x4& eyeToLocal, const Vector3& at,
                            const Vector3& radii);
    // Screen points as a polygon, unless it lies wholly off screen.
    void EmitScreenPolygon(std::span<const Vector2> points, const Color& color);
    // The polygon around the two outlines (convex, in order round each) laid end to end in screen_.
    void EmitHullOfOutlines(const Color& color);
    // Round shapes take the shade of their surface that faces the camera.
    Vector3 TowardCamera(const Vector3& eyePoint) const;
    Color Shade(const Color& color, const Vector3& eyeNormal) const;
    static Color SunTint();
    void TakePointLight();
    // What the point light adds to the whole of a shape: none out of its range.
    Color PointLightOn(const Shape& shape) const;
    bool Faces(const Vector3& eyeNormal, const Vector3& eyePoint) const;
    void DrawLabel(const Item& item, DrawList& out) const;

    CameraProjection camera_;
    std::uint32_t seenLayers_ = 0;
    std::size_t ringStride_ = 1;  // the step through the ring's points for the outline in hand
    Vector3 lightEye_;
    Color ambientTint_ = Color::white();
    // The direct share's colour: the scene's sun colour times its intensity; white without one.
    Color sunTint_ = Color::white();
    bool pointLit_ = false;
    Vector3 pointPosition_;
    float pointRange_ = 0;
    Color pointTint_;   // the point light's colour times its intensity
    Color shapeLight_;  // what the point light adds to the shape in hand
    std::vector<Vector3> eye_;       // the points of the shape part in hand, eye space
    std::vector<Vector3> clipped_;
    std::vector<Vector2> screen_;
    std::vector<Vector2> sorted_;
    std::vector<Vector2> hull_;
    std::vector<Vector2> chain_;     // the hull's corners at its front
    std::vector<Vector2> points_;    // every polygon's points, in polygon order
    std::vector<Polygon> polygons_;
    std::vector<Item> items_;
    std::vector<std::uint64_t> drawOrder_;  // depth, far first, then item index (DrawKey)
    std::vector<std::uint64_t> sortScratch_;
    std::vector<Polygon> drawn_;           // the polygons in drawing order
    std::vector<Vector3> ribbon_;    // the world points of a trail or line in hand
    std::vector<const GameObject*> tinted_;  // objects with a live mesh renderer, by address
};

}  // namespace engine
