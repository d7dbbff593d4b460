// TrailRenderer: the streak an object leaves as it moves. While emitting it records a point each
// time the object has moved at least minVertexDistance since the last one; points older than
// `time` seconds (scaled game time) are dropped, emitting or not. The WorldPainter draws the
// points and the object's current position as a camera-facing ribbon, startWidth and startColor
// at the object and endWidth and endColor at the oldest point. Points are recorded after the
// frame's movement (LateUpdate), only while the trail is enabled and its object active.
#pragma once

#include <vector>

#include "engine/core/math/Math.h"
#include "engine/render/EnabledSet.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    float time = 5;  // seconds a point lives
    float minVertexDistance = 0.1f;
    bool emitting = true;
    float startWidth = 1;
    float endWidth = 1;
    Color startColor = Color::white();
    Color endColor = Color::white();

    // Forgets every point (a pooled coin must not streak from where it was last used).
    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    // Oldest first; zero outside 0..positionCount-1.
    Vector3 GetPosition(int index) const;

    void LateUpdate() override;
    void OnEnable() override { membership_.Join(this); }
    void OnDisable() override { membership_.Leave(this); }

private:
    struct Point {
        Vector3 position;
        float bornAt;
    };
    // Oldest first; a vector so that a trail that keeps its length reuses its storage.
    std::vector<Point> points_;
    EnabledSet<TrailRenderer>::Membership membership_;
};

}  // namespace engine
