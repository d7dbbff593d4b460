#include "engine/render/WorldPainter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <ranges>
#include <utility>
#include <cmath>
#include <span>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shape.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {

// Light falls from above and behind a camera that looks down the +z way, so tops read brightest,
// fronts middling and one side darker than the other.
constexpr Vector3 kLightDirection(0.35f, -1.f, 0.6f);
constexpr float kAmbient = 0.45f;
constexpr float kDiffuse = 0.55f;
// Labels shrunk below this many pixels (a sign scaled away) are not drawn.
constexpr float kSmallestLabel = 1.f;

// The smallest particle drawn, in pixels across: far ones read as points.
constexpr float kSmallestParticle = 2.f;

// Round outlines take every second, third, fourth or sixth of these points, the fewer the smaller
// they show on screen; every choice keeps the four on the plane's axes.
constexpr std::size_t kRingPoints = 48;
constexpr std::array<std::size_t, 4> kRingStrides = {6, 4, 3, 2};
// How far, in pixels, a side of an outline may cut inside the true curve.
constexpr float kRoundness = 0.5f;

// A circle of radius 0.5, starting on the first axis of its plane and turning towards the second.
const std::array<Vector2, kRingPoints>& UnitRing() {
    static const std::array<Vector2, kRingPoints> ring = [] {
        std::array<Vector2, kRingPoints> r;
        for (std::size_t i = 0; i < kRingPoints; ++i) {
            float a = 2.f * Mathf::PI * static_cast<float>(i) / kRingPoints;
            r[i] = Vector2(0.5f * std::cos(a), 0.5f * std::sin(a));
        }
        return r;
    }();
    return ring;
}

// The stride through UnitRing for an outline of this radius in pixels: the coarsest whose sides
// stay within kRoundness of the curve.
std::size_t RingStride(float pixelRadius) {
    static const std::array<float, kRingStrides.size()> largest = [] {
        std::array<float, kRingStrides.size()> r;
        for (std::size_t i = 0; i < r.size(); ++i)
            r[i] = kRoundness / (1 - std::cos(Mathf::PI * static_cast<float>(kRingStrides[i]) / kRingPoints));
        return r;
    }();
    for (std::size_t i = 0; i + 1 < largest.size(); ++i)
        if (pixelRadius <= largest[i]) return kRingStrides[i];
    return kRingStrides.back();
}

// Two unit vectors square to axis and to each other, taken from the world axis least along it,
// so that a shape seen along one of its own axes has its extremes among the ring's points.
void PlaneAxes(const Vector3& axis, Vector3& first, Vector3& second) {
    Vector3 n = axis.normalized();
    Vector3 reference = std::abs(n.x) <= std::abs(n.y) && std::abs(n.x) <= std::abs(n.z) ? Vector3::right()
                        : std::abs(n.y) <= std::abs(n.z)                                 ? Vector3::up()
                                                                                         : Vector3::forward();
    first = Vector3::Cross(n, reference).normalized();
    second = Vector3::Cross(n, first);
}

// Corner i has +x when bit 0 is set, +y for bit 1, +z for bit 2; faces list corners in turn.
constexpr std::array<std::array<int, 4>, 6> kBoxFaces = {{
    {0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}}};
constexpr std::array<Vector3, 6> kBoxFaceAxes = {Vector3::left(), Vector3::right(), Vector3::down(),
                                                 Vector3::up(), Vector3::back(), Vector3::forward()};

float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// An object rather than a function, so the sorts and merges that take it inline it.
constexpr auto LeftThenLow = [](const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); };

// One pass of Andrew's monotone chain: writes to out from out[k] on the side of the hull over
// points taken in LeftThenLow order (its lower side) or in the reverse order (its upper side),
// turning counter-clockwise, and returns the new end; out[keep] and what lies before it stay.
template <class Points>
std::size_t ChainPass(const Points& points, Vector2* out, std::size_t k, std::size_t keep) {
    for (const Vector2& p : points) {
        while (k >= keep + 2 && Cross(out[k - 2], out[k - 1], p) <= 0) --k;
        out[k++] = p;
    }
    return k;
}

