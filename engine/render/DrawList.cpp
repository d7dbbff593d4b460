/*
 * Gathers a frame's shapes and text into one vertex array and a list of commands, where a triangle
 * command owns the run of vertices from its firstVertex. The shape methods first get a command
 * from TrianglesCommand, then slots from Extend, and finally raise the command's vertexCount by
 * what they wrote; the run stays contiguous only if these steps go together. A command takes a
 * copy of the innermost clip when it is made, so later pushes and pops do not change it. Text
 * layout reads its character widths from font metrics that can be swapped at run time.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

// Only the count goes back to zero; the vertex storage keeps its size for the next frame. Dropping
// the clips too keeps an unmatched PushClip from reaching into that frame.
void DrawList::Clear() {
    vertexCount_ = 0;
    commands_.clear();
    clips_.clear();
}

std::optional<Rect> DrawList::CurrentClip() const {
    if (clips_.empty()) return std::nullopt;
    return clips_.back();
}

void DrawList::PushClip(const Rect& rect) {
    if (clips_.empty()) {
        clips_.push_back(rect);
        return;
    }
    const Rect& outer = clips_.back();
    float xMin = std::max(outer.xMin(), rect.xMin());
    float yMin = std::max(outer.yMin(), rect.yMin());
    // The outer max keeps a clip that misses its parent empty rather than inverted: with an outer
    // range of 0..100 and a rect of 150..200, xMin is 150 and min gives 100, so xMax becomes 150
    // and the width 0.
    float xMax = std::max(xMin, std::min(outer.xMax(), rect.xMax()));
    float yMax = std::max(yMin, std::min(outer.yMax(), rect.yMax()));
    clips_.push_back(Rect::MinMaxRect(xMin, yMin, xMax, yMax));
}

void DrawList::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

DrawCommand& DrawList::TrianglesCommand(std::string_view texture) {
    std::optional<Rect> clip = CurrentClip();
    // Only the last command may be extended. Joining an earlier one would change the drawing order
    // and break its contiguous vertex run, so text in between also starts a new command.
    bool extend = !commands_.empty() && commands_.back().kind == DrawCommand::Kind::Triangles &&
                  commands_.back().texture == texture && commands_.back().clip == clip;
    if (!extend) {
        DrawCommand command;
        command.kind = DrawCommand::Kind::Triangles;
        command.clip = clip;
        command.firstVertex = static_cast<std::uint32_t>(vertexCount_);
        command.texture = std::string(texture);
        commands_.push_back(std::move(command));
    }
    return commands_.back();
}

DrawVertex* DrawList::Extend(std::size_t count) {
    const std::size_t used = vertexCount_;
    // At least doubling makes repeated small additions cheap: with 100 slots and 99 used, adding 3
    // resizes to 200, not 102. A resize moves the storage, so pointers from earlier calls are then
    // stale.
    if (used + count > vertices_.size()) vertices_.resize(std::max(used + count, 2 * vertices_.size()));
    vertexCount_ += count;
    return vertices_.data() + used;
}

void DrawList::AddTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, std::string_view texture) {
    // This reference survives Extend, which resizes the vertices and not the commands.
    DrawCommand& command = TrianglesCommand(texture);
    DrawVertex* v = Extend(3);
    v[0] = a;
    v[1] = b;
    v[2] = c;
    command.vertexCount += 3;
}

void DrawList::AddRect(const Rect& rect, const Color& color, std::string_view texture, const Rect& uv) {
    // uv y runs down the image while screen y runs up: the rect's top takes the image's top.
    DrawVertex bottomLeft{Vector2(rect.xMin(), rect.yMin()), color, Vector2(uv.xMin(), uv.yMax())};
    DrawVertex bottomRight{Vector2(rect.xMax(), rect.yMin()), color, Vector2(uv.xMax(), uv.yMax())};
    DrawVertex topRight{Vector2(rect.xMax(), rect.yMax()), color, Vector2(uv.xMax(), uv.yMin())};
    DrawVertex topLeft{Vector2(rect.xMin(), rect.yMax()), color, Vector2(uv.xMin(), uv.yMin())};
    // Both triangles share the diagonal from bottom left to top right and run counter-clockwise
    // with y up. The second call finds the first one's command and extends it, giving six
    // vertices.
    AddTriangle(bottomLeft, bottomRight, topRight, texture);
    AddTriangle(bottomLeft, topRight, topLeft, texture);
}

namespace {
// A fan from the first point, written in place; returns the end of what it wrote. The colour and
// the hub are copied first: the vertices written could alias them, so they would be read again
// for every vertex.
DrawVertex* WriteFan(std::span<const Vector2> points, const Color color, DrawVertex* v) {
    const Vector2 hub = points[0];
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        *v++ = DrawVertex{hub, color, {}};
        *v++ = DrawVertex{points[i], color, {}};
        *v++ = DrawVertex{points[i + 1], color, {}};
    }
    return v;
}
}  // namespace

void DrawList::AddConvexPolygon(std::span<const Vector2> points, const Color& color) {
    if (points.size() < 3) return;
    const PolygonRun run{0, static_cast<std::uint32_t>(points.size()), color};
    AddConvexPolygons(points, std::span<const PolygonRun>(&run, 1));
}

void DrawList::AddConvexPolygons(std::span<const Vector2> points, std::span<const PolygonRun> polygons) {
    std::size_t vertices = 0;
    // A fan of n points has n - 2 triangles, so a pentagon needs 9 vertices. Summing first lets
    // one Extend cover all the polygons, and a sum of zero returns before an empty command is
    // made.
    for (const PolygonRun& polygon : polygons)
        if (polygon.count >= 3) vertices += 3 * (polygon.count - 2);
    if (vertices == 0) return;
    DrawCommand& command = TrianglesCommand({});
    DrawVertex* v = Extend(vertices);
    for (const PolygonRun& polygon : polygons)
        v = WriteFan(points.subspan(polygon.first, polygon.count), polygon.color, v);
    command.vertexCount += static_cast<std::uint32_t>(vertices);
}

void DrawList::AddText(std::string_view utf8, const Vector2& baselineLeft, float fontSize, const Color& color,
                       bool bold) {
    if (utf8.empty()) return;
    // Made in place: a battle frame hands over hundreds of numbers.
    DrawCommand& command = commands_.emplace_back();
    command.kind = DrawCommand::Kind::Text;
    command.clip = CurrentClip();
    command.text.assign(utf8);
    command.position = baselineLeft;
    command.fontSize = fontSize;
    command.bold = bold;
    command.color = color;
}

namespace {
// Shared by the whole process and not owned: installed metrics must outlive their use or be
// replaced first.
const FontMetrics* currentMetrics = nullptr;
}  // namespace

float FontMetrics::Advance(char32_t codepoint, float fontSize, bool bold) const {
    // Rough DejaVu Sans widths by class of character, as a fraction of the font size.
    float width;
    // The order of the tests matters: M and W must meet the wide case before the general capitals.
    // A bold M at size 20 comes to 0.9 * 20 * 1.08 = 19.44.
    if (codepoint == ' ') width = 0.32f;
    else if (codepoint >= 0x2E80) width = 1.0f;  // CJK and other full-width scripts
    else if (codepoint == 'i' || codepoint == 'l' || codepoint == 'j' || codepoint == '.' || codepoint == ',' ||
             codepoint == ':' || codepoint == ';' || codepoint == '!' || codepoint == '|' || codepoint == '\'')
        width = 0.3f;
    else if (codepoint == 'm' || codepoint == 'w' || codepoint == 'M' || codepoint == 'W') width = 0.9f;
    else if (codepoint >= 'A' && codepoint <= 'Z') width = 0.7f;
    else if (codepoint >= '0' && codepoint <= '9') width = 0.64f;
    else width = 0.6f;
    return width * fontSize * (bold ? 1.08f : 1.f);
}

const FontMetrics& FontMetrics::Current() {
    static const FontMetrics builtIn;
    return currentMetrics ? *currentMetrics : builtIn;
}

void FontMetrics::SetCurrent(const FontMetrics* metrics) { currentMetrics = metrics; }

}  // namespace engine
