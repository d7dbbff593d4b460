// Text: a label laid out inside its rectangle (TextLayout.h) and drawn as DrawList text runs.
// Rich text markup (RichText.h) is read unless supportRichText is off; <sprite index=N> draws the
// sprite named "<spriteAsset>_<N>". Best fit picks the largest size from resizeTextMinSize to
// resizeTextMaxSize that fits. The preferred width is the widest line unwrapped, the preferred
// height that of the lines wrapped at the current width, both at fontSize (tips and fitted
// labels size themselves from these). Layout results are cached until a setting, the size of
// the rectangle or the font metrics change.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiTypes.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold };

class Text : public Graphic, public ILayoutElement {
public:
    const std::string& text() const { return text_; }
    void set_text(std::string text);
    int fontSize() const { return fontSize_; }
    void set_fontSize(int size);
    FontStyle fontStyle() const { return fontStyle_; }
    void set_fontStyle(FontStyle style);
    TextAnchor alignment() const { return alignment_; }
    void set_alignment(TextAnchor alignment);
    bool supportRichText() const { return supportRichText_; }
    void set_supportRichText(bool value);
    bool resizeTextForBestFit() const { return bestFit_; }
    void set_resizeTextForBestFit(bool value);
    int resizeTextMinSize() const { return bestFitMin_; }
    void set_resizeTextMinSize(int size);
    int resizeTextMaxSize() const { return bestFitMax_; }
    void set_resizeTextMaxSize(int size);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void set_horizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void set_verticalOverflow(VerticalWrapMode mode);
    float lineSpacing() const { return lineSpacing_; }
    void set_lineSpacing(float spacing);
    const std::string& spriteAsset() const { return spriteAsset_; }
    void set_spriteAsset(std::string name) { spriteAsset_ = std::move(name); }

    float preferredWidth() const override;
    float preferredHeight() const override;

    // The text as laid out in the current rectangle.
    const TextLayoutResult& layout() const;
    // The size drawn at: fontSize, or the best fit.
    float drawnFontSize() const;
    const std::vector<RichSpan>& spans() const;

    void Paint(const GraphicPaint& paint) const override;

private:
    TextSettings Settings(float size) const;
    void Changed(bool affectsSize);

    std::string text_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool supportRichText_ = true;
    bool bestFit_ = false;
    int bestFitMin_ = 10;
    int bestFitMax_ = 40;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1;
    std::string spriteAsset_;

    // Caches, each valid for one version of the settings and one set of font metrics.
    struct LayoutCache {
        unsigned version = 0;
        const FontMetrics* metrics = nullptr;
        Rect rect;
        float drawnSize = 0;
        TextLayoutResult result;
    };
    unsigned version_ = 1;
    mutable unsigned spansVersion_ = 0;
    mutable std::vector<RichSpan> spans_;
    mutable LayoutCache layout_;
    mutable unsigned preferredWidthVersion_ = 0;
    mutable const FontMetrics* preferredWidthMetrics_ = nullptr;
    mutable float preferredWidth_ = 0;
    mutable unsigned preferredHeightVersion_ = 0;
    mutable const FontMetrics* preferredHeightMetrics_ = nullptr;
    mutable float preferredHeightWidth_ = 0;
    mutable float preferredHeight_ = 0;
};

}  // namespace engine