// The two sides of a convex polygon given in order round it (either way) between its leftmost
// and its rightmost point, each written in LeftThenLow order: the lower side to lower, the upper
// to upper (both include the two end points). Returns the sizes written.
std::pair<std::size_t, std::size_t> SplitConvex(std::span<const Vector2> polygon, Vector2* lower, Vector2* upper) {
    const std::size_t n = polygon.size();
    std::size_t lo = 0, hi = 0;
    float twiceArea = 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (LeftThenLow(polygon[i], polygon[lo])) lo = i;
        if (LeftThenLow(polygon[hi], polygon[i])) hi = i;
        twiceArea += Cross(polygon[0], polygon[i - 1], polygon[i]);
    }
    // Counter-clockwise, going forwards from the leftmost point runs along the bottom.
    if (twiceArea < 0) std::swap(lower, upper);
    const std::size_t forward = (hi >= lo ? hi - lo : hi + n - lo) + 1;  // lo to hi going forwards
    const std::size_t backward = n - forward + 2;                          // lo to hi going backwards
    for (std::size_t i = 0, at = lo; i < forward; ++i, at = at + 1 < n ? at + 1 : 0) lower[i] = polygon[at];
    for (std::size_t j = 0, at = lo; j < backward; ++j, at = at > 0 ? at - 1 : n - 1) upper[j] = polygon[at];
    return twiceArea < 0 ? std::pair(backward, forward) : std::pair(forward, backward);
}

// How far a local box of this size reaches along each eye axis either side of its centre.
Vector3 EyeReach(const Matrix4x4& toEye, const Vector3& size) {
    auto along = [&](int row) {
        return 0.5f * (std::abs(toEye(row, 0) * size.x) + std::abs(toEye(row, 1) * size.y) +
                       std::abs(toEye(row, 2) * size.z));
    };
    return Vector3(along(0), along(1), along(2));
}

// The colour of the material slot the shape shows on the object's first enabled mesh renderer,
// or the shape's own without one.
Color LookColour(const Shape& shape) {
    const GameObject& object = *shape.gameObject();
    const auto slot = static_cast<std::size_t>(shape.materialSlot);
    for (const auto& component : object.components()) {
        const auto* renderer = KindOf<SurfaceRenderer>(component.get());
        if (!renderer || !renderer->enabled()) continue;
        const auto& slots = renderer->sharedMaterials();
        if (shape.materialSlot >= 0 && slot < slots.size() && slots[slot]) return slots[slot]->color();
    }
    return shape.color;
}

// An item's place in the drawing order as one number that sorts ascending: the depth's bits
// turned so that farther comes first, then the item's index.
std::uint64_t DrawKey(float depth, std::uint32_t item) {
    std::uint32_t bits = std::bit_cast<std::uint32_t>(depth);
    bits = bits & 0x80000000u ? ~bits : bits | 0x80000000u;  // ascending with the depth
    return (static_cast<std::uint64_t>(~bits) << 32) | item;
}

// Sorts draw keys made in item order by their depth half, equal depths keeping that order, which
// is the order of the whole keys: a radix sort of the depth's four bytes, a pass skipped when
// every key shares its byte. Cheaper than a comparison sort at thousands of items a frame.
void SortByDepth(std::vector<std::uint64_t>& keys, std::vector<std::uint64_t>& scratch) {
    const std::size_t n = keys.size();
    if (n < 2) return;
    scratch.resize(n);
    std::uint64_t* from = keys.data();
    std::uint64_t* to = scratch.data();
    for (int shift = 32; shift < 64; shift += 8) {
        std::array<std::uint32_t, 256> offsets{};
        for (std::size_t i = 0; i < n; ++i) ++offsets[(from[i] >> shift) & 0xFF];
        if (offsets[(from[0] >> shift) & 0xFF] == n) continue;
        std::uint32_t sum = 0;
        for (std::uint32_t& offset : offsets) sum += std::exchange(offset, sum);
        for (std::size_t i = 0; i < n; ++i) to[offsets[(from[i] >> shift) & 0xFF]++] = from[i];
        std::swap(from, to);
    }
    if (from != keys.data()) std::copy(from, from + n, keys.data());
}

float TextWidth(std::string_view utf8, float fontSize) {
    const FontMetrics& metrics = FontMetrics::Current();
    float width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
        char32_t codepoint = extra == 0 ? byte : byte & (0x3F >> extra);
        for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < utf8.size(); ++k)
            codepoint = (codepoint << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        width += metrics.Advance(codepoint, fontSize, false);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return width;
}

}  // namespace

