/*
 * Computes the colours graphics are painted with, gives a default rectangle hit test, and marks
 * layout dirty when a graphic is enabled or disabled.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Color GraphicPaint::Final(Color base) const {
    Color c = base;
    if (effectColor) {
        c = *effectColor;
        if (effectUsesGraphicAlpha) c.a *= base.a;
    }
    c.a *= alpha;
    if (gray > 0) {
        // Luminance is taken before any channel changes, since all three blend towards it: red (1,
        // 0, 0) at gray 0.5 becomes about (0.65, 0.15, 0.15).
        float luminance = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        c.r = Mathf::Lerp(c.r, luminance, gray);
        c.g = Mathf::Lerp(c.g, luminance, gray);
        c.b = Mathf::Lerp(c.b, luminance, gray);
    }
    return c;
}

Color Graphic::paintedColor() const {
    Color c = color * tint_;
    c.a *= fadeAlpha_;
    return c;
}

bool Graphic::HitTest(Vector2 local) const {
    const RectTransform* rect = rectTransform();
    return rect && rect->rect().Contains(local);
}

void Graphic::SetLayoutDirty() {
    if (RectTransform* rect = rectTransform()) UiSystem::Current().MarkLayoutDirty(rect);
}

void Graphic::OnEnable() { SetLayoutDirty(); }

void Graphic::OnDisable() { SetLayoutDirty(); }

}  // namespace engine
