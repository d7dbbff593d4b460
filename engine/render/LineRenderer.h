// LineRenderer: a polyline by explicit points (aim lines, links between objects), in world space
// or in the object's local space. The WorldPainter draws it as a camera-facing ribbon whose width
// and colour run from the start values at the first point to the end values at the last.
#pragma once

#include <vector>

#include "engine/core/math/Math.h"
#include "engine/render/EnabledSet.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1;
    float endWidth = 1;
    float widthMultiplier = 1;
    Color startColor = Color::white();
    Color endColor = Color::white();

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Growing adds points at the origin; shrinking drops the last ones. Negative counts read as 0.
    void set_positionCount(int count);
    // Indices outside 0..positionCount-1 are ignored (read as zero).
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    // Replaces every point; positionCount becomes their number.
    void SetPositions(const std::vector<Vector3>& positions) { positions_ = positions; }
    const std::vector<Vector3>& GetPositions() const { return positions_; }

    void OnEnable() override { membership_.Join(this); }
    void OnDisable() override { membership_.Leave(this); }

private:
    std::vector<Vector3> positions_;
    EnabledSet<LineRenderer>::Membership membership_;
};

}  // namespace engine
