/*
 * Builds the demo scene in code: a world of shapes under one camera, some effects, a bar floating
 * in the world and a screen with a button. RegisterDemoScene only hands BuildDemo to the scene
 * manager, and the objects come into being when that scene is built. The Make helpers create an
 * object or component, configure it and return it, so the Build functions can go on adding to it.
 * Later changes come from the small behaviours at the top; those that act on another component are
 * given it right after being added.
 */
#include "DemoScene.h"

#include <cmath>
#include <iostream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shape.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace {

// Circles its parent so the scene changes every frame.
class Orbiter : public engine::Behaviour {
public:
    float speed = 45.f;
    // Turns its own transform only, so what visibly circles is a child placed off the axis. The
    // frame time keeps the pace independent of the frame rate: at 40 degrees a second a frame of
    // 1/30 s turns it by about 1.33 degrees, a full circle in 9 seconds.
    void Update() override { transform()->Rotate(engine::Vector3(0, speed * engine::Time::deltaTime(), 0)); }
};

// Drains and refills a bar so the world-space canvas visibly changes.
class BarPulse : public engine::Behaviour {
public:
    engine::Ref<engine::Image> fill;
    void Update() override {
        // The cosine moves the fill between 0.55 - 0.4 = 0.15 and 0.55 + 0.4 = 0.95, so the bar
        // never looks quite empty or full. One swing takes 2 pi / 1.5, about 4.2 seconds.
        if (fill) fill->set_fillAmount(0.55f + 0.4f * std::cos(engine::Time::time() * 1.5f));
    }
};

// A hit flash as a battle shows one: the material goes bright for a quarter of a second, half a
// second into every second.
class Flasher : public engine::Behaviour {
public:
    // Has to stay under the one-second repeat in Start, or a flash would begin before the last one
    // had settled.
    static constexpr float kFlashSeconds = 0.25f;
    engine::Ref<engine::MeshRenderer> body;

    // Remembers the resting colour before the first flash can change it. Flashes come at 0.5, 1.5
    // and 2.5 seconds and so on, settling at 0.75, 1.75 and 2.75. Without a body the timers still
    // run and SetColour does nothing.
    void Start() override {
        if (body) materialColor_ = body->material()->color();
        InvokeRepeating("Flash", &Flasher::Flash, 0.5f, 1.f);
    }
    void Flash() {
        SetColour(engine::Color(5, 5, 5, materialColor_.a));
        Invoke("Settle", &Flasher::Settle, kFlashSeconds);
    }
    void Settle() { SetColour(materialColor_); }

private:
    void SetColour(const engine::Color& colour) {
        if (body) body->material()->set_color(colour);
    }

    engine::Color materialColor_ = engine::Color::white();
};

// Says so and counts each click of the demo's button on its label.
class ClickCounter : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;
    int clicks = 0;
    void Clicked() {
        ++clicks;
        std::cout << "[demo] button clicked" << std::endl;
        if (label) label->set_text("Clicked " + std::to_string(clicks) + (clicks == 1 ? " time" : " times"));
    }
};

// The position is local: with no parent it is a place in the world, with one it is an offset that
// moves and turns with the parent, as the slime's does on the pivot.
engine::GameObject* MakeShape(const std::string& name, engine::ShapeKind kind, const engine::Vector3& position,
                              const engine::Vector3& size, const engine::Color& color,
                              engine::GameObject* parent = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->set_localPosition(position);
    auto* shape = object->AddComponent<engine::Shape>();
    shape->kind = kind;
    shape->size = size;
    shape->color = color;
    return object;
}

