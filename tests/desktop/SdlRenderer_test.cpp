#include "engine/platform/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "SdlFixture.h"
#include "engine/core/GameObject.h"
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

}  // namespace
