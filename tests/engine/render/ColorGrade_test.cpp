// The colour grade: what each override does to a known colour, the vignette's shape, and how the
// live volumes' weights and priorities make a frame's grade.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ColorGrade.h"
#include "engine/render/Volume.h"
#include "support/World.h"

using engine::Color;
using engine::ColorGrade;
using engine::ToneSettings;
using engine::Vector2;

namespace {

struct ToneCase {
    std::string name;
    std::function<void(ToneSettings&)> set;
    Color in;
    // Which way each channel must move (-1 down, 0 unchanged, +1 up).
    int r, g, b;
};

void PrintTo(const ToneCase& c, std::ostream* os) { *os << c.name; }

class ColorGradeToneTest : public ::testing::TestWithParam<ToneCase> {};

TEST_P(ColorGradeToneTest, MovesTheColourTheRightWay) {
    const ToneCase& c = GetParam();
    ToneSettings tone;
    c.set(tone);
    const Color out = engine::GradeColor(tone, c.in);
    // Changes of up to 0.001 count as none, so 0.4 going to 0.4005 gives 0 and going to 0.45 gives
    // 1.
    auto way = [](float from, float to) { return to > from + 1e-3f ? 1 : to < from - 1e-3f ? -1 : 0; };
    EXPECT_EQ(way(c.in.r, out.r), c.r) << out.r;
    EXPECT_EQ(way(c.in.g, out.g), c.g) << out.g;
    EXPECT_EQ(way(c.in.b, out.b), c.b) << out.b;
    // Alpha must pass through; kMid carries 0.8, so a result forced to 1 would show.
    EXPECT_FLOAT_EQ(out.a, c.in.a);
}

// kMid has a different value in each channel, so mixed-up channels show, while the two greys show
// a tint as channels drifting apart.
const Color kMid(0.5f, 0.4f, 0.3f, 0.8f);
const Color kDark(0.1f, 0.1f, 0.1f, 1);
const Color kBright(0.9f, 0.9f, 0.9f, 1);

INSTANTIATE_TEST_SUITE_P(
    Overrides, ColorGradeToneTest,
    ::testing::Values(
        ToneCase{"neutral", [](ToneSettings&) {}, kMid, 0, 0, 0},
        ToneCase{"mixer_red_takes_green", [](ToneSettings& t) { t.mixer[1] = 50; }, kMid, 1, 0, 0},
        ToneCase{"mixer_blue_halved", [](ToneSettings& t) { t.mixer[8] = 50; }, kMid, 0, 0, -1},
        ToneCase{"split_blue_shadows_tint_a_dark_colour",
                 [](ToneSettings& t) { t.splitShadows = Color(0.3f, 0.5f, 0.8f, 1); }, kDark, -1, 0, 1},
        ToneCase{"split_warm_highlights_tint_a_bright_colour",
                 [](ToneSettings& t) { t.splitHighlights = Color(0.8f, 0.5f, 0.3f, 1); }, kBright, 1, 0, -1},
        ToneCase{"shadows_lifted_leave_highlights",
                 [](ToneSettings& t) { t.shadows = Color(1, 1, 1, 0.5f); }, kBright, 0, 0, 0},
        ToneCase{"shadows_lifted_raise_a_dark_colour",
                 [](ToneSettings& t) { t.shadows = Color(1, 1, 1, 0.5f); }, kDark, 1, 1, 1},
        ToneCase{"highlights_cooled", [](ToneSettings& t) { t.highlights = Color(0.8f, 1, 1.2f, 0); }, kBright, -1,
                 0, 1},
        ToneCase{"lift_raises_the_dark", [](ToneSettings& t) { t.lift = Color(1, 1, 1, 0.1f); }, kDark, 1, 1, 1},
        ToneCase{"gamma_above_one_brightens", [](ToneSettings& t) { t.gamma = Color(1, 1, 1, 0.5f); }, kMid, 1, 1,
                 1},
        ToneCase{"gain_red_only", [](ToneSettings& t) { t.gain = Color(1.2f, 1, 1, 0); }, kMid, 1, 0, 0},
        ToneCase{"gain_offset_down_darkens", [](ToneSettings& t) { t.gain = Color(1, 1, 1, -0.3f); }, kMid, -1, -1,
                 -1}),
    [](const auto& info) { return info.param.name; });

TEST(ColorGradeTest, NeutralToneLeavesEveryColourAsItIs) {
    for (float r : {0.f, 0.25f, 1.f})
        for (float g : {0.f, 0.6f, 1.f})
            for (float b : {0.f, 0.5f, 1.f}) {
                const Color out = engine::GradeColor(ToneSettings{}, Color(r, g, b, 1));
                EXPECT_NEAR(out.r, r, 1e-5f);
                EXPECT_NEAR(out.g, g, 1e-5f);
                EXPECT_NEAR(out.b, b, 1e-5f);
            }
}

TEST(ColorGradeTest, ExtremeValuesStayInRange) {
    ToneSettings tone;
    // With white as input, red is asked for 200 + 200 + 200 percent, or 6, and green for -200
    // percent, or -2. The gain pushes further still, and the result must be held to 1 and 0.
    tone.mixer = {200, 200, 200, -200, 0, 0, 0, 0, 200};
    tone.gain = Color(3, 3, 3, 1);
    const Color out = engine::GradeColor(tone, Color(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(out.r, 1);
    EXPECT_FLOAT_EQ(out.g, 0);
    EXPECT_FLOAT_EQ(out.b, 1);
}

TEST(ColorGradeTest, VignetteDarkensTheCornersNotTheCentre) {
    const engine::VignetteSettings vignette{0.4f, 0.3f};
    EXPECT_FLOAT_EQ(engine::VignetteFactor(vignette, Vector2(0.5f, 0.5f)), 1);
    // The corner factor is 1 minus the intensity: 1 - 0.4 = 0.6. The middle of an edge is nearer
    // the centre, so its factor must fall strictly between 0.6 and 1.
    EXPECT_NEAR(engine::VignetteFactor(vignette, Vector2(0, 0)), 0.6f, 1e-4f);
    EXPECT_NEAR(engine::VignetteFactor(vignette, Vector2(1, 1)), 0.6f, 1e-4f);
    const float edge = engine::VignetteFactor(vignette, Vector2(0.5f, 0));
    EXPECT_LT(edge, 1);
    EXPECT_GT(edge, 0.6f);
    // Off, nothing darkens.
    EXPECT_FLOAT_EQ(engine::VignetteFactor({0, 0.3f}, Vector2(0, 0)), 1);
}

class ColorGradeVolumesTest : public ::testing::Test {
protected:
    void SetUp() override { world.Build([](engine::Scene&) {}); }

    // Adds a volume whose profile sets only the two intensities, so other parameters keep the
    // values the grade starts with. Get hands back the stored override, which lets a test change
    // it later through the same call.
    engine::Volume* MakeVolume(float weight, float priority, float bloom, float vignette) {
        auto* volume = engine::GameObject::Create("Volume")->AddComponent<engine::Volume>();
        volume->weight = weight;
        volume->priority = priority;
        volume->profile().Get("Bloom").SetFloat("intensity", bloom);
        volume->profile().Get("Vignette").SetFloat("intensity", vignette);
        return volume;
    }

    test::World world;
};

// One thing stands in the way at each step: no volume, zero weight, disabled, then not global.
// Enabling the volume again before clearing isGlobal makes that flag the only cause of the last
// result.
TEST_F(ColorGradeVolumesTest, NoLiveVolumeOrNoWeightMeansNoPass) {
    EXPECT_FALSE(ColorGrade::FromVolumes());
    engine::Volume* volume = MakeVolume(0, 0, 1, 1);
    EXPECT_FALSE(ColorGrade::FromVolumes());
    volume->weight = 1;
    volume->set_enabled(false);
    EXPECT_FALSE(ColorGrade::FromVolumes());
    volume->set_enabled(true);
    volume->isGlobal = false;
    EXPECT_FALSE(ColorGrade::FromVolumes());
}

TEST_F(ColorGradeVolumesTest, AWeightMovesFromNeutralPartWay) {
    MakeVolume(0.5f, 0, 0.8f, 0.4f);
    const std::optional<ColorGrade> grade = ColorGrade::FromVolumes();
    ASSERT_TRUE(grade);
    // Half weight goes half way from a neutral 0, so 0.8 gives 0.4 and 0.4 gives 0.2.
    EXPECT_FLOAT_EQ(grade->bloom.intensity, 0.4f);
    EXPECT_FLOAT_EQ(grade->vignette.intensity, 0.2f);
    EXPECT_FLOAT_EQ(grade->bloom.threshold, engine::BloomSettings{}.threshold);  // not in the profile
}

TEST_F(ColorGradeVolumesTest, HigherPriorityGoesOverAndInactiveOverridesCountForNothing) {
    // The higher priority is created first, so coming later cannot be what puts a volume on top.
    // At full weight its bloom of 0.6 replaces 0.2, and with its vignette inactive the lower
    // volume's 0.1 shows through.
    engine::Volume* over = MakeVolume(1, 5, 0.6f, 0.3f);
    MakeVolume(1, 1, 0.2f, 0.1f);
    over->profile().Get("Vignette").active = false;
    const std::optional<ColorGrade> grade = ColorGrade::FromVolumes();
    ASSERT_TRUE(grade);
    EXPECT_FLOAT_EQ(grade->bloom.intensity, 0.6f);
    EXPECT_FLOAT_EQ(grade->vignette.intensity, 0.1f);
}

TEST_F(ColorGradeVolumesTest, ANeutralProfileMakesANeutralGrade) {
    auto* volume = engine::GameObject::Create("Volume")->AddComponent<engine::Volume>();
    volume->profile().Get("LiftGammaGain").SetColor("gain", ToneSettings::kNeutral);
    volume->profile().Get("SplitToning").SetColor("shadows", Color::grey());
    const std::optional<ColorGrade> grade = ColorGrade::FromVolumes();
    // A live volume with neutral settings still makes a grade, unlike the cases with no live
    // volume; IsNeutral is what tells that the grade changes nothing.
    ASSERT_TRUE(grade);
    EXPECT_TRUE(grade->IsNeutral());
}

}  // namespace