void BuildWorld() {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->set_tag("MainCamera");
    // The position comes before LookAt, which aims from where the camera stands at that moment.
    // From 14 up and 9 back it looks down at the origin, about 57 degrees below the horizontal.
    cameraObject->transform()->set_position(engine::Vector3(0, 14, -9));
    cameraObject->transform()->LookAt(engine::Vector3(0, 0, 0));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 50;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color::FromRGBA32(0x2E, 0x5E, 0x8C);  // the sea around the patch

    using engine::ShapeKind;
    using engine::Vector3;
    // Shapes are drawn far to near by their centres: the ground is a deep block, so its centre
    // lies behind everything standing on it.
    MakeShape("Ground", ShapeKind::Box, Vector3(0, -10.f, 0), Vector3(9, 20.f, 14),
              engine::Color::FromRGBA32(0x5A, 0x9E, 0x4B));
    // Each centre sits at half the shape's height, so the shape stands on the ground, whose top is
    // at -10 + 20 / 2 = 0: the crate is 1.5 high and centred at 0.75, the tower 3 high and centred
    // at 1.5.
    MakeShape("Crate", ShapeKind::Box, Vector3(0, 0.75f, 0), Vector3(1.5f, 1.5f, 1.5f),
              engine::Color::FromRGBA32(0xD9, 0x48, 0x3B));
    MakeShape("Silo", ShapeKind::Cylinder, Vector3(-2.5f, 1.f, 2.5f), Vector3(1.4f, 2.f, 1.4f),
              engine::Color::FromRGBA32(0xE8, 0xC5, 0x47));
    MakeShape("Tower", ShapeKind::Cylinder, Vector3(2.5f, 1.5f, 3.f), Vector3(1.f, 3.f, 1.f),
              engine::Color::FromRGBA32(0x8E, 0x6B, 0xC9));
    MakeShape("Shed", ShapeKind::Box, Vector3(2.6f, 0.5f, -3.f), Vector3(2.f, 1.f, 1.2f),
              engine::Color::FromRGBA32(0xB0, 0x7A, 0x45));

    // Has nothing to draw itself. The slime hangs 3.2 units off its axis, so turning the pivot
    // sweeps the slime round the crate.
    engine::GameObject* pivot = engine::GameObject::Create("Pivot");
    pivot->AddComponent<Orbiter>()->speed = 40.f;
    engine::GameObject* slime = MakeShape("Slime", ShapeKind::Sphere, Vector3(3.2f, 0.4f, 0),
                                          Vector3(0.8f, 0.8f, 0.8f), engine::Color::FromRGBA32(0x5C, 0xD6, 0xC8), pivot);
    auto* trail = slime->AddComponent<engine::TrailRenderer>();
    trail->time = 0.8f;
    trail->startWidth = 0.5f;
    trail->endWidth = 0.05f;
    trail->startColor = engine::Color::FromRGBA32(0xFF, 0xF0, 0x60);
    trail->endColor = engine::Color::FromRGBA32(0xFF, 0xF0, 0x60, 0x40);
}

// A training dummy in its range ring that flashes as if hit, and a burst of sparks beside it.
void BuildEffects() {
    using engine::Vector3;
    const engine::Color dummyColour = engine::Color::FromRGBA32(0xC8, 0x78, 0x78);
    engine::GameObject* dummy = MakeShape("Dummy", engine::ShapeKind::Sphere, Vector3(-2.4f, 0.6f, -2.6f),
                                          Vector3(1.2f, 1.2f, 1.2f), dummyColour);
    // Flasher works on a material, so the dummy gets a renderer with one besides its shape. Both
    // start in the same colour, which Flasher reads back in Start.
    auto* body = dummy->AddComponent<engine::MeshRenderer>();
    body->set_sharedMaterial(engine::Material::Create("DummyBody"));
    body->sharedMaterial()->set_color(dummyColour);
    dummy->AddComponent<Flasher>()->body = body;

    engine::GameObject* ring = engine::GameObject::Create("RangeRing");
    ring->transform()->set_position(Vector3(-2.4f, 0.02f, -2.6f));
    ring->transform()->set_eulerAngles(Vector3(90, 0, 0));  // the sprite's plane onto the ground
    auto* sprite = ring->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = "range_circle";
    sprite->form = engine::SpriteForm::Ring;
    sprite->size = engine::Vector2(3.2f, 3.2f);
    sprite->ringWidth = 0.12f;
    sprite->color = engine::Color::FromRGBA32(0xFF, 0x40, 0x40);

    // The scope lasts to the end of the function, so all the settings below fall inside it, while
    // the dummy and the ring were created before it began.
    engine::Lifecycle::CreationScope scope;  // configured before it plays, as a template is
    engine::GameObject* sparks = engine::GameObject::Create("Sparks");
    sparks->transform()->set_position(Vector3(-2.3f, 1.2f, 0.2f));
    auto* burst = sparks->AddComponent<engine::ParticleSystem>();
    burst->main.duration = 1;
    burst->main.startLifetime = 0.8f;
    burst->main.startSpeed = 1.6f;
    burst->main.startSize = 0.3f;
    burst->main.startColor = engine::Color::FromRGBA32(0xFF, 0xE6, 0x4C);
    // With no steady rate, the particles come from the burst alone: 24 at time 0. They live for
    // 0.8 s of the one-second duration and, at 1.6 units a second, get about 1.28 units away.
    burst->emission.rateOverTime = 0;
    burst->emission.bursts.push_back(engine::ParticleSystem::Burst{0, 24});
    burst->shape.enabled = true;
    burst->shape.radius = 0.1f;
    burst->colorOverLifetime.enabled = true;
    burst->colorOverLifetime.color =
        engine::ParticleSystem::MinMaxGradient(engine::Color::white(), engine::Color(1, 0.3f, 0.2f, 1));
    burst->sizeOverLifetime.enabled = true;
    burst->sizeOverLifetime.size = engine::ParticleSystem::MinMaxCurve(1, 0.4f);
}

