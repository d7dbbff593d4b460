/*
 * Lays out styled text in stages: spans are flattened to a list of glyphs, the list is cut into
 * lines of glyph index ranges, and each line kept becomes runs with text, style and baseline.
 * LayoutText goes through all stages, while MeasureText stops at the lines and BestFitFontSize
 * repeats that measurement for each size it tries. Glyphs and lines live in one scratch area per
 * thread, so one layout must be finished with before the next starts on that thread. Y grows
 * upwards: lines are placed from the rectangle's yMax down.
 */
#include "engine/ui/TextLayout.h"

#include <limits>

namespace engine {

namespace {

// Stands in the glyph list for an inline sprite. It lies above 0x2E80, so IsFullWidth has to
// exclude it, or lines could break on both sides of a sprite.
constexpr char32_t kSpriteGlyph = 0xFFFC;

struct Glyph {
    char32_t codepoint;
    int span;
    std::size_t begin, end;  // bytes in the span's text
    float advance;
};

struct Line {
    std::size_t begin, end;  // glyphs
    float width = 0;         // without trailing spaces
    float ascent = 0;
    float height = 0;
};

bool IsFullWidth(char32_t c) { return c >= 0x2E80 && c != kSpriteGlyph; }

// Kept between layouts, so laying out a changed label allocates nothing once they have grown.
struct Scratch {
    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
};
Scratch& TheScratch() {
    thread_local Scratch scratch;
    return scratch;
}

class Layouter {
public:
    // Keeps references to its arguments, so they must outlive the Layouter. A sprite becomes a
    // single glyph as wide as its font size, with an empty byte range; a line break gets no
    // advance, and the font is not asked about it.
    Layouter(const std::vector<RichSpan>& spans, const TextSettings& settings, const FontMetrics& metrics)
        : spans_(spans), settings_(settings), metrics_(metrics), glyphs_(TheScratch().glyphs) {
        glyphs_.clear();
        for (int s = 0; s < static_cast<int>(spans.size()); ++s) {
            const RichSpan& span = spans[static_cast<std::size_t>(s)];
            float size = SizeOf(s);
            if (span.sprite >= 0) {
                glyphs_.push_back(Glyph{kSpriteGlyph, s, 0, 0, size});
                continue;
            }
            bool bold = BoldOf(s);
            for (std::size_t i = 0; i < span.text.size();) {
                std::size_t begin = i;
                char32_t c = DecodeUtf8(span.text, i);
                float advance = c == '\n' ? 0.f : metrics.Advance(c, size, bold);
                glyphs_.push_back(Glyph{c, s, begin, i, advance});
            }
        }
    }

    // Fills each line until a glyph overflows, then goes back to the last allowed break. With
    // glyphs 10 wide and a width of 50, "ab cdef" reaches x = 50 after d; e would make 60, so the
    // line ends before glyph 3, c and d move to the next line, and x restarts at 20.
    const std::vector<Line>& BreakLines(float wrapWidth) const {
        std::vector<Line>& lines = TheScratch().lines;
        lines.clear();
        std::size_t start = 0;
        std::size_t breakAt = 0;  // a line may end before this glyph (0: nowhere yet)
        float x = 0;
        for (std::size_t i = 0; i < glyphs_.size(); ++i) {
            const Glyph& g = glyphs_[i];
            if (g.codepoint == '\n') {
                lines.push_back(MakeLine(start, i));
                start = i + 1;
                breakAt = 0;
                x = 0;
                continue;
            }
            bool space = g.codepoint == ' ';
            if (IsFullWidth(g.codepoint) && i > start) breakAt = i;
            // A space never forces a break, since trailing spaces do not count in a line's width.
            // Requiring i > start leaves at least one glyph on a line broken here, so a glyph
            // wider than the width still gets placed.
            if (!space && i > start && x + g.advance > wrapWidth) {
                std::size_t end = breakAt > start ? breakAt : i;
                lines.push_back(MakeLine(start, end));
                start = end;
                breakAt = 0;
                x = 0;
                for (std::size_t k = start; k < i; ++k) x += glyphs_[k].advance;
            }
            x += g.advance;
            if (space || IsFullWidth(g.codepoint)) breakAt = i + 1;
        }
        // What follows the last break is a line even with no glyphs: empty text gives one line,
        // and a final '\n' adds an empty one.
        lines.push_back(MakeLine(start, glyphs_.size()));
        return lines;
    }

    // Of the first `count` lines.
    static Vector2 Measure(const std::vector<Line>& lines, std::size_t count) {
        Vector2 size;
        for (std::size_t i = 0; i < count; ++i) {
            size.x = Mathf::Max(size.x, lines[i].width);
            size.y += lines[i].height;
        }
        return size;
    }

    // Fills `result`, writing its runs over the ones it holds.
    void Place(const std::vector<Line>& lines, const Rect& bounds, TextLayoutResult& result) const {
        std::size_t keep = lines.size();
        if (settings_.truncate) {
            float used = 0;
            for (keep = 0; keep < lines.size(); ++keep) {
                used += lines[keep].height;
                if (keep > 0 && used > bounds.height + 0.5f) break;
            }
        }
        result.size = Measure(lines, keep);
        result.lineCount = static_cast<int>(keep);
        float column = AnchorColumn(settings_.alignment);
        float row = AnchorRow(settings_.alignment);
        // row takes a share of the unused height: at 0 the text starts at yMax, at 1 its bottom
        // meets yMin.
        float top = bounds.yMax() - (bounds.height - result.size.y) * row;
        std::size_t runs = 0;
        for (std::size_t i = 0; i < keep; ++i) {
            const Line& line = lines[i];
            float baseline = top - line.ascent;
            float x = bounds.xMin() + (bounds.width - line.width) * column;
            EmitRuns(line, x, baseline, result.runs, runs);
            top -= line.height;
        }
        // Drops runs left from an earlier, longer result, and a slot that EmitRuns began but did
        // not count.
        result.runs.resize(runs);
    }

private:
    float SizeOf(int span) const {
        const RichSpan& s = spans_[static_cast<std::size_t>(span)];
        return s.size ? *s.size : settings_.fontSize;
    }
    bool BoldOf(int span) const { return settings_.bold || spans_[static_cast<std::size_t>(span)].bold; }

