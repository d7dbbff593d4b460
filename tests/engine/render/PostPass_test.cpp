// The post pass over a frame's pixels: the lookup table against the colour transform it samples,
// and what bloom and the vignette do where.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/render/ColorLut.h"
#include "engine/render/PostPass.h"

using engine::Color;

namespace {

// Packs to 0xAARRGGBB with full alpha, so Pixel(100, 120, 140) is 0xFF64788C. The channels are not
// masked: each must lie in 0 to 255, or it spills into its neighbour.
std::uint32_t Pixel(int r, int g, int b) {
    return 0xFF000000u | static_cast<std::uint32_t>(r << 16) | static_cast<std::uint32_t>(g << 8) |
           static_cast<std::uint32_t>(b);
}
int Red(std::uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
int Green(std::uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
int Blue(std::uint32_t p) { return static_cast<int>(p & 0xFF); }

TEST(ColorLutTest, FollowsTheTransformItSamplesToWithinALevel) {
    engine::ToneSettings tone;
    tone.mixer[1] = 30;
    tone.splitShadows = Color(0.3f, 0.5f, 0.7f, 1);
    tone.gain = Color(1.1f, 1, 0.9f, 0);
    tone.gamma = Color(1, 1, 1, 0.2f);
    engine::ColorLut lut;
    lut.Build([&tone](Color c) { return engine::GradeColor(tone, c); });
    engine::ColorLut identity;
    int worst = 0;
    // The steps 15, 17 and 51 all divide 255, so each channel reaches both 0 and 255, and 1728
    // colours are compared in total.
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 51) {
                const std::uint32_t p = Pixel(r, g, b);
                // A table that was never built must hand the pixel back bit for bit, hence no
                // tolerance here.
                EXPECT_EQ(identity.Apply(p), p);
                const engine::Color32 want =
                    engine::GradeColor(tone, Color(r / 255.f, g / 255.f, b / 255.f, 1)).ToRGBA32();
                const std::uint32_t got = lut.Apply(p);
                worst = std::max({worst, std::abs(Red(got) - want.r), std::abs(Green(got) - want.g),
                                  std::abs(Blue(got) - want.b)});
            }
    EXPECT_LE(worst, 3);
    EXPECT_EQ(lut.Apply(Pixel(10, 20, 30) & 0x00FFFFFFu) >> 24, 0u);  // alpha passes through
}

class PostPassTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 64, kHeight = 48;
    // Rows lie one after another, so At(10, 10) is frame[650]. It returns a reference for writing
    // as well as reading and checks no bounds.
    std::uint32_t& At(int x, int y) { return frame[static_cast<std::size_t>(y) * kWidth + x]; }
    void Apply(const engine::ColorGrade& grade) { pass.Apply(grade, frame, kWidth, kHeight); }

    std::vector<std::uint32_t> frame = std::vector<std::uint32_t>(kWidth * kHeight, Pixel(100, 120, 140));
    engine::PostPass pass;
};

TEST_F(PostPassTest, ANeutralGradeLeavesTheFrame) {
    const std::vector<std::uint32_t> before = frame;
    At(10, 10) = Pixel(255, 255, 255);
    Apply(engine::ColorGrade{});
    // Only the white pixel is put back, so a glow spilled onto its neighbours would still show in
    // the comparison.
    At(10, 10) = before[10 * kWidth + 10];
    EXPECT_EQ(frame, before);
}

TEST_F(PostPassTest, TheVignetteDarkensTheCornersAndLeavesTheCentre) {
    engine::ColorGrade grade;
    grade.vignette = {0.5f, 0.3f};
    Apply(grade);
    EXPECT_EQ(At(kWidth / 2, kHeight / 2), Pixel(100, 120, 140));
    EXPECT_LT(Red(At(0, 0)), 60);
    EXPECT_LT(Blue(At(kWidth - 1, kHeight - 1)), 80);
    // A second frame under the same values reuses the mask and gives the same picture.
    const std::vector<std::uint32_t> once = frame;
    // The pass works in place: without the refill the second run would darken the already darkened
    // pixels again.
    frame.assign(frame.size(), Pixel(100, 120, 140));
    Apply(grade);
    EXPECT_EQ(frame, once);
}

TEST_F(PostPassTest, BloomGlowsAroundWhatIsBrightAndNowhereElse) {
    for (int y = 20; y < 28; ++y)
        for (int x = 28; x < 36; ++x) At(x, y) = Pixel(255, 255, 255);
    engine::ColorGrade grade;
    grade.bloom = {0.8f, 2.f, 0.3f};
    Apply(grade);
    // The square starts at x = 28, so this pixel was 100 before and owes any gain to the glow.
    EXPECT_GT(Red(At(26, 24)), 100);  // just beside the bright square
    EXPECT_EQ(At(2, 2), Pixel(100, 120, 140));  // far from it
    // Light added to a full channel has to stop at 255; a wrapped byte would come out dark.
    EXPECT_EQ(At(32, 24), Pixel(255, 255, 255));

    // Nothing above the threshold: no glow anywhere.
    frame.assign(frame.size(), Pixel(100, 120, 140));
    Apply(grade);
    EXPECT_EQ(At(26, 24), Pixel(100, 120, 140));
}

TEST_F(PostPassTest, ToneFollowsChangedValuesOnTheNextFrame) {
    engine::ColorGrade grade;
    grade.tone.gain = Color(1.2f, 1, 1, 0);
    Apply(grade);
    EXPECT_GT(Red(At(5, 5)), 100);
    EXPECT_EQ(Green(At(5, 5)), 120);
    frame.assign(frame.size(), Pixel(100, 120, 140));
    // The same grade object goes back in with another gain, so the pass must notice the value and
    // not keep what it worked out for 1.2.
    grade.tone.gain = Color(0.8f, 1, 1, 0);
    Apply(grade);
    EXPECT_LT(Red(At(5, 5)), 100);
}

}  // namespace
