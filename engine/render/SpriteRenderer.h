// SpriteRenderer: a flat picture in the world (range rings, warning arrows): the sprite by name,
// its tint, its size in world units and how it fills that size. The project ships no art, so the
// WorldPainter draws its `form` in its tint, in the object's local x-y plane (turn the object to
// lay it on the ground): the whole rectangle, the disc or ring inside it, or an arrow pointing
// along +y.
#pragma once

#include <string>

#include "engine/core/math/Math.h"
#include "engine/render/EnabledSet.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };
enum class SpriteForm { Plane, Disc, Ring, Arrow };

class SpriteRenderer : public Renderer {
public:
    std::string sprite;
    Color color = Color::white();
    Vector2 size = Vector2::one();
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    bool flipX = false;
    bool flipY = false;
    SpriteForm form = SpriteForm::Plane;
    float ringWidth = 0.15f;  // of a ring: its band as a fraction of the radius

    void OnEnable() override { membership_.Join(this); }
    void OnDisable() override { membership_.Leave(this); }

private:
    EnabledSet<SpriteRenderer>::Membership membership_;
};

}  // namespace engine
