/*
 * Checks measuring, wrapping, aligning and fitting text against widths and heights worked out by
 * hand from the built-in font metrics. Markup is parsed into spans first, and the layout turns
 * those into runs: pieces of one line that share a style, each with its own position. The y axis
 * points up, so the first line lies at the top of the rectangle and later lines have smaller
 * values. The last test lays out over an old result and compares it with a fresh one.
 */
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/render/DrawList.h"
#include "engine/ui/RichText.h"

namespace {

using engine::FontMetrics;
using engine::Rect;
using engine::RichSpan;
using engine::TextAnchor;
using engine::TextSettings;
using engine::Vector2;

// With the built-in metrics at size 10: 'a' is 6 wide, a space 3.2, a line 11.7 tall with its
// baseline 9.3 below the line's top.
const FontMetrics& Metrics() { return FontMetrics::Current(); }
constexpr float kLine = 11.7f;
constexpr float kAscent = 9.3f;
// No line can be wider than infinity, so wrapping does not happen.
constexpr float kNoWrap = std::numeric_limits<float>::infinity();

TextSettings Size10() {
    TextSettings s;
    s.fontSize = 10;
    return s;
}

TEST(TextLayout, MeasuresTheWidestLineAndWrapsAtSpaces) {
    auto spans = engine::ParseRichText("aaa aaa aaa");
    Vector2 unwrapped = engine::MeasureText(spans, Size10(), kNoWrap, Metrics());
    EXPECT_NEAR(unwrapped.x, 9 * 6 + 2 * 3.2f, 1e-3f);
    EXPECT_NEAR(unwrapped.y, kLine, 1e-3f);
    Vector2 wrapped = engine::MeasureText(spans, Size10(), 50, Metrics());
    EXPECT_NEAR(wrapped.x, 6 * 6 + 3.2f, 1e-3f);
    EXPECT_NEAR(wrapped.y, 2 * kLine, 1e-3f);
}

// Four letters take 24 of the 25 available and a fifth would need 30, so ten letters split into 4,
// 4 and 2. The line break then starts a fourth line.
TEST(TextLayout, BreaksAWordTooLongForTheLineAndHonoursLineBreaks) {
    auto spans = engine::ParseRichText("aaaaaaaaaa\nb");
    engine::TextLayoutResult result = engine::LayoutText(spans, Size10(), Rect(0, 0, 25, 100), Metrics());
    ASSERT_EQ(result.lineCount, 4);
    ASSERT_EQ(result.runs.size(), 4u);
    EXPECT_EQ(result.runs[0].text, "aaaa");
    EXPECT_EQ(result.runs[1].text, "aaaa");
    EXPECT_EQ(result.runs[2].text, "aa");
    EXPECT_EQ(result.runs[3].text, "b");
}

struct AlignCase {
    const char* name;
    TextAnchor alignment;
    float x, baseline;
    friend void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }
};

class TextLayoutAlignment : public ::testing::TestWithParam<AlignCase> {};

// "aaa" is 18 wide and one line 11.7 tall, in a 100 x 50 rectangle at the origin.
TEST_P(TextLayoutAlignment, PlacesTheLineInsideTheRectangle) {
    TextSettings settings = Size10();
    settings.alignment = GetParam().alignment;
    auto result = engine::LayoutText(engine::ParseRichText("aaa"), settings, Rect(0, 0, 100, 50), Metrics());
    ASSERT_EQ(result.runs.size(), 1u);
    EXPECT_NEAR(result.runs[0].baselineLeft.x, GetParam().x, 1e-3f);
    EXPECT_NEAR(result.runs[0].baselineLeft.y, GetParam().baseline, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    TextLayout, TextLayoutAlignment,
    ::testing::Values(AlignCase{"UpperLeft", TextAnchor::UpperLeft, 0, 50 - kAscent},
                      AlignCase{"MiddleCenter", TextAnchor::MiddleCenter, 41, 50 - (50 - kLine) / 2 - kAscent},
                      AlignCase{"LowerRight", TextAnchor::LowerRight, 82, kLine - kAscent}),
    [](const ::testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.name); });

// Two lines take 23.4 and fit in 25, while three would need 35.1. In a height of 5 not even one
// line fits, yet the first is kept so the text does not vanish.
TEST(TextLayout, TruncateDropsLinesBelowTheRectangleButKeepsTheFirst) {
    auto spans = engine::ParseRichText("a\nb\nc");
    TextSettings settings = Size10();
    EXPECT_EQ(engine::LayoutText(spans, settings, Rect(0, 0, 100, 25), Metrics()).lineCount, 2);
    EXPECT_EQ(engine::LayoutText(spans, settings, Rect(0, 0, 100, 5), Metrics()).lineCount, 1);
    settings.truncate = false;
    EXPECT_EQ(engine::LayoutText(spans, settings, Rect(0, 0, 100, 5), Metrics()).lineCount, 3);
}