void WorldPainter::Paint(const Camera& camera, DrawList& out) {
    camera_ = camera.projection();
    lightEye_ = camera_.worldToEye.MultiplyVector(kLightDirection).normalized();
    ambientTint_ = RenderSettings::Current().ambientTint;
    sunTint_ = SunTint();
    TakePointLight();
    points_.clear();
    polygons_.clear();
    items_.clear();
    seenLayers_ = static_cast<std::uint32_t>(camera.cullingMask);

    AddShapes();
    for (const ParticleSystem* system : EnabledSet<ParticleSystem>::Current())
        if (Sees(*system->gameObject())) AddParticles(*system);
    for (const TrailRenderer* trail : EnabledSet<TrailRenderer>::Current())
        if (Sees(*trail->gameObject())) AddTrail(*trail);
    for (const LineRenderer* line : EnabledSet<LineRenderer>::Current())
        if (Sees(*line->gameObject())) AddLine(*line);
    for (const SpriteRenderer* sprite : EnabledSet<SpriteRenderer>::Current())
        if (Sees(*sprite->gameObject())) AddSprite(*sprite);

    // Sorted as plain numbers; items of one depth keep the order they were added in.
    drawOrder_.clear();
    for (std::uint32_t i = 0; i < items_.size(); ++i) drawOrder_.push_back(DrawKey(items_[i].depth, i));
    SortByDepth(drawOrder_, sortScratch_);
    drawn_.clear();
    for (std::uint64_t key : drawOrder_) {
        const Item& item = items_[static_cast<std::uint32_t>(key)];
        drawn_.insert(drawn_.end(), polygons_.begin() + item.firstPolygon,
                      polygons_.begin() + item.firstPolygon + item.polygonCount);
    }
    out.AddConvexPolygons(points_, drawn_);
    for (std::uint64_t key : drawOrder_)
        if (const Item& item = items_[static_cast<std::uint32_t>(key)]; item.hasLabel) DrawLabel(item, out);
}

bool WorldPainter::Sees(const GameObject& object) const {
    int layer = object.layer();
    return layer >= 0 && layer <= 31 && (seenLayers_ & (1u << layer));
}

void WorldPainter::EndPiece(float depth, std::uint32_t firstPolygon) {
    auto count = static_cast<std::uint32_t>(polygons_.size()) - firstPolygon;
    if (count > 0) items_.push_back(Item{depth, firstPolygon, count, nullptr, false, {}, 0});
}

void WorldPainter::AddShapes() {
    tinted_.clear();
    for (const SurfaceRenderer* renderer : EnabledSet<SurfaceRenderer>::Current()) tinted_.push_back(renderer->gameObject());
    std::sort(tinted_.begin(), tinted_.end());
    for (const Shape* shape : EnabledSet<Shape>::Current()) {
        if (!shape->visible || !Sees(*shape->gameObject())) continue;
        Matrix4x4 toEye = camera_.worldToEye * shape->transform()->localToWorldMatrix();
        Vector3 centre = toEye.MultiplyPoint3x4(shape->center);
        Vector3 reach = EyeReach(toEye, shape->size);
        if (centre.z + reach.z < camera_.nearClip || centre.z - reach.z > camera_.farClip) continue;

        // Ordered by the farthest point: a ground under everything is drawn before what stands on it.
        Item item{centre.z + reach.z, static_cast<std::uint32_t>(polygons_.size()), 0, shape, false, {}, 0};
        // Beside the screen only the label may still show.
        if (MaySee(centre, reach)) {
            const GameObject* object = shape->gameObject();
            const Color color = std::binary_search(tinted_.begin(), tinted_.end(), object) ? LookColour(*shape) : shape->color;
            shapeLight_ = pointLit_ ? PointLightOn(*shape) : Color::clear();
            ringStride_ = RingStride(PixelRadius(centre, reach));
            switch (shape->kind) {
                case ShapeKind::Box: AddBox(*shape, toEye, color); break;
                case ShapeKind::Disc: AddDisc(*shape, toEye, color); break;
                case ShapeKind::Cylinder: AddCylinder(*shape, toEye, color); break;
                case ShapeKind::Sphere:
                case ShapeKind::Capsule: AddEllipsoids(*shape, toEye, color); break;
                case ShapeKind::Label: break;
            }
        }
        item.polygonCount = static_cast<std::uint32_t>(polygons_.size()) - item.firstPolygon;
        if (!shape->label.empty()) {
            item.labelSize = shape->labelSize * std::abs(shape->transform()->lossyScale().y);
            Vector3 top = toEye.MultiplyPoint3x4(shape->center + Vector3(0, shape->size.y * 0.5f, 0));
            if (item.labelSize >= kSmallestLabel && top.z >= camera_.nearClip) {
                item.hasLabel = true;
                item.labelAnchor = camera_.EyeToScreen(top);
            }
        }
        if (item.polygonCount > 0 || item.hasLabel) items_.push_back(item);
    }
}

