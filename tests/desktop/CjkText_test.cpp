// Chinese text in the window: the CJK fallback face draws what the UI font lacks, and the layout
// measures it with that face.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdlFixture.h"
#include "engine/platform/sdl/FontFiles.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/TtfFonts.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace {

using engine::Color;
using engine::Vector2;

constexpr const char* kLabel = "岛屿经济 Wave 12：战斗！";
constexpr float kSize = 24;
// A character no font has: every face draws its missing-glyph box for it.
constexpr const char* kMissing = "\xF4\x8F\xBF\xBD";  // U+10FFFD

class CjkTextTest : public desktop_test::SdlFixture {
protected:
    void SetUp() override {
        SdlFixture::SetUp();
        if (IsSkipped()) return;
        std::string problem;
        files_ = engine::sdl::FindFontFiles("", problem);
        if (files_.regular.empty()) GTEST_SKIP() << problem;
        ASSERT_FALSE(files_.fallbacks.empty()) << "no CJK font found (scripts/setup installs fonts-wqy-microhei)";
    }

    // The pixels of a square cell whose baseline starts at window pixel (x, y) from the top-left.
    static std::vector<std::uint8_t> Cell(const engine::sdl::Picture& picture, int x, int baselineFromTop) {
        std::vector<std::uint8_t> cell;
        const int size = static_cast<int>(kSize);
        for (int row = baselineFromTop - size; row < baselineFromTop + size / 3; ++row)
            for (int column = x; column < x + size; ++column)
                for (int channel = 0; channel < 3; ++channel)
                    cell.push_back(picture.rgb[static_cast<std::size_t>((row * picture.width + column) * 3 + channel)]);
        return cell;
    }

    // Columns of the row band [top, bottom) with any lit pixel: first and last.
    static std::pair<int, int> InkColumns(const engine::sdl::Picture& picture, int top, int bottom) {
        int first = picture.width;
        int last = -1;
        for (int row = top; row < bottom; ++row)
            for (int column = 0; column < picture.width; ++column)
                if (picture.rgb[static_cast<std::size_t>((row * picture.width + column) * 3)] > 128) {
                    first = std::min(first, column);
                    last = std::max(last, column);
                }
        return {first, last};
    }

    engine::sdl::FontFiles files_;
};

TEST_F(CjkTextTest, EveryCharacterHasAFaceAndTheLayoutMeasuresWithIt) {
    engine::sdl::TtfFonts fonts(files_);
    const std::string label = kLabel;
    for (std::size_t i = 0; i < label.size();) {
        const std::size_t at = i;
        const char32_t c = engine::DecodeUtf8(label, i);
        EXPECT_GE(fonts.Provider(c, 24, false), 0) << "no face for " << label.substr(at, i - at);
        EXPECT_GE(fonts.Provider(c, 24, true), 0) << "no bold face for " << label.substr(at, i - at);
    }
    std::vector<engine::sdl::FaceRun> pieces;
    fonts.SplitByFace("ab岛屿cd", 24, false, pieces);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].text, "ab");
    EXPECT_GT(pieces[1].face, 0);
    EXPECT_EQ(pieces[1].text, "岛屿");
    EXPECT_EQ(pieces[2].face, 0);

    // A Chinese character is laid out a full em wide, not as the width of a missing-glyph box.
    engine::sdl::TtfFontMetrics metrics(files_);
    EXPECT_NEAR(metrics.Advance(U'岛', 20, false), 20.f, 2.f);
    TTF_Font* drawn = fonts.At(0, 20, false);
    ASSERT_NE(drawn, nullptr);
    int width = 0;
    ASSERT_EQ(TTF_SizeUTF8(fonts.At(pieces[1].face, 20, false), "岛屿", &width, nullptr), 0);
    EXPECT_NEAR(metrics.Advance(U'岛', 20, false) + metrics.Advance(U'屿', 20, false), width, 2.f);
}

TEST_F(CjkTextTest, AChineseLabelIsLaidOutAndDrawnWithNoMissingGlyphs) {
    engine::sdl::SdlRenderer renderer(window(), files_, true);
    const engine::FontMetrics& metrics = engine::FontMetrics::Current();
    const int height = 400;

    // The label laid out as a Text would be, on one line near the top.
    engine::TextSettings settings;
    settings.fontSize = 14;  // the whole label within the 200-pixel window
    const engine::TextLayoutResult layout = engine::LayoutText(engine::ParseRichText(kLabel), settings,
                                                               engine::Rect(0, 300, 400, 60), metrics);
    ASSERT_EQ(layout.lineCount, 1);
    engine::DrawList list;
    for (const engine::TextRun& run : layout.runs)
        list.AddText(run.text, run.baselineLeft + Vector2(10, 0), run.fontSize, Color::white(), run.bold);

    // Below it, each Chinese character on its own and the missing-glyph box, one cell each,
    // three to a row.
    const std::vector<std::string> characters{"岛", "屿", "经", "济", "战", "斗", "！", "："};
    auto cellLeft = [](std::size_t i) { return static_cast<int>(i % 3) * 60 + 10; };
    auto cellBaseline = [](std::size_t i) { return 250 - static_cast<int>(i / 3) * 70; };
    for (std::size_t i = 0; i <= characters.size(); ++i) {
        const std::string& shown = i < characters.size() ? characters[i] : std::string(kMissing);
        list.AddText(shown, Vector2(static_cast<float>(cellLeft(i)), static_cast<float>(cellBaseline(i))), kSize,
                     Color::white());
    }
    renderer.BeginFrame(Color::black());
    renderer.Draw(list);
    renderer.EndFrame();
    const engine::sdl::Picture picture = renderer.ReadFrame();
    ASSERT_EQ(picture.height, height);

    auto cellAt = [&](std::size_t i) { return Cell(picture, cellLeft(i), height - cellBaseline(i)); };
    const std::vector<std::uint8_t> box = cellAt(characters.size());
    ASSERT_NE(box, std::vector<std::uint8_t>(box.size(), 0)) << "the missing-glyph box is drawn";
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const std::vector<std::uint8_t> cell = cellAt(i);
        EXPECT_NE(cell, box) << characters[i] << " is drawn as the missing-glyph box";
        EXPECT_NE(cell, std::vector<std::uint8_t>(cell.size(), 0)) << characters[i] << " is not drawn";
    }

    // The drawn label covers the width it was laid out at.
    const int labelBaseline = height - static_cast<int>(layout.runs.front().baselineLeft.y);
    const auto [first, last] = InkColumns(picture, labelBaseline - 16, labelBaseline + 5);
    const float laidOut = layout.size.x;
    EXPECT_NEAR(static_cast<float>(last - first), laidOut, 0.06f * laidOut + 3) << "drawn " << first << ".." << last;
}

}  // namespace
