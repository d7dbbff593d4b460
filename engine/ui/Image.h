// Image: a sprite (by name, see Sprites.h) or, without one, a flat rectangle of its colour.
// - Simple draws the sprite over the rectangle (preserveAspect fits it inside, about the pivot).
// - Sliced and Tiled draw like Simple: sprites carry no border or tiling data here.
// - Filled draws the part fillAmount (0..1) of it: Horizontal from the left (origin 0) or right
//   (1), Vertical from the bottom (0) or top (1), Radial360 as a pie swept from the bottom (0),
//   right (1), top (2) or left (3) edge, clockwise or not.
// Its preferred layout size is the sprite image's size (placeholders have none). A placeholder
// leaves out its label when a child of the image shows a text (a button's caption).
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    const std::string& sprite() const { return sprite_; }
    void set_sprite(std::string name);
    float fillAmount() const { return fillAmount_; }
    void set_fillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

    // Sizes the rectangle to the sprite's image; a placeholder keeps the current size.
    void SetNativeSize();

    float preferredWidth() const override;
    float preferredHeight() const override;

    void Paint(const GraphicPaint& paint) const override;

private:
    void PaintFilled(const GraphicPaint& paint, const Rect& rect, Color color) const;
    Rect AspectFitted(const Rect& rect) const;
    bool HasCaption() const;

    std::string sprite_;
    float fillAmount_ = 1;
};

}  // namespace engine