void WorldPainter::AddParticles(const ParticleSystem& system) {
    for (const ParticleSystem::Particle& particle : system.particles()) {
        Vector3 eye = camera_.WorldToEye(particle.position);
        if (eye.z < camera_.nearClip || eye.z > camera_.farClip) continue;
        float halfPixels = 0.5f * system.CurrentSize(particle) * camera_.pixelsPerUnit /
                           (camera_.orthographic ? 1.f : eye.z);
        halfPixels = std::max(halfPixels, kSmallestParticle * 0.5f);
        Vector2 centre = camera_.EyeToScreen(eye);
        screen_.clear();
        screen_.push_back(centre + Vector2(-halfPixels, -halfPixels));
        screen_.push_back(centre + Vector2(halfPixels, -halfPixels));
        screen_.push_back(centre + Vector2(halfPixels, halfPixels));
        screen_.push_back(centre + Vector2(-halfPixels, halfPixels));
        auto first = static_cast<std::uint32_t>(polygons_.size());
        EmitScreenPolygon(screen_, system.CurrentColor(particle));
        EndPiece(eye.z, first);
    }
}

void WorldPainter::AddTrail(const TrailRenderer& trail) {
    // From the object back along its path: the start values belong to the head.
    ribbon_.clear();
    ribbon_.push_back(trail.transform()->position());
    for (int i = trail.positionCount() - 1; i >= 0; --i) ribbon_.push_back(trail.GetPosition(i));
    AddRibbon(false, trail.startWidth, trail.endWidth, trail.startColor, trail.endColor);
}

void WorldPainter::AddLine(const LineRenderer& line) {
    ribbon_.assign(line.GetPositions().begin(), line.GetPositions().end());
    if (!line.useWorldSpace) {
        Matrix4x4 toWorld = line.transform()->localToWorldMatrix();
        for (Vector3& p : ribbon_) p = toWorld.MultiplyPoint3x4(p);
    }
    AddRibbon(line.loop, line.startWidth * line.widthMultiplier, line.endWidth * line.widthMultiplier,
              line.startColor, line.endColor);
}

void WorldPainter::AddRibbon(bool loop, float startWidth, float endWidth, const Color& startColor,
                             const Color& endColor) {
    const std::size_t count = ribbon_.size();
    if (count < 2) return;
    loop = loop && count > 2;
    const std::size_t segments = loop ? count : count - 1;
    for (Vector3& p : ribbon_) p = camera_.WorldToEye(p);
    // Square to the path and to the line of sight at point i, so the ribbon faces the camera;
    // neighbouring segments share the side at their joint, so they meet without overlapping.
    auto sideAt = [&](std::size_t i) {
        std::size_t before = i > 0 ? i - 1 : loop ? count - 1 : 0;
        std::size_t after = i + 1 < count ? i + 1 : loop ? 0 : count - 1;
        Vector3 view = camera_.orthographic ? Vector3::forward() : ribbon_[i];
        Vector3 side = Vector3::Cross(ribbon_[after] - ribbon_[before], view);
        return side.sqrMagnitude() < 1e-12f ? Vector3::zero() : side.normalized();
    };
    Vector3 sideA = sideAt(0);
    for (std::size_t i = 0; i < segments; ++i) {
        const std::size_t next = (i + 1) % count;
        const Vector3& a = ribbon_[i];
        const Vector3& b = ribbon_[next];
        Vector3 sideB = sideAt(next);
        float from = static_cast<float>(i) / static_cast<float>(segments);
        float to = static_cast<float>(i + 1) / static_cast<float>(segments);
        Vector3 halfA = sideA * (0.5f * Mathf::Lerp(startWidth, endWidth, from));
        Vector3 halfB = sideB * (0.5f * Mathf::Lerp(startWidth, endWidth, to));
        sideA = sideB;
        if (std::max(a.z, b.z) < camera_.nearClip || std::min(a.z, b.z) > camera_.farClip) continue;
        eye_.clear();
        eye_.push_back(a + halfA);
        eye_.push_back(b + halfB);
        eye_.push_back(b - halfB);
        eye_.push_back(a - halfA);
        auto first = static_cast<std::uint32_t>(polygons_.size());
        EmitFlat(Color::Lerp(startColor, endColor, 0.5f * (from + to)));
        EndPiece(std::max(a.z, b.z), first);
    }
}

