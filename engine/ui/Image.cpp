/*
 * Sizes and paints an image. Paint sends the Filled type to PaintFilled, which draws either a
 * cut-down quad or a pie built by RadialPie and EdgePoint; the other types go through AspectFitted
 * to one sprite draw. The sprite is looked up by name on each use, and its pixel size also feeds
 * the preferred layout size and SetNativeSize.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDraw.h"

namespace engine {

namespace {

// Where a ray from the centre at `angle` (radians) leaves the rectangle.
Vector2 EdgePoint(const Rect& r, float angle) {
    Vector2 centre = r.center();
    Vector2 dir(std::cos(angle), std::sin(angle));
    float halfW = r.width * 0.5f, halfH = r.height * 0.5f;
    // A ray almost parallel to a pair of sides never reaches them, so that distance becomes
    // infinite and the other pair decides. The nearer of the two hits is the exit point.
    float tx = std::abs(dir.x) > 1e-6f ? halfW / std::abs(dir.x) : Mathf::Infinity;
    float ty = std::abs(dir.y) > 1e-6f ? halfH / std::abs(dir.y) : Mathf::Infinity;
    return centre + dir * Mathf::Min(tx, ty);
}

// The pie of a radial fill: the centre, then the edge from the start angle through every corner
// passed to the end angle.
std::vector<Vector2> RadialPie(const Rect& r, int origin, bool clockwise, float amount) {
    static const float kStart[4] = {-90.f, 0.f, 90.f, 180.f};  // bottom, right, top, left
    // The double modulo also accepts negative origins: -1 becomes 3, the left edge.
    float start = kStart[((origin % 4) + 4) % 4] * Mathf::Deg2Rad;
    // Angles grow counter-clockwise, so a clockwise sweep is negative.
    float sweep = amount * 2 * Mathf::PI * (clockwise ? -1.f : 1.f);
    Vector2 centre = r.center();
    std::vector<Vector2> points{centre, EdgePoint(r, start)};
    const Vector2 corners[4] = {r.max(), {r.xMin(), r.yMax()}, r.min(), {r.xMax(), r.yMin()}};
    // The corners in sweep order, those strictly inside the swept angle.
    std::vector<std::pair<float, Vector2>> passed;
    for (const Vector2& corner : corners) {
        float delta = std::atan2(corner.y - centre.y, corner.x - centre.x) - start;
        if (clockwise) delta = -delta;
        // fmod keeps the sign of its input, so a full turn is added and reduced again to bring the
        // distance into 0 up to 2 pi. Half a clockwise pie from the bottom passes the lower left
        // corner, then the upper left one, and ends at the middle of the top edge.
        delta = std::fmod(std::fmod(delta, 2 * Mathf::PI) + 2 * Mathf::PI, 2 * Mathf::PI);
        if (delta > 0 && delta < std::abs(sweep)) passed.emplace_back(delta, corner);
    }
    // The corner table has a fixed order, while the outline must follow the sweep from whichever
    // edge it starts at.
    std::sort(passed.begin(), passed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& p : passed) points.push_back(p.second);
    points.push_back(EdgePoint(r, start + sweep));
    return points;
}

}  // namespace

void Image::set_sprite(std::string name) {
    // Setting the same name again returns early and causes no layout work.
    if (name == sprite_) return;
    sprite_ = std::move(name);
    SetLayoutDirty();
}

void Image::SetNativeSize() {
    const SpriteInfo& info = Sprites::Find(sprite_);
    RectTransform* rect = rectTransform();
    if (!info.hasImage || !rect) return;
    // With both anchors at the same point, sizeDelta is the rectangle's actual size rather than an
    // addition to the anchored span.
    rect->set_anchorMax(rect->anchorMin());
    rect->set_sizeDelta(info.pixelSize);
}

float Image::preferredWidth() const { return sprite_.empty() ? 0 : Sprites::Find(sprite_).pixelSize.x; }

float Image::preferredHeight() const { return sprite_.empty() ? 0 : Sprites::Find(sprite_).pixelSize.y; }

Rect Image::AspectFitted(const Rect& rect) const {
    const SpriteInfo& info = Sprites::Find(sprite_);
    // The size checks also protect the two ratios below from division by zero.
    if (!preserveAspect || !info.hasImage || info.pixelSize.x <= 0 || info.pixelSize.y <= 0 || rect.height <= 0)
        return rect;
    Vector2 pivot = rectTransform()->pivot();
    float spriteRatio = info.pixelSize.x / info.pixelSize.y;
    float rectRatio = rect.width / rect.height;
    Rect fitted = rect;
    // The wider shape keeps its full width and loses height. A 200 by 100 sprite in a 100 by 100
    // rectangle becomes 50 high, and a pivot of 0.5 moves it up by 25.
    if (spriteRatio > rectRatio) {
        fitted.height = rect.width / spriteRatio;
        fitted.y += (rect.height - fitted.height) * pivot.y;
    } else {
        fitted.width = rect.height * spriteRatio;
        fitted.x += (rect.width - fitted.width) * pivot.x;
    }
    return fitted;
}

void Image::Paint(const GraphicPaint& paint) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect rect = rt->rect();
    Color color = paintedColor();
    if (type == Type::Filled) {
        PaintFilled(paint, rect, color);
        return;
    }
    UiDraw::Sprite(paint, AspectFitted(rect), sprite_, color, HasCaption());
}

// Looks at direct children only, and stops at the first active one with an enabled, non-empty
// text.
bool Image::HasCaption() const {
    const GameObject* self = gameObject();
    for (int i = 0; i < self->childCount(); ++i) {
        const GameObject* child = self->GetChild(i);
        if (!child->activeSelf()) continue;
        if (const Text* caption = child->GetComponent<Text>(); caption && caption->enabled() && !caption->text().empty())
            return true;
    }
    return false;
}

void Image::PaintFilled(const GraphicPaint& paint, const Rect& rect, Color color) const {
    // Empty rectangles stop here, which also keeps the texture coordinates below from dividing by
    // zero.
    if (fillAmount_ <= 0 || rect.width <= 0 || rect.height <= 0) return;
    // Three cases follow: an image is drawn textured, a sprite without an image uses its
    // placeholder colour tinted by the image's colour, and no sprite leaves the plain colour.
    const SpriteInfo* info = sprite_.empty() ? nullptr : &Sprites::Find(sprite_);
    bool textured = info && info->hasImage;
    std::string_view texture = textured ? std::string_view(info->name) : std::string_view();
    Color drawn = textured ? UiDraw::TextureColor(paint, color)
                           : paint.Final(info ? info->placeholderColor * color : color);

    if (fillMethod == FillMethod::Radial360) {
        if (fillAmount_ >= 1) UiDraw::Quad(paint, rect, drawn, texture);
        else UiDraw::Fan(paint, RadialPie(rect, fillOrigin, fillClockwise, fillAmount_), drawn, texture, rect);
        return;
    }
    Rect part = rect;
    if (fillMethod == FillMethod::Horizontal) {
        part.width = rect.width * fillAmount_;
        // Origin 1 keeps the far edge fixed, so the part grows back towards the near one.
        if (fillOrigin == 1) part.x = rect.xMax() - part.width;
    } else {
        part.height = rect.height * fillAmount_;
        if (fillOrigin == 1) part.y = rect.yMax() - part.height;
    }
    // The texture's vertical coordinate is measured from the top, while the rectangle's y grows
    // upwards. A quarter fill from the bottom gives a v of 0.75 and a height of 0.25, so the
    // picture is cropped rather than squeezed.
    Rect uv((part.xMin() - rect.xMin()) / rect.width, (rect.yMax() - part.yMax()) / rect.height,
            part.width / rect.width, part.height / rect.height);
    UiDraw::Quad(paint, part, drawn, texture, uv);
}

}  // namespace engine
