// SpriteRenderer: a flat picture in the world (range rings, warning arrows): the sprite by name,
// its tint, its size in world units and how it fills that size. Data for the renderer only.
#pragma once

#include <string>

#include "engine/core/math/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Renderer {
public:
    std::string sprite;
    Color color = Color::white();
    Vector2 size = Vector2::one();
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    bool flipX = false;
    bool flipY = false;
};

}  // namespace engine