void WorldPainter::AddSprite(const SpriteRenderer& sprite) {
    Vector3 scale(sprite.size.x * (sprite.flipX ? -1.f : 1.f), sprite.size.y * (sprite.flipY ? -1.f : 1.f), 0);
    Matrix4x4 toEye = camera_.worldToEye * sprite.transform()->localToWorldMatrix();
    Vector3 centre = toEye.MultiplyPoint3x4(Vector3::zero());
    Vector3 reach = EyeReach(toEye, scale);
    if (centre.z + reach.z < camera_.nearClip || centre.z - reach.z > camera_.farClip) return;
    if (!MaySee(centre, reach)) return;
    ringStride_ = RingStride(PixelRadius(centre, reach));
    auto toEyeAt = [&](float x, float y) { return toEye.MultiplyPoint3x4(Vector3(x * scale.x, y * scale.y, 0)); };
    auto emit = [&](std::initializer_list<Vector2> corners) {
        eye_.clear();
        for (const Vector2& c : corners) eye_.push_back(toEyeAt(c.x, c.y));
        EmitFlat(sprite.color);
    };

    auto first = static_cast<std::uint32_t>(polygons_.size());
    const auto& ring = UnitRing();
    switch (sprite.form) {
        case SpriteForm::Plane: emit({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}); break;
        case SpriteForm::Disc:
            eye_.clear();
            for (std::size_t i = 0; i < kRingPoints; i += ringStride_) eye_.push_back(toEyeAt(ring[i].x, ring[i].y));
            EmitFlat(sprite.color);
            break;
        case SpriteForm::Ring: {
            // The band as one quad between each pair of neighbouring ring points.
            float inner = 1.f - Mathf::Clamp01(sprite.ringWidth);
            for (std::size_t i = 0; i < kRingPoints; i += ringStride_) {
                const Vector2& p = ring[i];
                const Vector2& q = ring[(i + ringStride_) % kRingPoints];
                emit({p, q, q * inner, p * inner});
            }
            break;
        }
        case SpriteForm::Arrow:
            emit({{-0.15f, -0.5f}, {0.15f, -0.5f}, {0.15f, 0.1f}, {-0.15f, 0.1f}});
            emit({{-0.5f, 0.1f}, {0.5f, 0.1f}, {0.f, 0.5f}});
            break;
    }
    EndPiece(centre.z + reach.z, first);
}

void WorldPainter::AddBox(const Shape& shape, const Matrix4x4& toEye, const Color& color) {
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        Vector3 local(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
        corners[static_cast<std::size_t>(i)] = toEye.MultiplyPoint3x4(shape.center + Vector3::Scale(local, shape.size));
    }
    for (std::size_t f = 0; f < kBoxFaces.size(); ++f) {
        const auto& face = kBoxFaces[f];
        const Vector3& a = corners[static_cast<std::size_t>(face[0])];
        Vector3 normal = Vector3::Cross(corners[static_cast<std::size_t>(face[1])] - a,
                                        corners[static_cast<std::size_t>(face[3])] - a);
        // The cross product's sign depends on the winding and on mirroring; the face's own axis
        // always points out of the box.
        if (Vector3::Dot(normal, toEye.MultiplyVector(kBoxFaceAxes[f])) < 0) normal = -normal;
        if (!Faces(normal, a)) continue;
        eye_.clear();
        for (int corner : face) eye_.push_back(corners[static_cast<std::size_t>(corner)]);
        EmitFlat(Shade(color, normal));
    }
}

void WorldPainter::AppendRing(const Shape& shape, const Matrix4x4& toEye, float y) {
    const auto& ring = UnitRing();
    for (std::size_t i = 0; i < kRingPoints; i += ringStride_)
        eye_.push_back(toEye.MultiplyPoint3x4(shape.center + Vector3(ring[i].x * shape.size.x, y, ring[i].y * shape.size.z)));
}

void WorldPainter::AddDisc(const Shape& shape, const Matrix4x4& toEye, const Color& color) {
    eye_.clear();
    AppendRing(shape, toEye, 0);
    EmitFlat(color);
}

void WorldPainter::AddCylinder(const Shape& shape, const Matrix4x4& toEye, const Color& color) {
    const float halfHeight = shape.size.y * 0.5f;
    eye_.clear();
    AppendRing(shape, toEye, halfHeight);
    AppendRing(shape, toEye, -halfHeight);
    // The side takes the shade of its part facing the camera, whose normal is square to the axis.
    Vector3 up = toEye.MultiplyVector(Vector3::up());
    Vector3 sideNormal = Vector3::ProjectOnPlane(TowardCamera(toEye.MultiplyPoint3x4(shape.center)), up);
    if (!EmitOutline(Shade(color, sideNormal))) return;

    // The cap facing the camera, drawn over the outline so the cylinder reads as standing.
    for (float side : {1.f, -1.f}) {
        Vector3 capCentre = toEye.MultiplyPoint3x4(shape.center + Vector3(0, side * halfHeight, 0));
        Vector3 normal = Vector3::Cross(toEye.MultiplyVector(Vector3::forward() * shape.size.z),
                                        toEye.MultiplyVector(Vector3::right() * shape.size.x));
        if (Vector3::Dot(normal, up * side) < 0) normal = -normal;
        if (!Faces(normal, capCentre)) continue;
        eye_.clear();
        AppendRing(shape, toEye, side * halfHeight);
        EmitFlat(Shade(color, normal));
        break;
    }
}

