/*
 * Checks the rich text markup at two levels: parsing it into styled spans, and counting or cutting
 * it by what a reader sees. In both, a tag that is unknown, malformed or not properly paired is
 * treated as ordinary characters instead of being dropped. The parser is also run over a list that
 * already holds spans, which must end up equal to a freshly built one.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using engine::Color;
using engine::RichSpan;

RichSpan Plain(const char* text) {
    RichSpan s;
    s.text = text;
    return s;
}
RichSpan Styled(const char* text, std::optional<Color> color, std::optional<float> size = std::nullopt, bool bold = false) {
    RichSpan s = Plain(text);
    s.color = color;
    s.size = size;
    s.bold = bold;
    return s;
}
// Leaves the text and style at their defaults, so the comparison also requires the parser to put
// nothing else on a sprite's span.
RichSpan Sprite(int index) {
    RichSpan s;
    s.sprite = index;
    return s;
}

struct RichCase {
    const char* name;
    const char* markup;
    std::vector<RichSpan> expected;
    friend void PrintTo(const RichCase& c, std::ostream* os) { *os << c.name; }
};

class RichTextParse : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextParse, SplitsIntoStyledSpans) {
    std::vector<RichSpan> spans = engine::ParseRichText(GetParam().markup);
    // Fatal on a mismatch, because the loop below indexes the expected list with the actual list's
    // size.
    ASSERT_EQ(spans.size(), GetParam().expected.size());
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const RichSpan& actual = spans[i];
        const RichSpan& expected = GetParam().expected[i];
        EXPECT_EQ(actual.text, expected.text) << "span " << i;
        EXPECT_EQ(actual.sprite, expected.sprite) << "span " << i;
        EXPECT_EQ(actual.bold, expected.bold) << "span " << i;
        EXPECT_EQ(actual.size, expected.size) << "span " << i;
        // Fatal as well: the comparison below dereferences both optionals.
        ASSERT_EQ(actual.color.has_value(), expected.color.has_value()) << "span " << i;
        if (expected.color) {
            EXPECT_EQ(*actual.color, *expected.color) << "span " << i;
        }
    }
    // Parsed over the spans of another text, as a label that changes reuses its list.
    std::vector<RichSpan> reused = engine::ParseRichText("<b>a</b><sprite index=3><color=red>bb</color>c<size=9>d</size>");
    engine::ParseRichText(GetParam().markup, reused);
    EXPECT_TRUE(reused == spans);
}

const Color kRed(1, 0, 0, 1);

// CloseMustMatchTheInnermost traced: the bold close arrives while the size tag is innermost, so it
// becomes text inside the size 3 span. The size close then matches, and the bold tag, left without
// a close, turns back into text as a span of its own. In ColourWithAlpha the last two hex digits,
// 80, are 128 of 255.
INSTANTIATE_TEST_SUITE_P(
    RichText, RichTextParse,
    ::testing::Values(
        RichCase{"PlainText", "plain", {Plain("plain")}},
        RichCase{"Bold", "a<b>bold</b>c", {Plain("a"), Styled("bold", std::nullopt, std::nullopt, true), Plain("c")}},
        RichCase{"NestedColourAndSize",
                 "<color=#FF0000>r<size=20>big</size></color> x",
                 {Styled("r", kRed), Styled("big", kRed, 20.f), Plain(" x")}},
        RichCase{"ColourWithAlpha", "<color=#00FF0080>g</color>", {Styled("g", Color(0, 1, 0, 128 / 255.f))}},
        RichCase{"NamedColour", "<color=red>x</color>", {Styled("x", kRed)}},
        RichCase{"UnclosedTagStaysAsText", "<b>bold", {Plain("<b>bold")}},
        RichCase{"StrayClosingTagStaysAsText", "x</color>", {Plain("x</color>")}},
        RichCase{"BadColourStaysAsText", "<color=#zz>x</color>", {Plain("<color=#zz>x</color>")}},
        RichCase{"CloseMustMatchTheInnermost",
                 "<b><size=3>x</b></size>",
                 {Plain("<b>"), Styled("x</b>", std::nullopt, 3.f)}},
        RichCase{"UnknownTagStaysAsText", "<u>x</u>", {Plain("<u>x</u>")}},
        RichCase{"InlineSprite", "Cost 5 <sprite index=2>!", {Plain("Cost 5 "), Sprite(2), Plain("!")}},
        RichCase{"SpriteNeedsAnIndex", "<sprite index=>", {Plain("<sprite index=>")}},
        RichCase{"LoneAngleBracket", "1 < 2 <b>y</b>", {Plain("1 < 2 "), Styled("y", std::nullopt, std::nullopt, true)}}),
    [](const ::testing::TestParamInfo<RichCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

struct RevealCase {
    const char* text;
    int count;
    const char* shown;
    friend void PrintTo(const RevealCase& c, std::ostream* os) { *os << c.count << " of \"" << c.text << "\""; }
};

class RichTextRevealTest : public ::testing::TestWithParam<RevealCase> {};

// The last argument turns markup on. Tags cost nothing towards the count, and those still open at
// the cut are closed innermost first.
TEST_P(RichTextRevealTest, KeepsTagsWholeAndClosesTheOpenOnes) {
    const RevealCase& c = GetParam();
    EXPECT_EQ(engine::FirstVisibleCharacters(c.text, c.count, true), c.shown);
}

// A count of 0 gives an empty string, not an empty pair of tags. For 6, the four letters of the
// bold word, the space and the p are counted. A sprite counts as one character, and so does a
// Chinese character, although it takes three bytes in UTF-8. A count beyond the end returns the
// whole text.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextRevealTest,
    ::testing::Values(RevealCase{"<b>bold</b> plain", 0, ""}, RevealCase{"<b>bold</b> plain", 2, "<b>bo</b>"},
                      RevealCase{"<b>bold</b> plain", 4, "<b>bold</b>"},
                      RevealCase{"<b>bold</b> plain", 6, "<b>bold</b> p"},
                      RevealCase{"<color=red><size=30>ab</size>c</color>", 1, "<color=red><size=30>a</size></color>"},
                      RevealCase{"a<sprite index=3>b", 2, "a<sprite index=3>"},
                      // Not markup, so read as characters.
                      RevealCase{"<u>x</b>", 4, "<u>x"}, RevealCase{"岛屿<b>铁</b>", 3, "岛屿<b>铁</b>"},
                      RevealCase{"岛屿", 1, "岛"}, RevealCase{"ab", 9, "ab"}));

// First line: two letters, one sprite and one Chinese character make 4. With markup off the tags
// are counted too, 3 + 2 + 4 = 9. An unclosed tag is text even with markup on, so 3 + 2 = 5.
TEST(RichTextReveal, CountsWhatAReaderSees) {
    EXPECT_EQ(engine::VisibleCharacterCount("<b>ab</b><sprite index=1>岛", true), 4);
    EXPECT_EQ(engine::VisibleCharacterCount("<b>ab</b>", false), 9);
    EXPECT_EQ(engine::VisibleCharacterCount("<b>ab", true), 5);
}

}  // namespace
