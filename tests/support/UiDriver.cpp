/*
 * Turns an object's path into pointer input: Find walks the scene by name, ScreenCentreOf maps the
 * rectangle's centre to the screen, and the press and drag methods feed pointer events there and
 * step frames so the engine can react. Looking up an object or its text steps no frame; pressing
 * and dragging do.
 */
#include "support/UiDriver.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace test {

namespace {

void FeedPointer(engine::InputEvent::Type type, engine::Vector2 position) {
    engine::InputEvent event;
    event.type = type;
    event.position = position;
    engine::Input::Feed(event);
}

}  // namespace

UiDriver::UiDriver(engine::Engine& engine, StepFrames step) : engine_(engine), step_(std::move(step)) {}

void UiDriver::Step(int frames) {
    if (step_) {
        step_(frames);
        return;
    }
    for (int i = 0; i < frames; ++i) engine_.Frame(1.f / 30.f);
}

engine::GameObject* UiDriver::Find(std::string_view path) {
    std::size_t slash = path.find('/');
    // "HomeCanvas/HUD/btnShop" splits into the root "HomeCanvas" and the rest "HUD/btnShop";
    // without a slash the whole path is the root's name.
    std::string_view rootName = path.substr(0, slash);
    for (engine::GameObject* root : engine::AllRootObjects()) {
        if (root->name() != rootName) continue;
        if (slash == std::string_view::npos) return root;
        // A miss moves on to the next root, since several roots may share a name.
        if (engine::GameObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::optional<engine::Vector2> UiDriver::ScreenCentreOf(std::string_view path) {
    engine::GameObject* object = Find(path);
    if (!object || !object->activeInHierarchy()) return std::nullopt;
    const auto* rect = object->GetComponent<engine::RectTransform>();
    if (!rect) return std::nullopt;
    // Rectangles are read as the next frame would draw them.
    engine::UiSystem::Current().UpdateLayout();
    std::optional<engine::Affine2D> mapping = engine::CanvasSpace::ScreenMapping(*rect);
    if (!mapping) return std::nullopt;
    return mapping->Apply(rect->rect().center());
}

std::string UiDriver::TextOf(std::string_view path) {
    engine::GameObject* object = Find(path);
    if (!object) return {};
    const auto* text = object->GetComponentInChildren<engine::Text>(true);
    return text ? text->text() : std::string();
}

bool UiDriver::Press(std::string_view path) {
    std::optional<engine::Vector2> centre = ScreenCentreOf(path);
    if (!centre) return false;
    // The hit is taken before the press, because the press may close, move or cover the object.
    // The press is sent even when something else was hit.
    std::optional<engine::CanvasHit> hit = engine::EventSystem::current().Raycast(*centre);
    engine::GameObject* target = Find(path);
    // A hit on a child counts, such as a label inside a button.
    bool reached = hit && hit->object && (hit->object == target || hit->object->IsChildOf(target));
    PressAt(*centre);
    return reached;
}

void UiDriver::PressAt(engine::Vector2 screen) {
    FeedPointer(engine::InputEvent::Type::PointerDown, screen);
    // Down and up are both fed before the single frame runs.
    FeedPointer(engine::InputEvent::Type::PointerUp, screen);
    Step(1);
}

void UiDriver::Drag(engine::Vector2 from, engine::Vector2 to, int steps) {
    FeedPointer(engine::InputEvent::Type::PointerDown, from);
    Step(1);
    for (int i = 1; i <= steps; ++i) {
        // With 5 steps the moves land at 0.2, 0.4, 0.6, 0.8 and 1.0 of the way, and the drag takes
        // 7 frames in all. With 0 steps the loop is skipped, so nothing is divided by zero.
        FeedPointer(engine::InputEvent::Type::PointerMove,
                    engine::Vector2::LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        Step(1);
    }
    FeedPointer(engine::InputEvent::Type::PointerUp, to);
    Step(1);
}

bool UiDriver::DragBy(std::string_view path, engine::Vector2 delta, int steps) {
    std::optional<engine::Vector2> centre = ScreenCentreOf(path);
    if (!centre) return false;
    Drag(*centre, *centre + delta, steps);
    return true;
}

}  // namespace test