void WorldPainter::AddEllipsoids(const Shape& shape, const Matrix4x4& toEye, const Color& tint) {
    const Vector3 radii(std::abs(shape.size.x) * 0.5f, std::abs(shape.size.y) * 0.5f, std::abs(shape.size.z) * 0.5f);
    if (radii.x == 0 || radii.y == 0 || radii.z == 0) return;
    const Color color = Shade(tint, TowardCamera(toEye.MultiplyPoint3x4(shape.center)));
    const Matrix4x4 eyeToLocal = toEye.inverse();
    screen_.clear();
    if (shape.kind == ShapeKind::Sphere) {
        if (OutlineOfEllipsoid(toEye, eyeToLocal, shape.center, radii)) EmitScreenPolygon(screen_, color);
        return;
    }
    // A capsule is the hull of its two end caps, so its outline is the hull of theirs; how round
    // they need to be is the caps' matter.
    float capRadius = std::min(std::max(radii.x, radii.z), radii.y);
    Vector3 capRadii(radii.x, capRadius, radii.z);
    const Vector3 centre = toEye.MultiplyPoint3x4(shape.center);
    ringStride_ = RingStride(PixelRadius(centre, EyeReach(toEye, capRadii * 2)));
    for (float side : {1.f, -1.f}) {
        Vector3 capCentre = shape.center + Vector3(0, side * (radii.y - capRadius), 0);
        if (!OutlineOfEllipsoid(toEye, eyeToLocal, capCentre, capRadii)) return;
    }
    EmitHullOfOutlines(color);
}

bool WorldPainter::OutlineOfEllipsoid(const Matrix4x4& toEye, const Matrix4x4& eyeToLocal, const Vector3& at,
                                      const Vector3& radii) {
    // In the space where the ellipsoid is the unit sphere (local = at + radii * unit) the outline
    // is a circle: the great circle square to the view for an orthographic camera, else where the
    // cone from the eye touches the sphere. Mapped back it is the exact outline.
    auto toUnit = [&](const Vector3& v) { return Vector3(v.x / radii.x, v.y / radii.y, v.z / radii.z); };
    Vector3 axis = toUnit(eyeToLocal.MultiplyVector(Vector3::forward()));
    Vector3 centre = Vector3::zero();
    float radius = 1;
    if (!camera_.orthographic) {
        Vector3 eye = toUnit(eyeToLocal.MultiplyPoint3x4(Vector3::zero()) - at);
        float distanceSquared = eye.sqrMagnitude();
        if (distanceSquared <= 1) return false;  // the camera is inside
        axis = eye;
        centre = eye / distanceSquared;
        radius = std::sqrt(1 - 1 / distanceSquared);
    }
    Vector3 first, second;
    PlaneAxes(axis, first, second);
    // The mapping is affine, so the circle's centre and its two axes carry it to eye space.
    const Vector3 middle = toEye.MultiplyPoint3x4(at + Vector3::Scale(centre, radii));
    const Vector3 across = toEye.MultiplyVector(Vector3::Scale(first, radii) * (2 * radius));
    const Vector3 along = toEye.MultiplyVector(Vector3::Scale(second, radii) * (2 * radius));
    const auto& ring = UnitRing();
    for (std::size_t i = 0; i < kRingPoints; i += ringStride_) {
        const Vector2& p = ring[i];
        Vector3 e = middle + across * p.x + along * p.y;
        if (e.z < camera_.nearClip) return false;
        screen_.push_back(camera_.EyeToScreen(e));
    }
    return true;
}

