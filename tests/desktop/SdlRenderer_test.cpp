#include "engine/platform/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "SdlFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/ColorGrade.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

namespace {

using engine::Color;
using engine::Vector2;

class SdlRendererTest : public desktop_test::SdlFixture {
protected:
    void SetUp() override {
        SdlFixture::SetUp();
        if (IsSkipped()) return;
        engine::Screen::SetSize(kWidth, kHeight);
    }
    void TearDown() override {
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
        SdlFixture::TearDown();
    }

    // The UI painted and rasterised in software, as a screenshot is.
    engine::sdl::Picture Draw(Color background) {
        engine::DrawList list;
        engine::UiPainter().Paint(list);
        engine::sdl::SdlRenderer renderer(window(), engine::sdl::FontFiles{}, true);
        renderer.BeginFrame(background);
        renderer.Draw(list);
        renderer.EndFrame();
        return renderer.ReadFrame();
    }

    // Pixels from the top-left, as on the picture.
    static bool Near(const engine::sdl::Picture& picture, int x, int y, Color color) {
        const engine::Color32 want = color.ToRGBA32();
        const std::uint8_t* got = &picture.rgb[(static_cast<std::size_t>(y) * picture.width + x) * 3];
        return std::abs(got[0] - want.r) <= 2 && std::abs(got[1] - want.g) <= 2 && std::abs(got[2] - want.b) <= 2;
    }

    static constexpr int kWidth = 200;
    static constexpr int kHeight = 400;
};

// The circle wipe's cover: the scene shows through its hole, the cover all around it.
TEST_F(SdlRendererTest, ACoverWithACircleHoleShowsTheSceneThroughTheHole) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* cover = engine::GameObject::Create("Cover", canvas);
    auto* rect = cover->AddComponent<engine::RectTransform>();
    rect->set_anchorMin(Vector2::zero());
    rect->set_anchorMax(Vector2::one());
    rect->set_sizeDelta(Vector2::zero());
    auto* image = cover->AddComponent<engine::Image>();
    const Color coverColour(0.1f, 0.1f, 0.2f, 1), scene(0.9f, 0.6f, 0.2f, 1);
    image->color = coverColour;
    image->material = engine::Material::Create("Wipe", engine::UiPainter::kCircleHoleShader);
    image->material->SetFloat(engine::UiPainter::kRadiusProperty, 80);

    const engine::sdl::Picture picture = Draw(scene);
    ASSERT_EQ(picture.width, kWidth);
    ASSERT_EQ(picture.height, kHeight);
    struct Probe {
        int x, y;
        bool bare;
    };
    const Probe probes[] = {
        {100, 200, true}, {170, 200, true}, {100, 125, true}, {45, 255, true},  // inside the radius
        {100, 110, false}, {100, 290, false}, {5, 5, false}, {194, 394, false},  // beyond it
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(Near(picture, p.x, p.y, p.bare ? scene : coverColour)) << p.x << "," << p.y;
}

// A grade goes over what is drawn so far and not over what is drawn after it: the world takes the
// vignette and the gain, the UI drawn on top stays as it is.
TEST_F(SdlRendererTest, AGradeChangesTheWorldDrawnBeforeItAndNotWhatComesAfter) {
    const Color world(0.4f, 0.5f, 0.6f, 1), ui(0.2f, 0.7f, 0.3f, 1);
    engine::ColorGrade grade;
    grade.vignette = {0.6f, 0.3f};
    grade.tone.gain = Color(1.3f, 1, 1, 0);
    engine::DrawList overlay;
    overlay.AddRect(engine::Rect(0, 0, 20, 20), ui);  // the bottom-left corner

    engine::sdl::SdlRenderer renderer(window(), engine::sdl::FontFiles{}, true);
    renderer.BeginFrame(world);
    renderer.PostProcess(grade);
    renderer.Draw(overlay);
    renderer.EndFrame();
    const engine::sdl::Picture picture = renderer.ReadFrame();
    ASSERT_EQ(picture.width, kWidth);

    auto at = [&](int x, int y) { return &picture.rgb[(static_cast<std::size_t>(y) * picture.width + x) * 3]; };
    const std::uint8_t* centre = at(kWidth / 2, kHeight / 2);
    const engine::Color32 plain = world.ToRGBA32();
    EXPECT_GT(centre[0], plain.r + 10);  // the red gain
    EXPECT_NEAR(centre[1], plain.g, 2);
    const std::uint8_t* corner = at(kWidth - 1, 0);
    EXPECT_LT(corner[1], plain.g - 40);  // the vignette
    EXPECT_TRUE(Near(picture, 10, kHeight - 10, ui));
}

}  // namespace
