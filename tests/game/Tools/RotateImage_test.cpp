#include "Tools/RotateImage.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UiBuilder.h"
#include "support/World.h"

namespace {

namespace ui = engine::ui;
using engine::Vector2;

constexpr Vector2 kOnControl(540, 960);
constexpr Vector2 kOffControl(540, 200);
// Degrees turned per pixel a frame at the default speed: a tenth of a pixel x 1/30 s x 500.
constexpr float kDegreesPerPixel = 0.1f * (1.f / 30.f) * 500.f;

// A 400 x 400 control at the screen's centre turning a model.
class RotateImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([this](engine::Scene&) {
            ui::Built screen =
                ui::Canvas("Canvas").Child(ui::Image("Turner").Size(400, 400).With<RotateImage>()).Build(nullptr);
            model = engine::GameObject::Create("Model")->transform();
            rotate = screen.Get<RotateImage>("Turner");
            rotate->obj = model;
        });
        world.StepFrames(1);
    }

    void Pointer(engine::InputEvent::Type type, Vector2 at, int pointerId = 0) {
        engine::InputEvent event;
        event.type = type;
        event.position = at;
        event.pointerId = pointerId;
        engine::Input::Feed(event);
    }
    void Frame(engine::InputEvent::Type type, Vector2 at, int pointerId = 0) {
        Pointer(type, at, pointerId);
        world.StepFrames(1);
    }
    // The model's turn about its vertical axis, in (-180, 180].
    float Yaw() const { return engine::Mathf::DeltaAngle(0, model->localEulerAngles().y); }

    test::World world;
    engine::Transform* model = nullptr;
    RotateImage* rotate = nullptr;
};

TEST_F(RotateImageTest, TheHeldPointersMovementTurnsTheModelTheOtherWay) {
    using Type = engine::InputEvent::Type;
    Frame(Type::PointerDown, kOnControl);
    EXPECT_TRUE(rotate->isClick);
    EXPECT_FLOAT_EQ(Yaw(), 0);
    Frame(Type::PointerMove, kOnControl + Vector2(30, 0));
    EXPECT_NEAR(rotate->m_fDeltaX, 30 * kDegreesPerPixel, 1e-3);
    EXPECT_NEAR(Yaw(), -30 * kDegreesPerPixel, 1e-2);
    Frame(Type::PointerMove, kOnControl + Vector2(18, 40));
    EXPECT_NEAR(Yaw(), -(30 - 12) * kDegreesPerPixel, 1e-2);
    // Held still, it stops at once.
    world.StepFrames(3);
    EXPECT_FLOAT_EQ(rotate->m_fDeltaX, 0);
    EXPECT_NEAR(Yaw(), -18 * kDegreesPerPixel, 1e-2);
}

TEST_F(RotateImageTest, LetGoTheTurnEasesOutBySpeedAddAFrame) {
    using Type = engine::InputEvent::Type;
    Frame(Type::PointerDown, kOnControl);
    Frame(Type::PointerMove, kOnControl + Vector2(24, 0));  // 40 degrees this frame
    ASSERT_NEAR(rotate->m_fDeltaX, 40, 1e-3);
    Frame(Type::PointerUp, kOnControl + Vector2(24, 0));
    EXPECT_FALSE(rotate->isClick);
    EXPECT_NEAR(rotate->m_fDeltaX, 30, 1e-3);
    float turned = -40 - 30;
    EXPECT_NEAR(Yaw(), turned, 1e-2);
    const float eased[] = {20, 10, 0, 0};
    for (float expected : eased) {
        world.StepFrames(1);
        turned -= expected;
        EXPECT_NEAR(rotate->m_fDeltaX, expected, 1e-3);
        EXPECT_NEAR(Yaw(), turned, 1e-2);
    }
}

TEST_F(RotateImageTest, OnlyThePointerPressedOnTheControlTurnsIt) {
    using Type = engine::InputEvent::Type;
    // Pressed elsewhere: nothing turns.
    Frame(Type::PointerDown, kOffControl);
    Frame(Type::PointerMove, kOffControl + Vector2(60, 0));
    Frame(Type::PointerUp, kOffControl + Vector2(60, 0));
    EXPECT_FALSE(rotate->isClick);
    EXPECT_FLOAT_EQ(Yaw(), 0);
    // A second finger moving beside the one on the control is not followed.
    Frame(Type::PointerDown, kOffControl, 1);
    Frame(Type::PointerDown, kOnControl, 2);
    Frame(Type::PointerMove, kOffControl + Vector2(90, 0), 1);
    EXPECT_FLOAT_EQ(Yaw(), 0);
    Frame(Type::PointerMove, kOnControl + Vector2(-6, 0), 2);
    EXPECT_NEAR(Yaw(), 6 * kDegreesPerPixel, 1e-2);
}

}  // namespace
