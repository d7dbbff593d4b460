/*
 * Sends pointer input at a small UI tree and checks which object receives it. Input is either fed
 * raw and then processed by stepping a frame, or played by a driver that steps the world through a
 * callback. Buttons and recorders append to one shared log, so comparing it with an expected list
 * checks the receiver, the order and the absence of other logged events together. The log
 * accumulates within a test, and later expectations therefore include earlier clicks unless it is
 * cleared.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/UiDriver.h"
#include "support/UiTestSupport.h"
#include "support/World.h"

namespace {

using engine::Button;
using engine::Canvas;
using engine::CanvasGroup;
using engine::GameObject;
using engine::InputEvent;
using engine::PointerEventData;
using engine::RectTransform;
using engine::Vector2;

// Middle of a 1080 x 1920 screen, in pixels. Buttons made with no offset sit here, so the presses
// below rely on the screen having that size.
constexpr Vector2 kCentre(540, 960);

// Queues one event and returns without processing it; the UI reacts when the test next steps a
// frame. Several events fed before one step are handled in that same frame, in the order fed. The
// pointer id separates fingers and defaults to the first.
void Feed(InputEvent::Type type, Vector2 position, int pointer = 0) {
    InputEvent e;
    e.type = type;
    e.position = position;
    e.pointerId = pointer;
    engine::Input::Feed(e);
}

// Logs every pointer event it handles.
class Recorder : public engine::UiBehaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    // Not owned, and null until AddRecorder sets it. While it is null events are still handled,
    // and so still stop bubbling, but leave no entry.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { Write("down"); }
    void OnPointerUp(PointerEventData&) override { Write("up"); }
    void OnPointerClick(PointerEventData&) override { Write("click"); }
    void OnBeginDrag(PointerEventData&) override { Write("begin"); }
    void OnDrag(PointerEventData& data) override {
        Write("drag");
        // Overwritten by each drag event, so after a gesture it holds the last step and not the
        // total distance.
        lastDelta = data.delta;
    }
    void OnEndDrag(PointerEventData&) override { Write("end"); }
    Vector2 lastDelta;

private:
    void Write(const char* what) {
        // The prefix is the object's name at the time of the event, giving entries such as
        // "pad:down".
        if (log) log->push_back(name() + ":" + what);
    }
};

// Members initialise in declaration order, and this order matters: the driver takes the engine
// from the world, and the canvas is created while the world already exists.
class EventSystemTest : public ::testing::Test {
protected:
    test::World world;
    // The driver advances frames through this callback, so its gestures go through the same
    // stepping as the tests' own StepFrames calls.
    test::UiDriver driver{world.engine(), [this](int frames) { world.StepFrames(frames); }};
    Canvas* canvas = uitest::MakeCanvas("Canvas");
    std::vector<std::string> log;

    // A button of 200 x 100 around `at` (offset from the screen's centre) that counts its clicks.
    Button* MakeButton(const char* name, GameObject* parent, Vector2 at = {0, 0}, Vector2 size = {200, 100}) {
        RectTransform* rect = uitest::AddRect(name, parent, size);
        rect->set_anchoredPosition(at);
        // The image gives the button a graphic for the pointer to hit; an object without one, like
        // the bare canvas, is not a target.
        rect->gameObject()->AddComponent<engine::Image>();
        auto* button = rect->gameObject()->AddComponent<Button>();
        // The listener keeps the raw name pointer, not a copy of the text, so the name must
        // outlive the button. String literals do. It also captures the fixture, whose log it
        // writes to.
        button->onClick.AddListener([this, name] { log.push_back(std::string(name) + ":click"); });
        return button;
    }
    Button* MakeFullScreenButton(const char* name, GameObject* parent) {
        Button* button = MakeButton(name, parent);
        // Stretching replaces the default 200 x 100 size, so the button covers its whole parent
        // and is hit wherever the parent is pressed.
        uitest::Stretch(button->GetComponent<RectTransform>());
        return button;
    }
    Recorder* AddRecorder(GameObject* object) {
        auto* recorder = object->AddComponent<Recorder>();
        recorder->log = &log;
        return recorder;
    }
};

TEST_F(EventSystemTest, ClickIsAPressAndAReleaseOnTheSameTarget) {
    MakeButton("ok", canvas->gameObject());
    EXPECT_TRUE(driver.Press("Canvas/ok"));
    EXPECT_EQ(log, (std::vector<std::string>{"ok:click"}));

    // Moved off before the release: no click.
    Feed(InputEvent::Type::PointerDown, kCentre);
    // Stepping here makes the press land on the button in one frame and the release away from it
    // in a later one. The second attempt below puts press and release into a single frame, so both
    // timings are covered.
    world.StepFrames(1);
    Feed(InputEvent::Type::PointerMove, {100, 100});
    Feed(InputEvent::Type::PointerUp, {100, 100});
    world.StepFrames(1);
    // Pressed elsewhere and released on it: no click either.
    Feed(InputEvent::Type::PointerDown, {100, 100});
    Feed(InputEvent::Type::PointerUp, kCentre);
    world.StepFrames(1);
    // Still the single entry from the driver's press, so neither split gesture added a click.
    EXPECT_EQ(log.size(), 1u);
}

struct GroupCase {
    const char* name;
    bool interactable;
    bool blocksRaycasts;
    const char* clicked;  // what gets the click: the front button, the one behind, or nothing
    friend void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }
};

// Combines the fixture with the parameter interface, since TestWithParam would bring in a second
// ::testing::Test base.
class EventSystemGroups : public EventSystemTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(EventSystemGroups, AGroupDecidesWhetherItsButtonsTakeOrPassThePointer) {
    // Created before the panel, so it lies beneath it and receives the press only if the group
    // lets the pointer through.
    MakeFullScreenButton("back", canvas->gameObject());
    RectTransform* panel = uitest::AddRect("panel", canvas->gameObject(), {400, 400});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = GetParam().interactable;
    group->blocksRaycasts = GetParam().blocksRaycasts;
    MakeButton("front", panel->gameObject());
    driver.PressAt(kCentre);
    std::vector<std::string> expected;
    // Tests the first character, so a case naming no button leaves the expected log empty. The
    // pointer itself must not be null.
    if (*GetParam().clicked) expected.push_back(std::string(GetParam().clicked) + ":click");
    EXPECT_EQ(log, expected);
}

INSTANTIATE_TEST_SUITE_P(EventSystem, EventSystemGroups,
                         ::testing::Values(GroupCase{"Open", true, true, "front"},
                                           GroupCase{"NotInteractable", false, true, ""},
                                           GroupCase{"NotBlocking", true, false, "back"}),
                         [](const ::testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

TEST_F(EventSystemTest, AGroupThatIgnoresItsParentsIsInteractableUnderAClosedOne) {
    RectTransform* outer = uitest::AddRect("outer", canvas->gameObject(), {400, 400});
    // Closing the outer group alone would disable everything beneath it. The inner group stops the
    // lookup from reaching it, so the button stays clickable.
    outer->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    RectTransform* inner = uitest::AddRect("inner", outer->gameObject(), {400, 400});
    inner->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    Button* button = MakeButton("deep", inner->gameObject());
    driver.PressAt(kCentre);
    EXPECT_EQ(log, (std::vector<std::string>{"deep:click"}));
    EXPECT_TRUE(button->IsInteractable());
}

TEST_F(EventSystemTest, SortingOrderThenSiblingOrderDecideTheTarget) {
    Canvas* low = uitest::MakeCanvas("Low", 1);
    Canvas* high = uitest::MakeCanvas("High", 5);
    // The buttons are created in the opposite order to their canvases, so creation order alone
    // does not explain the first two results: 5 beats 1, then 9 beats 5.
    MakeFullScreenButton("high", high->gameObject());
    MakeFullScreenButton("low", low->gameObject());
    driver.PressAt(kCentre);
    low->sortingOrder = 9;
    driver.PressAt(kCentre);
    // Within one canvas later siblings are on top of earlier ones, children on top of parents.
    Button* first = MakeButton("first", canvas->gameObject());
    MakeButton("second", canvas->gameObject());
    // Raised above 9 so that the remaining presses reach this canvas and compare siblings only.
    canvas->sortingOrder = 20;
    driver.PressAt(kCentre);
    MakeButton("child", first->gameObject());
    // Moving the first button last lifts its whole subtree over the second one. Without this the
    // second would still take the press, because a child is drawn with its parent and not above
    // its parent's later siblings.
    first->gameObject()->SetAsLastSibling();
    driver.PressAt(kCentre);
    EXPECT_EQ(log, (std::vector<std::string>{"high:click", "low:click", "second:click", "child:click"}));
}

TEST_F(EventSystemTest, NestedCanvasWithOverrideSortingGoesOnTop) {
    Canvas* middle = uitest::MakeCanvas("Middle", 5);
    MakeFullScreenButton("middle", middle->gameObject());
    RectTransform* popup = uitest::AddRect("popup", canvas->gameObject(), {400, 400});
    auto* nested = popup->gameObject()->AddComponent<Canvas>();
    MakeButton("popup", popup->gameObject());

    driver.PressAt(kCentre);  // sorted with its parent at 0: under the middle canvas
    nested->overrideSorting = true;
    // 10 exceeds the middle canvas's 5, and counts only because the override is on; until then the
    // nested canvas shares its parent's place.
    nested->sortingOrder = 10;
    driver.PressAt(kCentre);
    EXPECT_EQ(log, (std::vector<std::string>{"middle:click", "popup:click"}));
}

TEST_F(EventSystemTest, OverlaysAreOverCameraCanvasesWhichAreOverTheWorld) {
    engine::GameObject* eye = engine::GameObject::Create("Camera");
    eye->set_tag("MainCamera");
    eye->transform()->set_position(engine::Vector3(0, 0, -10));
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->orthographic = true;
    // Sorting orders run against the expected result, 50 for the world canvas, 30 for the camera
    // one and 0 for the overlay, so that the render mode is what must decide.
    Canvas* world3d = uitest::MakeCanvas("World", 50);
    world3d->set_renderMode(engine::RenderMode::WorldSpace);
    // Canvas units become hundredths of a world unit, so the 200 x 100 sign is 2 x 1 units. At 192
    // pixels per unit it covers 384 x 192 pixels, and the press lands in its middle.
    world3d->transform()->set_localScale(engine::Vector3(0.01f, 0.01f, 0.01f));
    Button* sign = MakeButton("sign", world3d->gameObject());
    sign->transform()->set_position(engine::Vector3(1, 0, 0));  // 192 px right of the centre

    driver.PressAt(kCentre + Vector2(192, 0));
    Canvas* bound = uitest::MakeCanvas("Bound", 30);
    bound->set_renderMode(engine::RenderMode::ScreenSpaceCamera);
    bound->worldCamera = camera;
    MakeFullScreenButton("bound", bound->gameObject());
    // The pixel is the same for all three presses. Each new button covers the sign as well, so
    // only the ordering between canvases changes who is clicked.
    driver.PressAt(kCentre + Vector2(192, 0));
    MakeFullScreenButton("overlay", canvas->gameObject());  // sorting order 0, still on top
    driver.PressAt(kCentre + Vector2(192, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"sign:click", "bound:click", "overlay:click"}));
}

TEST_F(EventSystemTest, EventsBubbleUpToTheNearestHandler) {
    Button* button = MakeButton("ok", canvas->gameObject());
    RectTransform* label = uitest::Stretch(uitest::AddRect("label", button->gameObject()));
    label->gameObject()->AddComponent<engine::Text>()->set_text("OK");
    RectTransform* icon = uitest::AddRect("icon", label->gameObject(), {20, 20});
    icon->gameObject()->AddComponent<engine::Image>();
    // The canvas could handle the click too, but it must log nothing for the first press: bubbling
    // stops at the button, the nearer handler.
    AddRecorder(canvas->gameObject());
    driver.PressAt(kCentre);  // lands on the icon, clicks the button two levels up
    driver.PressAt({50, 50});  // lands on nothing: the canvas has no graphic
    EXPECT_EQ(log, (std::vector<std::string>{"ok:click"}));

    // A graphic that does not catch the pointer lets it through to what is below.
    auto* backdrop = uitest::Stretch(uitest::AddRect("backdrop", canvas->gameObject()));
    backdrop->gameObject()->AddComponent<engine::Image>();
    // As first sibling the backdrop lies under the button and fills the rest of the screen. It has
    // no handler itself, so a press at (50, 50) bubbles to the canvas's recorder.
    backdrop->gameObject()->SetAsFirstSibling();
    icon->gameObject()->GetComponent<engine::Image>()->raycastTarget = false;
    driver.PressAt({50, 50});
    // Only the last entry is compared, because the recorder also logs the down and up of this
    // press before its click.
    EXPECT_EQ(log.back(), "Canvas:click");
}

TEST_F(EventSystemTest, DragSequenceStartsPastTheThreshold) {
    RectTransform* pad = uitest::AddRect("pad", canvas->gameObject(), {600, 600});
    pad->gameObject()->AddComponent<engine::Image>();
    Recorder* recorder = AddRecorder(pad->gameObject());

    // Two moves of 4 px add up to 8, so no begin, drag or end is logged and the gesture remains a
    // click.
    driver.Drag(kCentre, kCentre + Vector2(8, 0), 2);  // under the 10 px threshold
    EXPECT_EQ(log, (std::vector<std::string>{"pad:down", "pad:up", "pad:click"}));

    log.clear();
    driver.Drag(kCentre, kCentre + Vector2(100, 0), 4);
    // Four moves of 25 px; the first passes the threshold, so every move drags. The pad also took
    // the press, so the drag does not cancel its click.
    EXPECT_EQ(log, (std::vector<std::string>{"pad:down", "pad:begin", "pad:drag", "pad:drag", "pad:drag", "pad:drag",
                                             "pad:up", "pad:click", "pad:end"}));
    // The delta is the movement since the previous move, 100 / 4 = 25, not the distance from the
    // press.
    EXPECT_EQ(recorder->lastDelta, Vector2(25, 0));
}

TEST_F(EventSystemTest, ADragTakenByAParentCancelsTheChildsPress) {
    RectTransform* list = uitest::AddRect("list", canvas->gameObject(), {600, 600});
    AddRecorder(list->gameObject());
    Button* cell = MakeButton("cell", list->gameObject());
    // Three moves of 20 px, the first already past the threshold. The cell takes the press, which
    // is why the list logs no down or up, and the drag bubbles to the list because the cell does
    // not handle it. Losing the press means the cell logs no click on release.
    driver.Drag(kCentre, kCentre + Vector2(0, 60), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"list:begin", "list:drag", "list:drag", "list:drag", "list:end"}));
    EXPECT_FALSE(cell->isPressed());
}

TEST_F(EventSystemTest, TellsWhetherThePointerIsOverTheUi) {
    MakeButton("ok", canvas->gameObject());
    // A move without a press is enough to update what the pointer is over. The second position
    // lies outside the button, where the canvas has no graphic to hit.
    Feed(InputEvent::Type::PointerMove, kCentre);
    world.StepFrames(1);
    EXPECT_TRUE(engine::EventSystem::current().IsPointerOverGameObject());
    Feed(InputEvent::Type::PointerMove, {10, 10});
    world.StepFrames(1);
    EXPECT_FALSE(engine::EventSystem::current().IsPointerOverGameObject());
}

TEST_F(EventSystemTest, FingersAreTrackedApart) {
    MakeButton("left", canvas->gameObject(), {-300, 0});
    MakeButton("right", canvas->gameObject(), {300, 0});
    Feed(InputEvent::Type::PointerDown, kCentre + Vector2(-300, 0), 0);
    // Both presses arrive in one frame under different ids, so each finger must keep its own
    // pressed target.
    Feed(InputEvent::Type::PointerDown, kCentre + Vector2(300, 0), 1);
    world.StepFrames(1);
    // Released in the reverse order of pressing, so the log shows that each click follows its own
    // finger's release.
    Feed(InputEvent::Type::PointerUp, kCentre + Vector2(300, 0), 1);
    Feed(InputEvent::Type::PointerUp, kCentre + Vector2(-300, 0), 0);
    world.StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"right:click", "left:click"}));
}

}  // namespace
