/*
 * Checks colour parsing, conversion to bytes, conversion to and from hue, saturation and value,
 * and blending. Inputs run through tables where many cases share one rule, with a trace that names
 * the failing one. Float results are compared within a small tolerance, except where parsing or
 * clearing must be exact.
 */
#include "engine/core/math/Color.h"

#include <gtest/gtest.h>

#include <string_view>

namespace engine {
namespace {

// Alpha is compared too. A tolerance of 0 asks for equal channels.
void ExpectNear(Color actual, Color expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

TEST(Color, AlphaDefaultsToOpaque) {
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
}

TEST(Color, ParseHtmlStringReadsSixAndEightDigitHex) {
    struct Case {
        std::string_view text;
        Color32 expected;
    };
    // Digit pairs are read as red, green, blue, alpha, in upper or lower case. Six digits leave
    // alpha at 255; a fourth pair sets it, so 80 gives 128.
    const Case cases[] = {
        {"#FF0000", {255, 0, 0, 255}},
        {"#ff8000", {255, 128, 0, 255}},
        {"#00fF0080", {0, 255, 0, 128}},
        {"#12345678", {0x12, 0x34, 0x56, 0x78}},
        {"#000000", {0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Color parsed;
        ASSERT_TRUE(Color::ParseHtmlString(c.text, parsed));
        EXPECT_EQ(parsed.ToRGBA32(), c.expected);
        ExpectNear(parsed, Color::FromRGBA32(c.expected), 0.0f);
    }
}

TEST(Color, ParseHtmlStringRejectsAnythingElseAndClearsTheOutput) {
    // Besides wrong lengths and stray spaces, the list has "-F0000" and "0x0000": six characters
    // after the #, which a general number parser might accept.
    const std::string_view rejected[] = {"", "#", "FF0000", "#FF000", "#FF00000", "#FF0000FF0", "#GG0000",
                                         "#FF00G0", "#F00", "#F00F", "red", " #FF0000", "#FF0000 ", "#FF 000",
                                         "#-F0000", "#0x0000"};
    for (std::string_view text : rejected) {
        SCOPED_TRACE(text);
        // Starts as white, so a clear result proves that failure overwrites the output.
        Color out = Color::white();
        EXPECT_FALSE(Color::ParseHtmlString(text, out));
        ExpectNear(out, Color::clear(), 0.0f);
    }
}

TEST(Color, ToRGBA32ClampsAndRoundsEveryByteBackToItself) {
    for (int value = 0; value < 256; ++value) {
        auto byte = static_cast<std::uint8_t>(value);
        Color32 back = Color::FromRGBA32(byte, byte, byte, byte).ToRGBA32();
        ASSERT_EQ(back, (Color32{byte, byte, byte, byte})) << value;
    }
    // 0.5 * 255 is 127.5 and becomes 128, while the half step on the next line becomes 0. Both fit
    // rounding halves to the even number.
    EXPECT_EQ(Color(0.5f, -0.2f, 1.7f, 0.0f).ToRGBA32(), (Color32{128, 0, 255, 0}));
    EXPECT_EQ(Color(0.5f / 255.0f, 0.0f, 0.0f, 1.0f).ToRGBA32().r, 0);
}

TEST(Color, RGBToHSVGivesKnownHues) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // Hue is a fraction of a full turn. For (1, 0, 0.5) it is (0 - 0.5) / 6 = -1/12, wrapped to
    // 11/12. Greys have no hue and black has no saturation either; both are reported as 0.
    const Case cases[] = {
        {Color::red(), 0.0f, 1.0f, 1.0f},
        {Color::green(), 1.0f / 3.0f, 1.0f, 1.0f},
        {Color::blue(), 2.0f / 3.0f, 1.0f, 1.0f},
        {{1.0f, 0.0f, 0.5f}, 11.0f / 12.0f, 1.0f, 1.0f},
        {{0.5f, 0.25f, 0.25f}, 0.0f, 0.5f, 0.5f},
        {Color::gray(), 0.0f, 0.0f, 0.5f},
        {Color::black(), 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rgb.r << ", " << c.rgb.g << ", " << c.rgb.b);
        // -1 is outside the valid range, so an output left unwritten fails.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-6f);
        EXPECT_NEAR(s, c.s, 1e-6f);
        EXPECT_NEAR(v, c.v, 1e-6f);
    }
}

TEST(Color, HSVRoundTripsEveryHueSector) {
    // The first six colours each have a different order of channels, one for each sixth of the hue
    // circle. The grey has no hue, and yellow lies on the border between two sectors.
    const Color colors[] = {{0.9f, 0.3f, 0.1f}, {0.6f, 0.8f, 0.2f}, {0.1f, 0.7f, 0.4f}, {0.2f, 0.5f, 0.9f},
                            {0.5f, 0.1f, 0.8f}, {0.9f, 0.2f, 0.6f}, {0.4f, 0.4f, 0.4f}, {1.0f, 1.0f, 0.0f}};
    for (Color c : colors) {
        SCOPED_TRACE(testing::Message() << c.r << ", " << c.g << ", " << c.b);
        float h, s, v;
        Color::RGBToHSV(c, h, s, v);
        EXPECT_GE(h, 0.0f);
        EXPECT_LT(h, 1.0f);
        ExpectNear(Color::HSVToRGB(h, s, v), c);
    }
}

TEST(Color, HSVToRGBWrapsAFullTurnAndClampsOnlyWithoutHdr) {
    // A hue of 1 is a full turn and means the same as 0.
    ExpectNear(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::red());
    ExpectNear(Color::HSVToRGB(0.0f, 0.0f, 2.0f), {2.0f, 2.0f, 2.0f, 1.0f});
    // Unclamped this would be (2, 1, 1); without HDR red is cut to 1 and the colour turns white.
    ExpectNear(Color::HSVToRGB(0.0f, 0.5f, 2.0f, false), {1.0f, 1.0f, 1.0f, 1.0f});
    ExpectNear(Color::HSVToRGB(0.5f, 0.5f, 2.0f, true), {1.0f, 2.0f, 2.0f, 1.0f});
}

TEST(Color, LerpClampsTButLerpUnclampedExtrapolates) {
    ExpectNear(Color::Lerp(Color::black(), Color::white(), 0.25f), {0.25f, 0.25f, 0.25f, 1.0f});
    ExpectNear(Color::Lerp(Color::clear(), Color::white(), 2.0f), Color::white());
    // Alpha is extrapolated like the other channels: 0 + 2 * (1 - 0) = 2.
    ExpectNear(Color::LerpUnclamped(Color::clear(), Color::white(), 2.0f), {2.0f, 2.0f, 2.0f, 2.0f});
}

}  // namespace
}  // namespace engine
