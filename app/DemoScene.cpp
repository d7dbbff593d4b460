#include "DemoScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

int ticks = 0;

// Circles the origin so the scene changes every frame.
class Orbiter : public engine::Behaviour {
public:
    float speed = 45.f;
    void Update() override { transform()->Rotate(engine::Vector3(0, speed * engine::Time::deltaTime(), 0)); }
};

// Counts whole seconds on a repeating timer.
class Ticker : public engine::Behaviour {
public:
    void OnEnable() override { InvokeRepeating("Tick", &Ticker::Tick, 0.f, 1.f); }
    void OnDisable() override { CancelInvoke("Tick"); }
    void Tick() { ++ticks; }
};

void BuildDemo(engine::Scene&) {
    ticks = 0;
    engine::GameObject::Create("Clock")->AddComponent<Ticker>();
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* pivot = engine::GameObject::Create("Pivot" + std::to_string(i));
        pivot->AddComponent<Orbiter>()->speed = 20.f + 10.f * static_cast<float>(i);
        engine::GameObject* body = engine::GameObject::Create("Body", pivot);
        body->transform()->set_localPosition(engine::Vector3(2.f + static_cast<float>(i), 0, 0));
    }
}

}  // namespace

void RegisterDemoScene(engine::SceneManager& scenes) { scenes.Register(kDemoSceneName, BuildDemo); }

std::string DemoStatus() {
    std::size_t objects = 0;
    for (engine::GameObject* root : engine::AllRootObjects())
        root->ForEachInTree([&](engine::GameObject&) { ++objects; });
    return "objects=" + std::to_string(objects) + " ticks=" + std::to_string(ticks);
}
