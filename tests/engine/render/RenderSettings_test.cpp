// The sky: its colour behind the world, the environment light taken from it, and the painter's
// ambient share tinted by it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shape.h"
#include "engine/render/WorldPainter.h"
#include "support/RenderTestSupport.h"
#include "support/World.h"

using engine::Color;
using engine::RenderSettings;

namespace {

class RenderSettingsTest : public ::testing::Test {
protected:
    // The world comes first, as the camera and the box are created without naming one. The camera
    // at the origin looks along +z, and the box fills z 9 to 11 in front of it.
    void SetUp() override {
        world.Build([](engine::Scene&) {});
        camera = test::MakeCamera({0, 0, 0}, {0, 0, 0}, false);
        auto* shape = engine::GameObject::Create("Box")->AddComponent<engine::Shape>();
        shape->kind = engine::ShapeKind::Box;
        shape->size = engine::Vector3(2, 2, 2);
        shape->transform()->set_position(engine::Vector3(0, 0, 10));
    }

    static std::shared_ptr<engine::Material> Sky(const Color& tint, float exposure) {
        auto sky = std::make_shared<engine::Material>();
        sky->SetColor(RenderSettings::kSkyTint, tint);
        sky->SetFloat(RenderSettings::kSkyExposure, exposure);
        return sky;
    }

    // The colour of the white box's face, painted face on.
    Color PaintedWhite() {
        // Seen face on from the middle, only the near face shows, so the first vertex stands for
        // the whole box. The list is local so that no earlier picture is read, and an empty one
        // gives clear because front() on an empty vector is undefined.
        engine::DrawList list;
        painter.Paint(*camera, list);
        return list.vertices().empty() ? Color::clear() : list.vertices().front().color;
    }

    test::PortraitScreen screen;
    test::World world;
    engine::WorldPainter painter;
    engine::Camera* camera = nullptr;
};

TEST_F(RenderSettingsTest, TheSkyIsItsTintTimesItsExposureAndShowsOnlyBehindCamerasThatClearToIt) {
    RenderSettings& settings = RenderSettings::Current();
    camera->clearFlags = engine::CameraClearFlags::Skybox;
    camera->backgroundColor = Color(0.1f, 0.2f, 0.3f, 1);
    EXPECT_EQ(settings.BackgroundFor(*camera), camera->backgroundColor) << "no sky set";

    // The exposure scales the colour only: 0.4, 0.5 and 0.6 times 1.5 give 0.6, 0.75 and 0.9,
    // while the tint's alpha of 0.2 gives way to an opaque 1.
    settings.skybox = Sky(Color(0.4f, 0.5f, 0.6f, 0.2f), 1.5f);
    const Color sky = settings.BackgroundFor(*camera);
    EXPECT_FLOAT_EQ(sky.r, 0.6f);
    EXPECT_FLOAT_EQ(sky.g, 0.75f);
    EXPECT_FLOAT_EQ(sky.b, 0.9f);
    EXPECT_FLOAT_EQ(sky.a, 1.f);
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    EXPECT_EQ(settings.BackgroundFor(*camera), camera->backgroundColor);
}

TEST_F(RenderSettingsTest, UpdatingTheEnvironmentTintsTheAmbientLightOfShapesOnlyUnderASkyboxAmbient) {
    RenderSettings& settings = RenderSettings::Current();
    const Color plain = PaintedWhite();
    settings.UpdateEnvironment();
    EXPECT_EQ(PaintedWhite(), plain) << "no sky: nothing changes";

    settings.skybox = Sky(Color(1, 0.5f, 0, 1), 1);
    // A sky is set by now, yet in flat mode it must not reach the tint.
    settings.ambientMode = engine::AmbientMode::Flat;
    settings.UpdateEnvironment();
    EXPECT_EQ(settings.ambientTint, Color::white());

    settings.ambientMode = engine::AmbientMode::Skybox;
    settings.UpdateEnvironment();
    EXPECT_EQ(settings.ambientLight, Color(1, 0.5f, 0, 1));
    const Color tinted = PaintedWhite();
    // With direct light d and ambient share a, the tint (1, 0.5, 0) gives d + a in red, d + 0.5a
    // in green and d in blue. That is why the channels end up in this order and blue is still
    // above zero.
    EXPECT_FLOAT_EQ(tinted.r, plain.r) << "a full channel keeps its light";
    EXPECT_LT(tinted.g, plain.g);
    EXPECT_LT(tinted.b, tinted.g) << "the ambient share is gone from the blue, half gone from the green";
    EXPECT_GT(tinted.b, 0.f) << "the direct light stays";
}

}  // namespace