// Positions add up along the line: "ab" ends at 12, "cd" at 24, the sprite, as wide as the font
// size of 10, at 34, and "e" at 40.
TEST(TextLayout, OneRunPerStyleWithSpritesInline) {
    auto spans = engine::ParseRichText("ab<color=red>cd</color><sprite index=1>e  ");
    auto result = engine::LayoutText(spans, Size10(), Rect(0, 0, 200, 20), Metrics());
    // Fatal on a mismatch, since the checks below index the runs directly.
    ASSERT_EQ(result.runs.size(), 4u);
    EXPECT_EQ(result.runs[0].text, "ab");
    EXPECT_FALSE(result.runs[0].color.has_value());
    EXPECT_EQ(result.runs[1].text, "cd");
    EXPECT_NEAR(result.runs[1].baselineLeft.x, 12, 1e-3f);
    ASSERT_TRUE(result.runs[1].color.has_value());
    EXPECT_EQ(result.runs[2].sprite, 1);
    EXPECT_NEAR(result.runs[2].spriteRect.x, 24, 1e-3f);
    EXPECT_NEAR(result.runs[2].spriteRect.width, 10, 1e-3f);
    // Trailing spaces are neither drawn nor counted.
    EXPECT_EQ(result.runs[3].text, "e");
    EXPECT_NEAR(result.runs[3].baselineLeft.x, 34, 1e-3f);
    EXPECT_NEAR(result.size.x, 40, 1e-3f);
}

// The largest size on the line sets its height for the whole line: 20 is twice the base size, so
// the height is twice 11.7.
TEST(TextLayout, LargerSizesMakeTheLineTaller) {
    auto spans = engine::ParseRichText("a<size=20>B</size>");
    Vector2 size = engine::MeasureText(spans, Size10(), kNoWrap, Metrics());
    EXPECT_NEAR(size.y, 2 * kLine, 1e-3f);
    EXPECT_NEAR(size.x, 6 + 14, 1e-3f);
}

TEST(TextLayout, BestFitPicksTheLargestSizeThatFits) {
    auto spans = engine::ParseRichText("aaaaaaaaaa");
    TextSettings settings = Size10();
    // Without wrapping the width decides. At size 6 the letters take 36, and at 7 they would take
    // 42.
    settings.wrap = false;
    // Ten letters at 0.6 of the size must fit in 40: size 6.
    EXPECT_EQ(engine::BestFitFontSize(spans, settings, Vector2(40, 100), 2, 40, Metrics()), 6);
    // Nothing fits: the smallest size.
    EXPECT_EQ(engine::BestFitFontSize(spans, settings, Vector2(5, 100), 2, 40, Metrics()), 2);
    // Wrapping, the height decides: two lines of 1.17 x the size in 29 px.
    settings.wrap = true;
    // At 12 two lines take 28.08 of the 29 available; at 13 they would need 30.42. The width of 20
    // forces the break, since both words on one line would take more than 32.
    EXPECT_EQ(engine::BestFitFontSize(engine::ParseRichText("aa aa"), settings, Vector2(20, 29), 2, 40, Metrics()),
              12);
}

// The order of the texts matters: each one leaves something behind that the next must not show. A
// lone sprite comes before a plain letter, so an index that is not cleared would appear in the
// letter's run, and the empty text must remove the runs of the one before it.
TEST(TextLayout, ALayoutIntoAUsedResultMatchesAFreshOne) {
    // Each text laid out over the result of the one before it, as a label that changes does.
    const char* texts[] = {"ab<color=red>cd</color><sprite index=1>e\nfff ggg", "<sprite index=2>", "x", "",
                           "<b>y</b> z\n\nw", "a<size=20>B</size>"};
    engine::TextLayoutResult reused;
    for (const char* text : texts) {
        auto spans = engine::ParseRichText(text);
        const Rect bounds(0, 0, 40, 100);
        engine::TextLayoutResult fresh = engine::LayoutText(spans, Size10(), bounds, Metrics());
        engine::LayoutText(spans, Size10(), bounds, Metrics(), reused);
        EXPECT_EQ(reused.size, fresh.size) << text;
        EXPECT_EQ(reused.lineCount, fresh.lineCount) << text;
        // Fatal on a mismatch because the loop below reads both lists with the same index.
        ASSERT_EQ(reused.runs.size(), fresh.runs.size()) << text;
        for (std::size_t i = 0; i < fresh.runs.size(); ++i) {
            const engine::TextRun& a = reused.runs[i];
            const engine::TextRun& b = fresh.runs[i];
            EXPECT_EQ(a.text, b.text) << text << " run " << i;
            EXPECT_EQ(a.baselineLeft, b.baselineLeft) << text << " run " << i;
            EXPECT_EQ(a.fontSize, b.fontSize) << text << " run " << i;
            EXPECT_EQ(a.bold, b.bold) << text << " run " << i;
            EXPECT_EQ(a.color, b.color) << text << " run " << i;
            EXPECT_EQ(a.sprite, b.sprite) << text << " run " << i;
            EXPECT_EQ(a.spriteRect, b.spriteRect) << text << " run " << i;
        }
    }
}

}  // namespace
