// Shadow and Outline: effects on the graphic of their object. A shadow draws one copy of the
// graphic shifted by effectDistance (canvas units, x right, y up) in effectColor under it; an
// outline draws four copies, shifted diagonally each way. With useGraphicAlpha the copies fade
// with the graphic. Several effects on one object draw in the order they were added.
#pragma once

#include "engine/core/math/Math.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Shadow : public UiBehaviour {
public:
    Color effectColor = Color(0, 0, 0, 0.5f);
    Vector2 effectDistance{1, -1};
    bool useGraphicAlpha = true;

    // The shifts of the copies this effect draws.
    virtual int copyCount() const { return 1; }
    virtual Vector2 CopyOffset(int /*copy*/) const { return effectDistance; }

    Role uiRole() const override { return Role::Effect; }
};

class Outline : public Shadow {
public:
    int copyCount() const override { return 4; }
    Vector2 CopyOffset(int copy) const override {
        static const Vector2 kSigns[4] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
        return Vector2::Scale(effectDistance, kSigns[copy & 3]);
    }
};

}  // namespace engine