    // Spaces between words count in the width, which stops at the last glyph that is not a space.
    // The largest size on the line sets ascent and height for all its runs; lineSpacing scales the
    // height but not the ascent, so the first baseline does not move with it.
    Line MakeLine(std::size_t begin, std::size_t end) const {
        Line line{begin, end};
        float maxSize = 0;
        float x = 0;
        for (std::size_t i = begin; i < end; ++i) {
            x += glyphs_[i].advance;
            if (glyphs_[i].codepoint != ' ') line.width = x;
            maxSize = Mathf::Max(maxSize, SizeOf(glyphs_[i].span));
        }
        if (maxSize == 0) maxSize = settings_.fontSize;  // an empty line is as tall as the text's size
        line.ascent = metrics_.Ascent(maxSize);
        line.height = metrics_.LineHeight(maxSize) * settings_.lineSpacing;
        return line;
    }

    // The runs of a line into out from out[used] on, reusing the runs already there.
    void EmitRuns(const Line& line, float x, float baseline, std::vector<TextRun>& out, std::size_t& used) const {
        auto next = [&]() -> TextRun& {
            if (used == out.size()) out.emplace_back();
            return out[used];
        };
        std::size_t i = line.begin;
        while (i < line.end) {
            const Glyph& first = glyphs_[i];
            const RichSpan& span = spans_[static_cast<std::size_t>(first.span)];
            // The slot may hold an old run, so a run that is kept has every field written. used
            // moves only then: a slot begun for nothing but trailing spaces is free for the next
            // run.
            TextRun& run = next();
            run.baselineLeft = Vector2(x, baseline);
            run.fontSize = SizeOf(first.span);
            run.bold = BoldOf(first.span);
            run.color = span.color;
            if (first.codepoint == kSpriteGlyph) {
                run.sprite = span.sprite;
                run.spriteRect = Rect(x, baseline - metrics_.Descent(run.fontSize), run.fontSize, run.fontSize);
                run.text.clear();
                x += first.advance;
                ++used;
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < line.end && glyphs_[j].span == first.span) x += glyphs_[j++].advance;
            // Spaces at the end of the line are not drawn.
            std::size_t last = j;
            if (j == line.end)
                while (last > i && glyphs_[last - 1].codepoint == ' ') --last;
            if (last > i) {
                run.sprite = -1;
                run.spriteRect = Rect();
                run.text.assign(span.text, first.begin, glyphs_[last - 1].end - first.begin);
                ++used;
            }
            i = j;
        }
    }

    const std::vector<RichSpan>& spans_;
    const TextSettings& settings_;
    const FontMetrics& metrics_;
    std::vector<Glyph>& glyphs_;
};

float WrapWidthFor(const TextSettings& settings, float width) {
    return settings.wrap ? width : std::numeric_limits<float>::infinity();
}

}  // namespace

char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
    unsigned char lead = static_cast<unsigned char>(s[i]);
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= s.size())) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits, and each following byte adds six more. For E2
    // 82 AC, extra is 2 and 0xE2 & 0x0F is 2; the loop then makes 0x82 and 0x20AC.
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char next = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80) {
            // Moves past the lead byte alone, so the bytes after it are decoded afresh and a valid
            // character among them is not lost.
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (next & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return c;
}

void LayoutText(const std::vector<RichSpan>& spans, const TextSettings& settings, const Rect& bounds,
                const FontMetrics& metrics, TextLayoutResult& result) {
    Layouter layouter(spans, settings, metrics);
    layouter.Place(layouter.BreakLines(WrapWidthFor(settings, bounds.width)), bounds, result);
}

TextLayoutResult LayoutText(const std::vector<RichSpan>& spans, const TextSettings& settings, const Rect& bounds,
                            const FontMetrics& metrics) {
    TextLayoutResult result;
    LayoutText(spans, settings, bounds, metrics, result);
    return result;
}

Vector2 MeasureText(const std::vector<RichSpan>& spans, const TextSettings& settings, float wrapWidth,
                    const FontMetrics& metrics) {
    Layouter layouter(spans, settings, metrics);
    const std::vector<Line>& lines = layouter.BreakLines(wrapWidth);
    return Layouter::Measure(lines, lines.size());
}

int BestFitFontSize(const std::vector<RichSpan>& spans, const TextSettings& settings, Vector2 bounds, int minSize,
                    int maxSize, const FontMetrics& metrics) {
    auto fits = [&](int size) {
        TextSettings trial = settings;
        trial.fontSize = static_cast<float>(size);
        Vector2 used = MeasureText(spans, trial, WrapWidthFor(settings, bounds.x), metrics);
        return used.y <= bounds.y + 0.5f && used.x <= bounds.x + 0.5f;
    };
    int low = minSize, high = maxSize;
    if (high < low || !fits(low)) return minSize;
    // low is a size known to fit throughout. mid is rounded up so the range shrinks: with low 10
    // and high 11 it is 11, while rounding down would give 10 and, as 10 fits, loop forever. The
    // search relies on smaller sizes fitting whenever a larger one does.
    while (low < high) {
        int mid = low + (high - low + 1) / 2;
        if (fits(mid)) low = mid;
        else high = mid - 1;
    }
    return low;
}

}  // namespace engine