bool WorldPainter::MaySee(const Vector3& centre, const Vector3& reach) const {
    const float halfWidth = camera_.width * 0.5f / camera_.pixelsPerUnit;
    const float halfHeight = camera_.height * 0.5f / camera_.pixelsPerUnit;
    if (camera_.orthographic)
        return std::abs(centre.x) - reach.x <= halfWidth && std::abs(centre.y) - reach.y <= halfHeight;
    const float nearest = centre.z - reach.z;
    const float farthest = centre.z + reach.z;
    if (nearest <= 0) return true;
    // The box's sideways extent over depth, at its most on either side, against the screen's at depth 1.
    auto overlaps = [&](float low, float high, float half) {
        float most = high / (high >= 0 ? nearest : farthest);
        float least = low / (low >= 0 ? farthest : nearest);
        return most >= -half && least <= half;
    };
    return overlaps(centre.x - reach.x, centre.x + reach.x, halfWidth) &&
           overlaps(centre.y - reach.y, centre.y + reach.y, halfHeight);
}

float WorldPainter::PixelRadius(const Vector3& centre, const Vector3& reach) const {
    const float radius = std::max(reach.x, reach.y) * camera_.pixelsPerUnit;
    return camera_.orthographic ? radius : radius / std::max(centre.z - reach.z, camera_.nearClip);
}

bool WorldPainter::Faces(const Vector3& eyeNormal, const Vector3& eyePoint) const {
    // Orthographic cameras look along +z everywhere; perspective ones from the eye's origin.
    return camera_.orthographic ? eyeNormal.z < 0 : Vector3::Dot(eyeNormal, eyePoint) < 0;
}

Vector3 WorldPainter::TowardCamera(const Vector3& eyePoint) const {
    return camera_.orthographic ? Vector3::back() : -eyePoint;
}

Color WorldPainter::SunTint() {
    const Light* sun = RenderSettings::Current().sun.get();
    if (!sun || !sun->isActiveAndEnabled()) return Color::white();
    return Color(sun->color.r * sun->intensity, sun->color.g * sun->intensity, sun->color.b * sun->intensity, 1);
}

void WorldPainter::TakePointLight() {
    const Light* light = RenderSettings::Current().pointLight.get();
    pointLit_ = light && light->isActiveAndEnabled() && light->range > 0 && light->intensity > 0;
    if (!pointLit_) return;
    pointPosition_ = light->transform()->position();
    pointRange_ = light->range;
    pointTint_ = Color(light->color.r * light->intensity, light->color.g * light->intensity,
                       light->color.b * light->intensity, 0);
}

Color WorldPainter::PointLightOn(const Shape& shape) const {
    // A flat shape takes one value, the light at its farthest reach, so a ground wider than the
    // light's range is not lit as a whole (nor brightened and dimmed as the light walks about it).
    const Matrix4x4 toWorld = shape.transform()->localToWorldMatrix();
    const Vector3 centre = toWorld.MultiplyPoint3x4(shape.center);
    const Vector3 across = toWorld.MultiplyVector(Vector3(shape.size.x, 0, 0));
    const Vector3 up = toWorld.MultiplyVector(Vector3(0, shape.size.y, 0));
    const Vector3 along = toWorld.MultiplyVector(Vector3(0, 0, shape.size.z));
    const float radius = 0.5f * std::sqrt(across.sqrMagnitude() + up.sqrMagnitude() + along.sqrMagnitude());
    const float distance = Vector3::Distance(centre, pointPosition_) + radius;
    // The windowed inverse square of physically based renderers: full at the light, falling with
    // the square of the distance in world units and smoothly to nothing at the range.
    const float distanceSquared = distance * distance;
    const float ratioSquared = distanceSquared / (pointRange_ * pointRange_);
    const float window = std::max(0.f, 1 - ratioSquared * ratioSquared);
    const float falloff = window * window / (distanceSquared + 1);
    return Color(pointTint_.r * falloff, pointTint_.g * falloff, pointTint_.b * falloff, 0);
}

Color WorldPainter::Shade(const Color& color, const Vector3& eyeNormal) const {
    float lambert = std::max(0.f, -Vector3::Dot(eyeNormal.normalized(), lightEye_));
    const float direct = kDiffuse * lambert;
    return Color(color.r * (kAmbient * ambientTint_.r + direct * sunTint_.r + shapeLight_.r),
                 color.g * (kAmbient * ambientTint_.g + direct * sunTint_.g + shapeLight_.g),
                 color.b * (kAmbient * ambientTint_.b + direct * sunTint_.b + shapeLight_.b), color.a);
}