// Anchors and pivot share one point, so the size is the rect's real size whatever the parent's,
// and the position is the offset from that point of the parent to the same point of the rect. With
// {0.5, 1} and {0, -50} the title is centred, its top edge 50 below the top of the canvas.
engine::RectTransform* MakeRect(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                                engine::Vector2 position, engine::Vector2 size) {
    auto* rect = engine::GameObject::Create(name, parent)->AddComponent<engine::RectTransform>();
    rect->set_anchorMin(anchor);
    rect->set_anchorMax(anchor);
    rect->set_pivot(anchor);
    rect->set_sizeDelta(size);
    rect->set_anchoredPosition(position);
    return rect;
}

engine::Text* MakeText(engine::RectTransform* rect, const std::string& text, int fontSize, engine::Color color) {
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->set_text(text);
    label->set_fontSize(fontSize);
    label->set_fontStyle(engine::FontStyle::Bold);
    label->set_alignment(engine::TextAnchor::MiddleCenter);
    label->color = color;
    // Text lets the pointer through, so the label lying over the button does not take the clicks
    // meant for it.
    label->raycastTarget = false;
    return label;
}

engine::Image* MakeImage(engine::RectTransform* rect, engine::Color color) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

// A health bar floating over the crate: a world-space canvas whose child faces the camera.
void BuildWorldBar() {
    engine::GameObject* canvasObject = engine::GameObject::Create("WorldCanvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvasObject->AddComponent<engine::Canvas>()->set_renderMode(engine::RenderMode::WorldSpace);

    engine::RectTransform* bar = MakeRect("CrateBar", canvasObject, {0.5f, 0.5f}, {}, {200, 26});
    // Scaled by 0.01, the 200 by 26 rect is 2 by 0.26 world units. The height of 3.4 is fixed to
    // suit the crate at the origin, whose top is at 1.5: move the crate and this has to follow.
    bar->transform()->set_localPosition(engine::Vector3(0, 3.4f, 0));
    bar->transform()->set_localScale(engine::Vector3(0.01f, 0.01f, 0.01f));
    MakeImage(bar, engine::Color::FromRGBA32(0x1E, 0x1E, 0x24))->raycastTarget = false;
    // 4 units smaller on each side than the bar, which leaves the dark backing visible as a frame.
    engine::RectTransform* fillRect = MakeRect("Fill", bar->gameObject(), {0.5f, 0.5f}, {}, {192, 18});
    engine::Image* fill = MakeImage(fillRect, engine::Color::FromRGBA32(0x4C, 0xD9, 0x64));
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->raycastTarget = false;
    bar->gameObject()->AddComponent<BarPulse>()->fill = fill;
}

// The screen over the world, laid out for the 1080 x 1920 reference: a title at the top and a
// button at the bottom (in the 540 x 960 window: 280 x 80 pixels, its middle at 270, 860 from
// the top-left).
void BuildScreen() {
    engine::GameObject* canvasObject = engine::GameObject::Create("DemoCanvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::CanvasScaler>();

    engine::RectTransform* title = MakeRect("Title", canvasObject, {0.5f, 1}, {0, -50}, {1000, 150});
    auto* shadow = MakeText(title, "isleforge", 110, engine::Color::white())->gameObject()->AddComponent<engine::Shadow>();
    shadow->effectDistance = engine::Vector2(4, -4);
    MakeText(MakeRect("Subtitle", canvasObject, {0.5f, 1}, {0, -200}, {1000, 70}), "the desktop front end", 44,
             engine::Color(1, 1, 1, 0.85f));

    engine::RectTransform* buttonRect = MakeRect("Button", canvasObject, {0.5f, 0}, {0, 120}, {560, 160});
    MakeImage(buttonRect, engine::Color::FromRGBA32(0x3C, 0x78, 0xD8));
    auto* button = buttonRect->gameObject()->AddComponent<engine::Button>();
    engine::RectTransform* labelRect = MakeRect("Label", buttonRect->gameObject(), {0.5f, 0.5f}, {}, {540, 150});
    auto* counter = buttonRect->gameObject()->AddComponent<ClickCounter>();
    counter->label = MakeText(labelRect, "Press me", 60, engine::Color::white());
    // The listener holds a plain pointer; the counter sits on the same object as the button that
    // calls it.
    button->onClick.AddListener([counter] { counter->Clicked(); });
}

void BuildDemo(engine::Scene&) {
    BuildWorld();
    BuildEffects();
    BuildWorldBar();
    BuildScreen();
}

}  // namespace

void RegisterDemoScene(engine::SceneManager& scenes) { scenes.Register(kDemoSceneName, BuildDemo); }
