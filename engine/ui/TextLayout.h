// Text layout: places styled spans (RichText.h) inside a rectangle with the font metrics the
// renderer uses (FontMetrics::Current()): lines broken at spaces (and anywhere in a word too long
// for a line, or between full-width characters), explicit line breaks, the nine alignments,
// line spacing, and dropping the lines that do not fit below the first one. The result is one
// run per style per line, with its baseline, ready to become DrawList text commands.
//
// Not here: kerning, right-to-left text, hyphenation, italics.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/Math.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiTypes.h"

namespace engine {

// Decodes one UTF-8 character at `i` and moves past it; invalid bytes read as one replacement
// character each.
char32_t DecodeUtf8(std::string_view s, std::size_t& i);

struct TextSettings {
    float fontSize = 14;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      // break lines at the rectangle's width
    bool truncate = true;  // drop lines (after the first) that end below the rectangle
    float lineSpacing = 1;

    friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

struct TextRun {
    std::string text;             // UTF-8; empty for a sprite
    Vector2 baselineLeft;         // in the rectangle's space
    float fontSize = 0;
    bool bold = false;
    std::optional<Color> color;   // none: the text's own colour
    int sprite = -1;              // inline sprite index, or -1
    Rect spriteRect;              // where the sprite goes
};

struct TextLayoutResult {
    std::vector<TextRun> runs;
    Vector2 size;  // the widest line and the height of the lines kept
    int lineCount = 0;
};

TextLayoutResult LayoutText(const std::vector<RichSpan>& spans, const TextSettings& settings, const Rect& bounds,
                            const FontMetrics& metrics);
// The same into `result`, reusing its runs' storage.
void LayoutText(const std::vector<RichSpan>& spans, const TextSettings& settings, const Rect& bounds,
                const FontMetrics& metrics, TextLayoutResult& result);

// Width of the widest line and height of all lines when wrapped at `wrapWidth` (infinity: only
// at explicit line breaks).
Vector2 MeasureText(const std::vector<RichSpan>& spans, const TextSettings& settings, float wrapWidth,
                    const FontMetrics& metrics);

// The largest whole font size from minSize to maxSize at which the text fits the rectangle;
// minSize when none does. Spans with their own size keep it.
int BestFitFontSize(const std::vector<RichSpan>& spans, const TextSettings& settings, Vector2 bounds, int minSize,
                    int maxSize, const FontMetrics& metrics);

}  // namespace engine