void WorldPainter::EmitFlat(const Color& color) {
    const float nearZ = camera_.nearClip;
    screen_.clear();
    // Almost every polygon lies wholly before the near plane, where clipping would copy it as it is.
    if (std::ranges::all_of(eye_, [nearZ](const Vector3& p) { return p.z >= nearZ; })) {
        if (eye_.size() < 3) return;
        for (const Vector3& p : eye_) screen_.push_back(camera_.EyeToScreen(p));
        EmitScreenPolygon(screen_, color);
        return;
    }
    // Sutherland-Hodgman against the near plane: a convex polygon stays convex.
    clipped_.clear();
    for (std::size_t i = 0; i < eye_.size(); ++i) {
        const Vector3& a = eye_[i];
        const Vector3& b = eye_[(i + 1) % eye_.size()];
        bool aIn = a.z >= nearZ;
        bool bIn = b.z >= nearZ;
        if (aIn) clipped_.push_back(a);
        if (aIn != bIn) clipped_.push_back(Vector3::LerpUnclamped(a, b, (nearZ - a.z) / (b.z - a.z)));
    }
    if (clipped_.size() < 3) return;
    for (const Vector3& p : clipped_) screen_.push_back(camera_.EyeToScreen(p));
    EmitScreenPolygon(screen_, color);
}

bool WorldPainter::EmitOutline(const Color& color) {
    screen_.clear();
    for (const Vector3& p : eye_) {
        if (p.z < camera_.nearClip) return false;
        screen_.push_back(camera_.EyeToScreen(p));
    }
    EmitHullOfOutlines(color);
    return true;
}

void WorldPainter::EmitHullOfOutlines(const Color& color) {
    // Only the outlines' lower sides can hold the hull's lower side, and only their upper sides its
    // upper one, so each pair of sides, already sorted, merges into one sorted run in a pass and
    // every point goes through the chain once. Float noise can bend an outline out of convex;
    // then a full sort of the run puts it right.
    const std::size_t half = screen_.size() / 2;
    if (half < 2) return;
    const std::size_t room = screen_.size() + 4;  // each side holds both end points of its outline
    if (sorted_.size() < 2 * room) sorted_.resize(2 * room);
    if (hull_.size() < 2 * room) hull_.resize(2 * room);
    if (chain_.size() < 2 * room) chain_.resize(2 * room);
    Vector2* lower = sorted_.data();
    Vector2* upper = sorted_.data() + room;
    auto [lowerA, upperA] = SplitConvex(std::span<const Vector2>(screen_).first(half), lower, upper);
    auto [lowerB, upperB] = SplitConvex(std::span<const Vector2>(screen_).subspan(half), lower + lowerA, upper + upperA);
    auto sortedRun = [&](Vector2* from, std::size_t a, std::size_t b, Vector2* to) {
        std::merge(from, from + a, from + a, from + a + b, to, LeftThenLow);
        if (!std::is_sorted(to, to + a + b, LeftThenLow)) std::sort(to, to + a + b, LeftThenLow);
        return std::span<const Vector2>(to, a + b);
    };
    const auto bottom = sortedRun(lower, lowerA, lowerB, hull_.data());
    const auto top = sortedRun(upper, upperA, upperB, hull_.data() + room);
    std::size_t k = ChainPass(bottom, chain_.data(), 0, 0);
    k = ChainPass(std::ranges::reverse_view(top), chain_.data(), k - 1, k - 1);
    EmitScreenPolygon(std::span<const Vector2>(chain_).first(k - 1), color);
}

void WorldPainter::EmitScreenPolygon(std::span<const Vector2> points, const Color& color) {
    if (points.size() < 3) return;
    // A first point on screen settles it; otherwise the bounds tell whether it lies wholly beside.
    const Vector2& first = points[0];
    if (first.x < 0 || first.y < 0 || first.x > camera_.width || first.y > camera_.height) {
        float minX = first.x, maxX = minX, minY = first.y, maxY = minY;
        for (const Vector2& p : points) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        if (maxX < 0 || maxY < 0 || minX > camera_.width || minY > camera_.height) return;
    }
    polygons_.push_back(Polygon{static_cast<std::uint32_t>(points_.size()), static_cast<std::uint32_t>(points.size()),
                                color});
    points_.insert(points_.end(), points.begin(), points.end());
}

void WorldPainter::DrawLabel(const Item& item, DrawList& out) const {
    const Shape& shape = *item.shape;
    float width = TextWidth(shape.label, item.labelSize);
    // The text's bottom sits on the top of the shape.
    Vector2 baselineLeft(item.labelAnchor.x - width * 0.5f,
                         item.labelAnchor.y + FontMetrics::Current().Descent(item.labelSize));
    float top = baselineLeft.y + FontMetrics::Current().Ascent(item.labelSize);
    if (baselineLeft.x + width < 0 || baselineLeft.x > camera_.width || top < 0 || item.labelAnchor.y > camera_.height)
        return;
    out.AddText(shape.label, baselineLeft, item.labelSize, shape.labelColor);
}

}  // namespace engine
