// Graphic: the base of what a canvas draws (Image, Text). It has a colour, may catch the pointer
// (raycastTarget), and is painted into a DrawList through the map from its rectangle's space to
// the screen. Widgets put a transition tint and a fade alpha on top of the colour without
// touching it (a pressed button darkens its image; a toggle hides its check mark).
#pragma once

#include <memory>
#include <optional>

#include "engine/core/math/Math.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Material;

// One painting of a graphic: where its local space lands and what it inherits from above.
struct GraphicPaint {
    explicit GraphicPaint(DrawList& list) : out(list) {}

    DrawList& out;
    Affine2D toScreen;
    float alpha = 1;  // canvas groups
    float gray = 0;   // grey-out factor
    Vector2 offset;   // local units: shadow and outline copies are drawn shifted
    std::optional<Color> effectColor;  // a shadow or outline copy: this colour instead
    bool effectUsesGraphicAlpha = true;

    // The colour a vertex of `base` colour is drawn with.
    Color Final(Color base) const;
    Vector2 ToScreen(Vector2 local) const { return toScreen.Apply(local + offset); }
};

class Graphic : public UiBehaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    // What it is drawn with; none draws it plainly (UiPainter names the materials it knows).
    std::shared_ptr<Material> material;

    // Set by selectables and toggles; multiplied into the colour when painting.
    void SetTransitionTint(Color tint) { tint_ = tint; }
    Color transitionTint() const { return tint_; }
    void SetFadeAlpha(float alpha) { fadeAlpha_ = alpha; }
    float fadeAlpha() const { return fadeAlpha_; }
    Color paintedColor() const;

    virtual void Paint(const GraphicPaint& paint) const = 0;
    // Whether a point of the rectangle's local space hits this graphic.
    virtual bool HitTest(Vector2 local) const;

    Role uiRole() const override { return Role::Graphic; }
    void Awake() override { EnsureRectTransform(); }
    void OnEnable() override;
    void OnDisable() override;

protected:
    // The sizes this graphic asks of the layout changed.
    void SetLayoutDirty();

private:
    Color tint_ = Color::white();
    float fadeAlpha_ = 1;
};

}  // namespace engine
