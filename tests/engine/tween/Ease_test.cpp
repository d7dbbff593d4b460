/*
 * Checks engine::Evaluate one curve at a time, with each row of the table at the bottom becoming
 * its own named test. A row supplies the curve, an input and the value expected there, and the
 * single test body adds the two endpoints that the curves share. Covering another curve or point
 * takes a new row and no new test code.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace {

using engine::Ease;

// Rows are filled by position, so the fields must keep this order; swapping the two floats would
// still compile.
struct EaseCase {
    Ease ease;
    // Becomes the test's suffix, so it must be unique in the table; a second row for the same
    // curve gets a longer name, as InOutSineHalf does.
    const char* name;
    float at;
    // May lie outside 0 to 1: InBack dips to -0.0876975 at 0.5 and OutBack rises to 1.0876975, so
    // Evaluate must not clamp its result.
    float expected;

    // GoogleTest finds this by argument-dependent lookup and labels a failing row with it instead
    // of dumping its bytes.
    friend void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }
};

class TweenEaseCurve : public ::testing::TestWithParam<EaseCase> {};

TEST_P(TweenEaseCurve, StartsAtZeroEndsAtOneAndPassesItsKnownPoint) {
    const EaseCase& c = GetParam();
    // The endpoints get a tighter tolerance than the inner point. The bare formula 2^(10t - 10)
    // gives about 0.00098 at 0, which would fail here, so InExpo has to start at a true zero.
    EXPECT_NEAR(engine::Evaluate(c.ease, 0.f), 0.f, 1e-6f);
    EXPECT_NEAR(engine::Evaluate(c.ease, 1.f), 1.f, 1e-6f);
    EXPECT_NEAR(engine::Evaluate(c.ease, c.at), c.expected, 1e-5f);
}

// In-out curves meet at one half exactly; the other points are the curves' textbook values.
INSTANTIATE_TEST_SUITE_P(
    Penner, TweenEaseCurve,
    ::testing::Values(EaseCase{Ease::Linear, "Linear", 0.3f, 0.3f},
                      EaseCase{Ease::InSine, "InSine", 0.5f, 0.2928932f},
                      EaseCase{Ease::OutSine, "OutSine", 0.5f, 0.7071068f},
                      EaseCase{Ease::InOutSine, "InOutSine", 0.25f, 0.1464466f},
                      EaseCase{Ease::InOutSine, "InOutSineHalf", 0.5f, 0.5f},
                      EaseCase{Ease::InQuad, "InQuad", 0.5f, 0.25f}, EaseCase{Ease::OutQuad, "OutQuad", 0.5f, 0.75f},
                      EaseCase{Ease::InOutQuad, "InOutQuad", 0.25f, 0.125f},
                      EaseCase{Ease::InOutQuad, "InOutQuadLate", 0.75f, 0.875f},
                      EaseCase{Ease::InCubic, "InCubic", 0.5f, 0.125f},
                      EaseCase{Ease::OutCubic, "OutCubic", 0.5f, 0.875f},
                      EaseCase{Ease::InOutCubic, "InOutCubic", 0.25f, 0.0625f},
                      EaseCase{Ease::InQuart, "InQuart", 0.5f, 0.0625f},
                      EaseCase{Ease::OutQuart, "OutQuart", 0.5f, 0.9375f},
                      EaseCase{Ease::InOutQuart, "InOutQuart", 0.5f, 0.5f},
                      EaseCase{Ease::InQuint, "InQuint", 0.5f, 0.03125f},
                      EaseCase{Ease::OutQuint, "OutQuint", 0.5f, 0.96875f},
                      EaseCase{Ease::InOutQuint, "InOutQuint", 0.25f, 0.015625f},
                      EaseCase{Ease::InExpo, "InExpo", 0.5f, 0.03125f},
                      EaseCase{Ease::OutExpo, "OutExpo", 0.5f, 0.96875f},
                      EaseCase{Ease::InOutExpo, "InOutExpo", 0.25f, 0.015625f},
                      EaseCase{Ease::InCirc, "InCirc", 0.5f, 0.1339746f},
                      EaseCase{Ease::OutCirc, "OutCirc", 0.5f, 0.8660254f},
                      EaseCase{Ease::InOutCirc, "InOutCirc", 0.25f, 0.0669873f},
                      EaseCase{Ease::InElastic, "InElastic", 0.5f, -0.0528837f},
                      EaseCase{Ease::OutElastic, "OutElastic", 0.5f, 0.9783663f},
                      EaseCase{Ease::InOutElastic, "InOutElastic", 0.5f, 0.5f},
                      EaseCase{Ease::InBack, "InBack", 0.5f, -0.0876975f},
                      EaseCase{Ease::OutBack, "OutBack", 0.5f, 1.0876975f},
                      EaseCase{Ease::InOutBack, "InOutBack", 0.25f, -0.0996818f},
                      EaseCase{Ease::InBounce, "InBounce", 0.5f, 0.234375f},
                      EaseCase{Ease::OutBounce, "OutBounce", 0.5f, 0.765625f},
                      EaseCase{Ease::InOutBounce, "InOutBounce", 0.25f, 0.1171875f}),
    [](const ::testing::TestParamInfo<EaseCase>& info) { return std::string(info.param.name); });

}  // namespace
