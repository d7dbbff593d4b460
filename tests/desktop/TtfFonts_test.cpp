/*
 * Checks that text measured with the font metrics comes out as wide as text drawn from the same
 * font files, and that rendered text runs are cached and dropped in turn. The fixture looks up the
 * font files before each test and skips the test when there is no regular font. The tests that
 * need fonts then build their own metrics, fonts or cache from those paths. The last test only
 * checks how sizes are rounded and runs without the fixture.
 */
#include "engine/platform/sdl/TtfFonts.h"

#include <gtest/gtest.h>

#include <string>

#include "SdlFixture.h"
#include "engine/platform/sdl/TextTextures.h"

namespace {

using engine::sdl::FontFiles;

class TtfFontsTest : public desktop_test::SdlFixture {
protected:
    void SetUp() override {
        SdlFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be looked for
        // here before going on.
        if (IsSkipped()) return;
        std::string problem;
        files_ = engine::sdl::FindFontFiles("", problem);
        if (files_.regular.empty()) GTEST_SKIP() << problem;
    }

    // Adds one advance per byte, so it only suits text of single-byte characters. The cast keeps
    // bytes from 0x80 up from turning negative where char is signed.
    float LaidOutWidth(const engine::FontMetrics& metrics, const std::string& text, float size, bool bold) {
        float width = 0;
        for (char c : text) width += metrics.Advance(static_cast<unsigned char>(c), size, bold);
        return width;
    }

    FontFiles files_;
};

TEST_F(TtfFontsTest, LaidOutRunsAreAsWideAsDrawnOnes) {
    engine::sdl::TtfFontMetrics metrics(files_);
    ASSERT_TRUE(metrics.loaded());
    engine::sdl::TtfFonts fonts(files_);
    const std::string text = "Harvest 1,234 slimes: WAVE 12!";
    for (int size : {14, 24, 40}) {
        for (bool bold : {false, true}) {
            SCOPED_TRACE(std::to_string(size) + (bold ? " bold" : " regular"));
            int drawn = 0;
            ASSERT_EQ(TTF_SizeUTF8(fonts.At(size, bold), text.c_str(), &drawn, nullptr), 0);
            // Allows 2% plus two pixels: a run drawn 300 pixels wide may be laid out 8 pixels off.
            EXPECT_NEAR(LaidOutWidth(metrics, text, static_cast<float>(size), bold), drawn, 0.02 * drawn + 2);
        }
    }
    // Fails if every character were given the same advance.
    EXPECT_GT(LaidOutWidth(metrics, "WWW", 20, false), LaidOutWidth(metrics, "iii", 20, false) * 2);
    EXPECT_GT(metrics.Advance('a', 20, true), metrics.Advance('a', 20, false));
}

TEST_F(TtfFontsTest, HeightsScaleWithTheSize) {
    engine::sdl::TtfFontMetrics metrics(files_);
    ASSERT_TRUE(metrics.loaded());
    EXPECT_NEAR(metrics.Ascent(20), 2 * metrics.Ascent(10), 1e-4);
    EXPECT_GT(metrics.Ascent(20), metrics.Descent(20));
    EXPECT_GT(metrics.LineHeight(20), metrics.Ascent(20));
    EXPECT_NEAR(metrics.LineHeight(20), 20 * 1.17f, 2);  // DejaVu Sans' line spacing
}

TEST_F(TtfFontsTest, AMissingFontFileIsReportedNotGuessed) {
    std::string problem;
    FontFiles none = engine::sdl::FindFontFiles("/no/such/font.ttf", problem);
    EXPECT_TRUE(none.regular.empty());
    EXPECT_NE(problem.find("/no/such/font.ttf"), std::string::npos);
}

TEST_F(TtfFontsTest, TextRunsAreRenderedOnceAndTheOldestDropped) {
    // Drawn into a surface, not the window: nothing here needs the screen.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        engine::sdl::TtfFonts fonts(files_);
        // Room for two runs. The cache and the fonts go at the end of this block, before the
        // renderer the cache was given is destroyed.
        engine::sdl::TextTextures runs(renderer, fonts, 2);
        const auto* first = runs.Get("123", 20, false);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->pixelSize, 20);
        // Copied now because the run behind this pointer is dropped below and must not be read
        // after that.
        const int width = first->width;
        EXPECT_GT(width, 0);
        EXPECT_GT(first->ascent, 0);
        EXPECT_EQ(runs.Get("123", 20.2f, false), first);  // the same rendering size
        const auto* bold = runs.Get("123", 20, true);
        EXPECT_NE(bold, first);  // bold is another run

        runs.Get("456", 20, false);  // a third run drops the oldest: the regular "123"
        EXPECT_EQ(runs.cached(), 2u);
        EXPECT_EQ(runs.Get("123", 20, true), bold);  // kept, not rendered again
        const auto* again = runs.Get("123", 20, false);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->width, width);
    }
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST(TextTextures, RendersSmallSizesExactlyAndLargeOnesInSteps) {
    struct Case {
        float fontSize;
        int rendered;
    };
    // Up to 32 the size is rounded to a whole number; above that the results are multiples of
    // four. 33 goes down to 32, 35 up to 36, and 90, halfway between 88 and 92, goes up. The ends
    // are held at 1 and 256.
    for (Case c : {Case{0.2f, 1}, Case{13.4f, 13}, Case{32.f, 32}, Case{33.f, 32}, Case{35.f, 36}, Case{90.f, 92},
                   Case{1000.f, 256}}) {
        EXPECT_EQ(engine::sdl::TextTextures::RenderSize(c.fontSize), c.rendered) << c.fontSize;
    }
}

}  // namespace
