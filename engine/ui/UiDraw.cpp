/*
 * Turns rectangles, polygons and sprites in a graphic's local space into triangles and text in the
 * paint's DrawList. Sprite picks the route: an empty name gives a flat Quad, a sprite with an
 * image a textured Quad, and one without an image a Placeholder tile built as a Fan. Quad,
 * QuadWithHole and Fan use the colour exactly as given, so paint.Final or TextureColor has to be
 * applied before calling them. Placeholder is the exception and takes the raw colour.
 */
#include "engine/ui/UiDraw.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/Sprites.h"

namespace engine::UiDraw {

namespace {

DrawVertex Vertex(const GraphicPaint& paint, Vector2 local, Color color, Vector2 uv) {
    return DrawVertex{paint.ToScreen(local), color, uv};
}

// uv of a local point: x across, y down the image, as DrawList expects.
Vector2 UvOf(Vector2 p, const Rect& area) {
    if (area.width == 0 || area.height == 0) return Vector2::zero();
    // For an area at the origin sized 200 by 100, the point (50, 75) gives (0.25, 0.25).
    return {(p.x - area.xMin()) / area.width, (area.yMax() - p.y) / area.height};
}

}  // namespace

Color TextureColor(const GraphicPaint& paint, Color color) {
    Color c = paint.Final(color);
    // Full grey leaves 65% of the brightness, half grey 82.5%; alpha is not dimmed.
    float dim = 1 - 0.35f * paint.gray;
    return Color(c.r * dim, c.g * dim, c.b * dim, c.a);
}

void Quad(const GraphicPaint& paint, const Rect& local, Color color, std::string_view texture, const Rect& uv) {
    // uv y runs down the image while local y runs up: the top edge takes the image's top.
    DrawVertex bl = Vertex(paint, local.min(), color, Vector2(uv.xMin(), uv.yMax()));
    DrawVertex br = Vertex(paint, Vector2(local.xMax(), local.yMin()), color, Vector2(uv.xMax(), uv.yMax()));
    DrawVertex tr = Vertex(paint, local.max(), color, Vector2(uv.xMax(), uv.yMin()));
    DrawVertex tl = Vertex(paint, Vector2(local.xMin(), local.yMax()), color, Vector2(uv.xMin(), uv.yMin()));
    paint.out.AddTriangle(bl, br, tr, texture);
    paint.out.AddTriangle(bl, tr, tl, texture);
}

void QuadWithHole(const GraphicPaint& paint, const Rect& local, float radius, Color color) {
    if (radius <= 0) {
        Quad(paint, local, color);
        return;
    }
    // Rays from the centre cut the cover into quads between the hole's edge and the rectangle's;
    // the rays through the corners keep each outer side on one edge.
    constexpr int kSegments = 96;
    const Vector2 centre = local.center();
    std::vector<float> angles;
    for (int i = 0; i < kSegments; ++i) angles.push_back(360.f * static_cast<float>(i) / kSegments * Mathf::Deg2Rad);
    for (Vector2 corner : {local.min(), Vector2(local.xMax(), local.yMin()), local.max(), Vector2(local.xMin(), local.yMax())}) {
        // atan2 gives negative angles below the centre; a full turn is added so they sort among
        // the rays from 0 to 2 pi. A square's bottom-left corner goes from -135 to 225 degrees.
        float angle = std::atan2(corner.y - centre.y, corner.x - centre.x);
        angles.push_back(angle < 0 ? angle + 2 * Mathf::PI : angle);
    }
    std::sort(angles.begin(), angles.end());
    // The first ray again, one turn later, so the last quad closes the ring.
    angles.push_back(angles.front() + 2 * Mathf::PI);

    struct Spoke {
        Vector2 inner, outer;
        bool open;  // the hole reaches the edge here
    };
    auto spokeAt = [&](float angle) {
        const Vector2 d(std::cos(angle), std::sin(angle));
        // Distance from the centre to the rectangle's edge along d: the nearer of the sides it
        // heads for. Near-zero components are skipped, as they would divide by almost nothing. In
        // a 200 by 100 rectangle the ray at 45 degrees gets min(141.4, 70.7) = 70.7; a hole of
        // radius 80 is cut back to that and the spoke is open.
        float reach = std::numeric_limits<float>::max();
        if (d.x > 1e-6f) reach = std::min(reach, (local.xMax() - centre.x) / d.x);
        if (d.x < -1e-6f) reach = std::min(reach, (local.xMin() - centre.x) / d.x);
        if (d.y > 1e-6f) reach = std::min(reach, (local.yMax() - centre.y) / d.y);
        if (d.y < -1e-6f) reach = std::min(reach, (local.yMin() - centre.y) / d.y);
        return Spoke{centre + d * std::min(radius, reach), centre + d * reach, radius >= reach};
    };
    Spoke previous = spokeAt(angles.front());
    for (std::size_t i = 1; i < angles.size(); ++i) {
        const Spoke next = spokeAt(angles[i]);
        // Between two open spokes nothing is left to cover. With one open, its inner and outer
        // points coincide and the quad shrinks to a triangle.
        if (!previous.open || !next.open) {
            DrawVertex a = Vertex(paint, previous.inner, color, Vector2::zero());
            DrawVertex b = Vertex(paint, previous.outer, color, Vector2::zero());
            DrawVertex c = Vertex(paint, next.outer, color, Vector2::zero());
            DrawVertex d = Vertex(paint, next.inner, color, Vector2::zero());
            paint.out.AddTriangle(a, b, c);
            paint.out.AddTriangle(a, c, d);
        }
        previous = next;
    }
}

void Fan(const GraphicPaint& paint, const std::vector<Vector2>& local, Color color, std::string_view texture,
         const Rect& textureRect) {
    if (local.size() < 3) return;
    DrawVertex first = Vertex(paint, local[0], color, UvOf(local[0], textureRect));
    for (std::size_t i = 1; i + 1 < local.size(); ++i)
        paint.out.AddTriangle(first, Vertex(paint, local[i], color, UvOf(local[i], textureRect)),
                              Vertex(paint, local[i + 1], color, UvOf(local[i + 1], textureRect)), texture);
}

void Placeholder(const GraphicPaint& paint, const Rect& local, const SpriteInfo& sprite, Color color,
                 bool showLabel) {
    Color tile = paint.Final(sprite.placeholderColor * color);
    float radius = Mathf::Min(local.width, local.height) * 0.18f;
    std::vector<Vector2> outline;
    // Below about 2.8 units on the shorter side the corners stay square.
    if (radius <= 0.5f) {
        outline = {local.min(), Vector2(local.xMax(), local.yMin()), local.max(), Vector2(local.xMin(), local.yMax())};
    } else {
        // Four quarter circles, counter-clockwise from the bottom-right corner.
        const Vector2 centres[4] = {{local.xMax() - radius, local.yMin() + radius},
                                    {local.xMax() - radius, local.yMax() - radius},
                                    {local.xMin() + radius, local.yMax() - radius},
                                    {local.xMin() + radius, local.yMin() + radius}};
        constexpr int kSteps = 4;
        for (int corner = 0; corner < 4; ++corner) {
            // Each corner spans 90 degrees in four steps, both ends included, so the outline has
            // 20 points and the straight sides fall between neighbouring arcs.
            float start = -90.f + 90.f * static_cast<float>(corner);
            for (int s = 0; s <= kSteps; ++s) {
                float angle = (start + 90.f * static_cast<float>(s) / kSteps) * Mathf::Deg2Rad;
                outline.push_back(centres[corner] + Vector2(std::cos(angle), std::sin(angle)) * radius);
            }
        }
    }
    Fan(paint, outline, tile);

    // effectColor is set for shadow and outline copies, so the label is drawn only with the
    // graphic itself.
    if (!showLabel || sprite.placeholderLabel.empty() || local.height < 6 || paint.effectColor) return;
    const FontMetrics& metrics = FontMetrics::Current();
    float size = local.height * 0.28f;
    float width = 0;
    for (char ch : sprite.placeholderLabel) width += metrics.Advance(static_cast<unsigned char>(ch), size, true);
    // Shrinks a long label to 90% of the tile's width. On a 100 by 100 tile the size starts at 28;
    // a label 120 wide is cut to size 21 and width 90.
    if (width > local.width * 0.9f && width > 0) {
        size *= local.width * 0.9f / width;
        width = local.width * 0.9f;
    }
    float scale = paint.toScreen.verticalScale();
    if (size * scale < 4) return;  // too small to read
    float luminance = 0.299f * tile.r + 0.587f * tile.g + 0.114f * tile.b;
    Color ink = luminance > 0.6f ? Color(0.1f, 0.1f, 0.12f, tile.a) : Color(1, 1, 1, tile.a);
    Vector2 centre = local.center();
    float ascent = metrics.Ascent(size), descent = metrics.Descent(size);
    // Centres the span from ascent to descent, not the baseline: with an ascent of 16 and a
    // descent of 4 the baseline lies 6 below the centre and the text reaches 10 either way.
    Vector2 baseline(centre.x - width * 0.5f, centre.y - (ascent - descent) * 0.5f);
    paint.out.AddText(sprite.placeholderLabel, paint.ToScreen(baseline), size * scale, ink, true);
}

void Sprite(const GraphicPaint& paint, const Rect& local, std::string_view spriteName, Color color, bool labelled) {
    if (spriteName.empty()) {
        Quad(paint, local, paint.Final(color));
        return;
    }
    const SpriteInfo& sprite = Sprites::Find(spriteName);
    // Placeholder gets the unprocessed colour because it applies paint.Final itself, after
    // multiplying in the sprite's own colour.
    if (sprite.hasImage) Quad(paint, local, TextureColor(paint, color), sprite.name);
    else Placeholder(paint, local, sprite, color, !labelled);
}

}  // namespace engine::UiDraw
