// DrawList: what a frame looks like as flat 2D drawing commands, in the order they are drawn.
// The world painter (shapes seen through the camera) and the UI painter (canvases) fill it; a
// front end's renderer only rasterises it, so everything above the rasteriser is tested headless.
//
// Coordinates are screen pixels with the origin at the bottom-left and y up, the game's screen
// space. Colours are straight (not premultiplied) alpha. A command may carry a clip rectangle.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/Math.h"

namespace engine {

struct DrawVertex {
    Vector2 position;
    Color color;
    Vector2 uv;  // into the command's texture; unused when it has none
};

struct DrawCommand {
    enum class Kind { Triangles, Text };
    Kind kind = Kind::Triangles;
    std::optional<Rect> clip;

    // Triangles: three vertices each, from the list's vertex array.
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    std::string texture;  // sprite image name under assets/Sprites; empty for flat colour

    // Text: one run of one style on one line; `position` is the left end of its baseline.
    std::string text;  // UTF-8
    Vector2 position;
    float fontSize = 0;
    bool bold = false;
    Color color;
};

class DrawList {
public:
    void Clear();

    // Flat or textured geometry. Consecutive calls with the same texture and clip share a command.
    void AddTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                     std::string_view texture = {});
    // An axis-aligned rectangle; uv spans the whole texture unless given.
    void AddRect(const Rect& rect, const Color& color, std::string_view texture = {},
                 const Rect& uv = Rect(0, 0, 1, 1));
    // A convex polygon in order (either winding).
    void AddConvexPolygon(std::span<const Vector2> points, const Color& color);
    // Flat convex polygons, each `count` points of `points` from `first`, in this order under one
    // command: a painter with thousands a frame hands them over together.
    struct PolygonRun {
        std::uint32_t first;
        std::uint32_t count;
        Color color;
    };
    void AddConvexPolygons(std::span<const Vector2> points, std::span<const PolygonRun> polygons);
    void AddText(std::string_view utf8, const Vector2& baselineLeft, float fontSize, const Color& color,
                 bool bold = false);

    // Clips what is added until the matching PopClip; nested clips intersect.
    void PushClip(const Rect& rect);
    void PopClip();

    std::span<const DrawVertex> vertices() const { return {vertices_.data(), vertexCount_}; }
    const std::vector<DrawCommand>& commands() const { return commands_; }

private:
    std::optional<Rect> CurrentClip() const;
    // The last command when it draws triangles with this texture under the current clip, else a
    // new one.
    DrawCommand& TrianglesCommand(std::string_view texture);
    // Room for `count` more vertices after the used ones, which it returns: the storage only
    // grows, so a steady frame writes each vertex once instead of clearing it first.
    DrawVertex* Extend(std::size_t count);

    std::vector<DrawVertex> vertices_;  // the first vertexCount_ are this frame's
    std::size_t vertexCount_ = 0;
    std::vector<DrawCommand> commands_;
    std::vector<Rect> clips_;
};

// How wide text is: the UI lays text out with it and the renderer draws with the same font. The
// built-in metrics approximate DejaVu Sans so headless layout matches the window closely; the
// desktop front end installs the metrics of the font it loads.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual float Advance(char32_t codepoint, float fontSize, bool bold) const;
    virtual float Ascent(float fontSize) const { return 0.93f * fontSize; }
    virtual float Descent(float fontSize) const { return 0.24f * fontSize; }
    virtual float LineHeight(float fontSize) const { return 1.17f * fontSize; }

    static const FontMetrics& Current();
    // Not owned; nullptr restores the built-in metrics.
    static void SetCurrent(const FontMetrics* metrics);
};

}  // namespace engine
