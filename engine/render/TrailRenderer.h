// TrailRenderer: the streak an object leaves as it moves. While emitting it records a point each
// time the object has moved at least minVertexDistance since the last one; points older than
// `time` seconds (scaled game time) are dropped, emitting or not. Widths and colours are data for
// the renderer; nothing is drawn here. Points are recorded after the frame's movement
// (LateUpdate), only while the trail is enabled and its object active.
#pragma once

#include <deque>

#include "engine/core/math/Math.h"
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

private:
    struct Point {
        Vector3 position;
        float bornAt;
    };
    std::deque<Point> points_;
};

}  // namespace engine
