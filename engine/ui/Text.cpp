/*
 * Lays out and paints a label through caches that are filled on demand. A setter that really
 * changes something raises version_, and the next query sees its cache is stale and recomputes.
 * Measuring and layout both start from spans(), while Paint and drawnFontSize go through layout().
 * Measured results also depend on the font metrics, and on the rectangle where it matters, so
 * those are compared as well.
 */
#include "engine/ui/Text.h"

#include <limits>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDraw.h"

namespace engine {

namespace {

template <class T>
bool Assign(T& field, T value) {
    // An equal value reports no change, so setting the same text every frame costs no new parse or
    // layout.
    if (field == value) return false;
    field = std::move(value);
    return true;
}

}  // namespace

void Text::Changed(bool affectsSize) {
    // Starts at 1 while the caches start at 0, so the first query computes.
    ++version_;
    // Only settings that can alter the preferred sizes disturb the surrounding layout; the others
    // just make the label's own caches stale.
    if (affectsSize) SetLayoutDirty();
}

void Text::set_text(std::string text) {
    if (Assign(text_, std::move(text))) Changed(true);
}
void Text::set_fontSize(int size) {
    if (Assign(fontSize_, size)) Changed(true);
}
void Text::set_fontStyle(FontStyle style) {
    if (Assign(fontStyle_, style)) Changed(true);
}
void Text::set_alignment(TextAnchor alignment) {
    if (Assign(alignment_, alignment)) Changed(false);
}
void Text::set_supportRichText(bool value) {
    if (Assign(supportRichText_, value)) Changed(true);
}
void Text::set_resizeTextForBestFit(bool value) {
    // Preferred sizes are measured at fontSize_, so best fit and its limits change only what is
    // drawn.
    if (Assign(bestFit_, value)) Changed(false);
}
void Text::set_resizeTextMinSize(int size) {
    if (Assign(bestFitMin_, size)) Changed(false);
}
void Text::set_resizeTextMaxSize(int size) {
    if (Assign(bestFitMax_, size)) Changed(false);
}
void Text::set_horizontalOverflow(HorizontalWrapMode mode) {
    if (Assign(horizontalOverflow_, mode)) Changed(true);
}
void Text::set_verticalOverflow(VerticalWrapMode mode) {
    if (Assign(verticalOverflow_, mode)) Changed(false);
}
void Text::set_lineSpacing(float spacing) {
    if (Assign(lineSpacing_, spacing)) Changed(true);
}

const std::vector<RichSpan>& Text::spans() const {
    // Parsing needs neither metrics nor rectangle, so the version alone decides. The returned
    // reference is to a shared buffer that is refilled after a change.
    if (spansVersion_ != version_) {
        if (supportRichText_) ParseRichText(text_, spans_);
        else PlainSpans(text_, spans_);
        spansVersion_ = version_;
    }
    return spans_;
}

// The size is a parameter because layout may draw at a best-fit size, while the preferred sizes
// use fontSize_.
TextSettings Text::Settings(float size) const {
    TextSettings settings;
    settings.fontSize = size;
    settings.bold = fontStyle_ == FontStyle::Bold;
    settings.alignment = alignment_;
    settings.wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    settings.truncate = verticalOverflow_ == VerticalWrapMode::Truncate;
    settings.lineSpacing = lineSpacing_;
    return settings;
}

float Text::preferredWidth() const {
    const FontMetrics* metrics = &FontMetrics::Current();
    // Metrics are compared by address, so a switch to another metrics object is what triggers a
    // new measurement.
    if (preferredWidthVersion_ != version_ || preferredWidthMetrics_ != metrics) {
        TextSettings settings = Settings(static_cast<float>(fontSize_));
        // With infinite width no line wraps, so x is the widest line as written.
        preferredWidth_ = MeasureText(spans(), settings, std::numeric_limits<float>::infinity(), *metrics).x;
        preferredWidthVersion_ = version_;
        preferredWidthMetrics_ = metrics;
    }
    return preferredWidth_;
}

float Text::preferredHeight() const {
    const FontMetrics* metrics = &FontMetrics::Current();
    const RectTransform* rect = rectTransform();
    float width = rect ? rect->rect().width : 0;
    // The width is part of the key because wrapping decides the number of lines: narrowing the
    // label from 200 to 100 measures again, though no setting changed.
    if (preferredHeightVersion_ != version_ || preferredHeightMetrics_ != metrics || preferredHeightWidth_ != width) {
        TextSettings settings = Settings(static_cast<float>(fontSize_));
        float wrapWidth = settings.wrap ? width : std::numeric_limits<float>::infinity();
        preferredHeight_ = MeasureText(spans(), settings, wrapWidth, *metrics).y;
        preferredHeightVersion_ = version_;
        preferredHeightMetrics_ = metrics;
        preferredHeightWidth_ = width;
    }
    return preferredHeight_;
}

const TextLayoutResult& Text::layout() const {
    const FontMetrics* metrics = &FontMetrics::Current();
    const RectTransform* rt = rectTransform();
    Rect rect = rt ? rt->rect() : Rect();
    // The whole rectangle is compared, not just its size, because the runs are placed at positions
    // inside it.
    if (layout_.version != version_ || layout_.metrics != metrics || !(layout_.rect == rect)) {
        float size = static_cast<float>(fontSize_);
        // Best fit settles the size first; the layout below then runs once with it, and drawnSize
        // records it.
        if (bestFit_)
            size = static_cast<float>(
                BestFitFontSize(spans(), Settings(size), rect.size(), bestFitMin_, bestFitMax_, *metrics));
        LayoutText(spans(), Settings(size), rect, *metrics, layout_.result);
        layout_.drawnSize = size;
        layout_.version = version_;
        layout_.metrics = metrics;
        layout_.rect = rect;
    }
    return layout_.result;
}

float Text::drawnFontSize() const {
    // Called for its effect: it brings drawnSize up to date before it is read.
    layout();
    return layout_.drawnSize;
}

void Text::Paint(const GraphicPaint& paint) const {
    const TextLayoutResult& laidOut = layout();
    Color base = paintedColor();
    float scale = paint.toScreen.verticalScale();
    for (const TextRun& run : laidOut.runs) {
        if (run.sprite >= 0) {
            if (paint.effectColor) continue;  // shadows and outlines are of the letters only
            // White keeps the sprite's own colours, and only the text's alpha carries over. The
            // name is built here at paint time, so changing the sprite asset needs no new layout.
            UiDraw::Sprite(paint, run.spriteRect, spriteAsset_ + "_" + std::to_string(run.sprite),
                           Color(1, 1, 1, base.a));
            continue;
        }
        Color color = base;
        // A markup colour replaces the base colour but its alpha is multiplied: 0.5 in a label at
        // 0.5 gives 0.25, so coloured words fade along with the rest.
        if (run.color) color = Color(run.color->r, run.color->g, run.color->b, run.color->a * base.a);
        // Layout is in canvas units, so the font size is scaled along with the position: 14 at a
        // scale of 2 is drawn at 28.
        paint.out.AddText(run.text, paint.ToScreen(run.baselineLeft), run.fontSize * scale, paint.Final(color), run.bold);
    }
}

}  // namespace engine
