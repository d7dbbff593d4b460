/*
 * Checks that clips synthesized from a name are repeatable, distinct, audible and of the promised
 * length, and that clip objects render lazily and are shared through a registry. Peak and Rms
 * reduce the 16-bit samples to fractions of full scale, which the loudness bounds are written in.
 * Several tests depend on asking for the length before the samples, since reading the samples is
 * what triggers rendering.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/audio/AudioClips.h"
#include "engine/audio/ClipSynth.h"
#include "support/World.h"

using engine::SynthesizeClip;

namespace {

// Samples are widened to int before abs, so -32768 is handled and gives a peak just above 1.0.
double Peak(const engine::AudioClip& clip) {
    int peak = 0;
    for (auto s : clip.pcm()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak / 32767.0;
}

// Divides by samples(), so the clip must not be empty. Samples 3 and -4 give sqrt(25 / 2), about
// 3.54, before scaling by 32767.
double Rms(const engine::AudioClip& clip) {
    double sum = 0;
    for (auto s : clip.pcm()) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / clip.samples()) / 32767.0;
}

TEST(AudioClipSynthTest, SameNameGivesTheSameSamples) {
    auto a = SynthesizeClip("smokeSound");  // noise too comes from the name
    auto b = SynthesizeClip("smokeSound");
    EXPECT_EQ(a->name(), "smokeSound");
    EXPECT_EQ(a->frequency(), 22050);
    EXPECT_EQ(a->channels(), 1);
    EXPECT_EQ(a->pcm(), b->pcm());
}

TEST(AudioClipSynthTest, DifferentNamesSoundDifferent) {
    const std::pair<const char*, const char*> pairs[] = {
        {"coinSound", "penceSound"},      // one family, pitched apart by the name
        {"clickSound", "tabSound"},
        {"music_spring", "music_winter"},
        {"bornSound", "composeSound"},    // no family word
        {"clickSound", "coinSound"},
    };
    for (auto [a, b] : pairs) EXPECT_NE(SynthesizeClip(a)->pcm(), SynthesizeClip(b)->pcm()) << a << " vs " << b;
}

TEST(AudioClipSynthTest, EverySoundIsAudibleStartsAndEndsQuietlyAndNeverClips) {
    const char* names[] = {"music0",   "clickSound", "coinSound", "upSound",   "loseClip",  "boxSound",
                           "jetSound", "openSound",  "bornSound", "expSound",  "x",         "warningSound"};
    for (const char* name : names) {
        auto clip = SynthesizeClip(name);
        SCOPED_TRACE(name);
        // Must be an ASSERT: front() and back() below are undefined on an empty vector, and Rms
        // would divide by zero.
        ASSERT_GT(clip->samples(), 0);
        EXPECT_LT(Peak(*clip), 0.9) << "headroom below full scale";
        EXPECT_GT(Peak(*clip), 0.4);
        EXPECT_GT(Rms(*clip), 0.03) << "not silent";
        // 500 out of 32767 is about 1.5 percent of full scale. A larger jump from or to silence
        // would be heard as a click.
        EXPECT_LT(std::abs(clip->pcm().front()), 500) << "no click at the start";
        EXPECT_LT(std::abs(clip->pcm().back()), 500) << "none at the end either";
    }
}

TEST(AudioClipSynthTest, FamilyWordsShapeTheSound) {
    // The click's measured length is the yardstick for the chime, so that check follows if the
    // click is retuned.
    const float click = SynthesizeClip("ClickSound")->length();
    EXPECT_LT(click, 0.1f) << "a click is short, whatever the case of the name";
    EXPECT_GT(SynthesizeClip("coinSound")->length(), 4 * click) << "a chime rings on";
    EXPECT_GE(SynthesizeClip("seasonClip2")->length(), 4.f) << "music is a loop of seconds";
    EXPECT_LT(SynthesizeClip("bornSound")->length(), 1.f) << "other names get short sounds";
}

TEST(AudioClipSynthTest, LengthGivenBeforeTheMixMatchesIt) {
    for (const char* name : {"music0", "clickSound", "coinSound", "upSound", "loseClip", "boxSound", "jetSound",
                             "openSound", "bornSound"}) {
        auto clip = SynthesizeClip(name);
        // Has to be read before pcm(), otherwise the count could come from the finished mix and
        // the comparison would prove nothing.
        const int promised = clip->samples();
        EXPECT_EQ(clip->pcm().size(), static_cast<std::size_t>(promised)) << name;
    }
}

TEST(AudioClipTest, SamplesAreMadeOnceOnTheFirstPcm) {
    // The lambda holds this counter by reference, so it is declared before the clip and outlives
    // it.
    int renders = 0;
    const engine::AudioClip clip("late", 3, [&renders] {
        ++renders;
        return std::vector<std::int16_t>{1, 2, 3};
    });
    EXPECT_EQ(clip.samples(), 3);
    EXPECT_FLOAT_EQ(clip.length(), 3.f / 22050.f);
    EXPECT_EQ(renders, 0) << "the length needs no samples";
    EXPECT_EQ(clip.pcm(), (std::vector<std::int16_t>{1, 2, 3}));
    // A second pcm() call, so that the count of 1 below shows the first result was kept.
    EXPECT_EQ(clip.pcm().size(), 3u);
    EXPECT_EQ(renders, 1);
}

TEST(AudioClipsTest, GetMakesEachNameOnceAndRegisterReplaces) {
    test::World world;
    auto& clips = engine::AudioClips::Current();
    EXPECT_FALSE(clips.Contains("clickSound"));
    auto click = clips.Get("clickSound");
    EXPECT_TRUE(clips.Contains("clickSound"));
    EXPECT_EQ(clips.Get("clickSound"), click) << "the same clip object each time";
    EXPECT_EQ(click->pcm(), SynthesizeClip("clickSound")->pcm());

    // A hundred samples of 7 under a name already in use: Get must now return this very pointer
    // and not the synthesized clip.
    auto own = std::make_shared<const engine::AudioClip>("clickSound", std::vector<std::int16_t>(100, 7));
    clips.Register(own);
    EXPECT_EQ(clips.Get("clickSound"), own);
    EXPECT_THROW(clips.Register(nullptr), std::invalid_argument);
}

}  // namespace
