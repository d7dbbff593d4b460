// Shape: the simple look of a world object on the desktop: a box, cylinder, sphere, capsule, flat
// disc or a floating label, with a colour and a size in the object's local space, so a scene
// reads on screen without meshes. Scene builders set it; the WorldPainter draws it, in the colour
// of a material of a mesh renderer on the same object when there is one (a hit flash shows).
// Objects without a Shape (whatever mesh renderers they carry) are not drawn.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/math/Math.h"
#include "engine/render/EnabledSet.h"

namespace engine {

enum class ShapeKind { Box, Cylinder, Sphere, Capsule, Disc, Label };

class Shape : public Component {
public:
    ShapeKind kind = ShapeKind::Box;
    Color color = Color::white();
    // Which of a mesh renderer's materials colours it: a model's part whose mesh is drawn with
    // several materials shows the one that covers most of it (and flashes with it).
    int materialSlot = 0;
    // Local extents: a box's edges; for the round kinds the diameters across x and z and the
    // height along y (a capsule's height includes its caps; a disc lies in the x-z plane).
    Vector3 size = Vector3::one();
    // Local offset of the shape's centre from the object's origin.
    Vector3 center = Vector3::zero();
    // Drawn centred above the shape when not empty; the whole look of a Label.
    std::string label;
    float labelSize = 24;  // pixels at scale 1; it follows the object's height scale
    Color labelColor = Color::white();
    bool visible = true;

    void OnEnable() override { membership_.Join(this); }
    void OnDisable() override { membership_.Leave(this); }

private:
    EnabledSet<Shape>::Membership membership_;
};

}  // namespace engine
