// Drawing helpers for graphics: local-space shapes carried to the screen through a
// GraphicPaint and added to its DrawList, and sprites as images or placeholder tiles.
#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

struct SpriteInfo;

namespace UiDraw {

// A rectangle in local space; with a texture, uv spans that part of the image.
void Quad(const GraphicPaint& paint, const Rect& local, Color color, std::string_view texture = {},
          const Rect& uv = Rect(0, 0, 1, 1));
// The rectangle without a round hole of `radius` about its centre: all of it at radius 0, nothing
// once the hole reaches its corners.
void QuadWithHole(const GraphicPaint& paint, const Rect& local, float radius, Color color);
// A fan of triangles around the first point (convex polygons, or star-shaped about it).
void Fan(const GraphicPaint& paint, const std::vector<Vector2>& local, Color color,
         std::string_view texture = {}, const Rect& textureRect = Rect());
// A sprite filling `local`: its image when there is one, a tinted placeholder tile otherwise
// (with its label unless `labelled` says the widget shows a text of its own); no sprite at all
// is a flat rectangle of the colour.
void Sprite(const GraphicPaint& paint, const Rect& local, std::string_view spriteName, Color color,
            bool labelled = false);
// A placeholder tile: rounded corners, the sprite's colour times `color`, its label centred.
void Placeholder(const GraphicPaint& paint, const Rect& local, const SpriteInfo& sprite, Color color,
                 bool showLabel = true);
// Images cannot be desaturated by their vertex colour alone; greyed images are dimmed too.
Color TextureColor(const GraphicPaint& paint, Color color);

}  // namespace UiDraw

}  // namespace engine
