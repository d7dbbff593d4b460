/*
 * Checks buttons, toggles and sliders through simulated presses and drags on a shared canvas. The
 * button fixture builds the world, the input driver and the canvas, and the toggle and slider
 * fixtures extend it with their own widgets. Input is found by screen position or by object path,
 * takes effect as frames are stepped, and shows up in the widget's state, its visuals and the
 * notifications that listeners record.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "support/UiDriver.h"
#include "support/UiTestSupport.h"
#include "support/World.h"

namespace {

using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::InputEvent;
using engine::RectTransform;
using engine::Selectable;
using engine::Slider;
using engine::Toggle;
using engine::ToggleGroup;
using engine::Vector2;

constexpr Vector2 kCentre(540, 960);

// Feeds one raw event without stepping a frame. Tests use it in place of the driver when they need
// to look at a widget while it is still held.
void Feed(InputEvent::Type type, Vector2 position) {
    InputEvent e;
    e.type = type;
    e.position = position;
    engine::Input::Feed(e);
}

class ButtonTest : public ::testing::Test {
protected:
    test::World world;
    test::UiDriver driver{world.engine(), [this](int frames) { world.StepFrames(frames); }};
    engine::Canvas* canvas = uitest::MakeCanvas("Canvas");

    // Builds the widget under the canvas with an image on the same object, added before the widget
    // itself. The default place and size cover the screen's centre, so a press at kCentre lands on
    // it. The name becomes the last part of the path the driver looks up.
    template <class T>
    T* MakeWidget(const char* name, Vector2 at = {0, 0}, Vector2 size = {200, 100}) {
        RectTransform* rect = uitest::AddRect(name, canvas->gameObject(), size);
        rect->set_anchoredPosition(at);
        rect->gameObject()->AddComponent<Image>();
        return rect->gameObject()->AddComponent<T>();
    }
};

// Three presses, one click. Interactable is switched back on before the button is disabled, so the
// third press is stopped by the disabled state alone.
TEST_F(ButtonTest, ButtonClicksOnlyWhileInteractable) {
    auto* button = MakeWidget<Button>("ok");
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    driver.Press("Canvas/ok");
    button->set_interactable(false);
    driver.Press("Canvas/ok");
    button->set_interactable(true);
    button->set_enabled(false);
    driver.Press("Canvas/ok");
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ColourTintShowsPressedAndDisabledWithoutTouchingTheColour) {
    auto* button = MakeWidget<Button>("ok");
    auto* image = button->GetComponent<Image>();
    image->color = engine::Color(0.2f, 0.4f, 0.6f);
    Feed(InputEvent::Type::PointerDown, kCentre);
    world.StepFrames(1);
    EXPECT_TRUE(button->isPressed());
    // The tint is kept apart from the image's own colour, so a state change cannot overwrite a
    // colour set by the user of the widget.
    EXPECT_EQ(image->transitionTint(), button->colors.pressedColor);
    Feed(InputEvent::Type::PointerUp, kCentre);
    world.StepFrames(1);
    EXPECT_EQ(image->transitionTint(), button->colors.normalColor);
    button->set_interactable(false);
    // Checked without stepping a frame: the disabled tint applies as soon as the property changes.
    EXPECT_EQ(image->transitionTint(), button->colors.disabledColor);
    EXPECT_EQ(image->color, engine::Color(0.2f, 0.4f, 0.6f));
}

TEST_F(ButtonTest, ScaleTransitionShrinksTheWidgetOnScreenWhileHeld) {
    auto* button = MakeWidget<Button>("ok");
    button->transition = Selectable::Transition::Scale;
    button->pressedScale = 0.5f;
    auto* rect = button->GetComponent<RectTransform>();
    Feed(InputEvent::Type::PointerDown, kCentre);
    world.StepFrames(1);
    auto pressed = engine::CanvasSpace::ScreenRect(*rect);
    ASSERT_TRUE(pressed.has_value());
    // At half scale the 200 x 100 button covers 100 x 50 around 540, 960, so its corner is at 490,
    // 935. The scale shows in the screen rectangle while the transform's own scale stays at one.
    uitest::ExpectRect(*pressed, 490, 935, 100, 50);
    EXPECT_EQ(rect->transform()->localScale(), engine::Vector3::one());
    Feed(InputEvent::Type::PointerUp, kCentre);
    world.StepFrames(1);
    uitest::ExpectRect(*engine::CanvasSpace::ScreenRect(*rect), 440, 910, 200, 100);
}

class ToggleTest : public ButtonTest {
protected:
    // The canvas belongs to the base fixture, which is fully constructed before this member is.
    ToggleGroup* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;

    // Each toggle is switched off silently before it joins the group and gets its listener, so the
    // recorded changes begin with what the group does. The listeners have to be in place before
    // the frame is stepped, or the group's first switch would go unrecorded. They copy the name
    // because the loop's string is gone by the time they run.
    void MakeToggles() {
        for (int i = 0; i < 3; ++i) {
            std::string name = "t" + std::to_string(i);
            auto* toggle = MakeWidget<Toggle>(name.c_str(), Vector2(-300.f + 300.f * i, 0));
            RectTransform* mark = uitest::AddRect("mark", toggle->gameObject(), {20, 20});
            toggle->graphic = mark->gameObject()->AddComponent<Image>();
            toggle->SetIsOnWithoutNotify(false);
            toggle->set_group(group);
            toggle->onValueChanged.AddListener([this, name](bool on) { changes.push_back(name + (on ? "+" : "-")); });
            toggles.push_back(toggle);
        }
        world.StepFrames(1);  // the group starts and turns its first toggle on
    }
    std::vector<bool> States() const {
        std::vector<bool> states;
        for (const Toggle* t : toggles) states.push_back(t->isOn());
        return states;
    }
};

TEST_F(ToggleTest, AClickFlipsALooseToggleAndShowsItsMark) {
    auto* toggle = MakeWidget<Toggle>("solo");
    RectTransform* mark = uitest::AddRect("mark", toggle->gameObject(), {20, 20});
    toggle->graphic = mark->gameObject()->AddComponent<Image>();
    // Set before the listener is added, so the listener hears just the clicks.
    toggle->set_isOn(false);
    bool last = true;
    toggle->onValueChanged.AddListener([&](bool on) { last = on; });
    driver.Press("Canvas/solo");
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(last);
    EXPECT_EQ(toggle->graphic->fadeAlpha(), 1);
    driver.Press("Canvas/solo");
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(toggle->graphic->fadeAlpha(), 0);
}

TEST_F(ToggleTest, AGroupKeepsOneOn) {
    MakeToggles();
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    driver.Press("Canvas/t2");
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    driver.Press("Canvas/t2");  // the last one on cannot be clicked off
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    // The old toggle reports off before the new one reports on. The refused click on the last one
    // leaves no entry at all.
    EXPECT_EQ(changes, (std::vector<std::string>{"t0+", "t0-", "t2+"}));

    // With this set, the click that was refused above turns the toggle off and leaves the group
    // with none on.
    group->allowSwitchOff = true;
    driver.Press("Canvas/t2");
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

class SliderTest : public ButtonTest {
protected:
    // Centred on the screen and 400 wide, it runs from x 340 to 740. It is declared before the
    // fill, which is created as its child.
    Slider* slider = MakeWidget<Slider>("slider", {0, 0}, {400, 40});
    RectTransform* fill = uitest::Stretch(uitest::AddRect("fill", slider->gameObject()));
    std::vector<float> values;

    void SetUp() override {
        slider->set_fillRect(fill);
        slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
    }
};

// The value 12 is cut to the maximum of 10, and 2.5 of 10 stretches the fill to a quarter.
// Switching to whole numbers rounds the current value to 2 and reports it like any other change,
// while raising the maximum reports nothing because the value still fits.
TEST_F(SliderTest, ValueIsClampedRoundedAndShownByTheFill) {
    slider->set_maxValue(10);
    slider->set_value(12);
    EXPECT_EQ(slider->value(), 10);
    slider->set_value(2.5f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
    slider->set_wholeNumbers(true);
    EXPECT_EQ(slider->value(), 2);
    EXPECT_EQ(values, (std::vector<float>{10, 2.5f, 2}));

    // A filled image takes the value as its fill instead of being stretched.
    auto* image = fill->gameObject()->AddComponent<Image>();
    image->type = Image::Type::Filled;
    // Setting a value pushes it to the image: 5 of 10 is a fill amount of 0.5.
    slider->set_value(5);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
}

TEST_F(SliderTest, TheHandleSitsAtTheValueFromEitherEnd) {
    RectTransform* area = uitest::Stretch(uitest::AddRect("area", slider->gameObject()));
    RectTransform* handle = uitest::AddRect("handle", area->gameObject(), {20, 0});
    // The handle is pinned to a single x, with both anchors at the value, and stretched over the
    // full height of its area.
    slider->set_handleRect(handle);
    slider->set_value(0.2f);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.2f);
    EXPECT_FLOAT_EQ(handle->anchorMax().x, 0.2f);
    EXPECT_FLOAT_EQ(handle->anchorMax().y, 1);
    // Reversing the direction mirrors the anchors: 1 - 0.2 = 0.8. The fill now reaches from 0.8 to
    // the right end.
    slider->set_direction(Slider::Direction::RightToLeft);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.8f);
    EXPECT_FLOAT_EQ(fill->anchorMin().x, 0.8f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1);
    // Pressing now reads the handle's area from the right.
    driver.PressAt({640, 960});
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
}

TEST_F(SliderTest, PressingAndDraggingAlongItSetsTheValue) {
    // The fill's parent is the slider: 400 wide from x 340.
    driver.PressAt({440, 960});
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    driver.Drag({440, 960}, {640, 960}, 2);  // follows at once: no drag threshold for sliders
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    // The press at 440 gives 100 / 400 = 0.25. The drag starts at the same spot, which changes
    // nothing and adds no entry, then passes 540 and 640 for 0.5 and 0.75.
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.5f, 0.75f}));
}

}  // namespace
