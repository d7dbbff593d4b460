// What churn costs the engine core: recycling a pooled object among many live components, and a
// crowd of timers falling due in one frame. Both should stay flat as the scene grows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"

namespace {

constexpr float kFrame = 1.f / 30.f;

class Ticking : public engine::Behaviour {
public:
    void Update() override { ++ticks; }
    int ticks = 0;
};

class Trailing : public engine::Behaviour {
public:
    void LateUpdate() override { ++ticks; }
    int ticks = 0;
};

class Stepping : public engine::Behaviour {
public:
    void FixedUpdate() override { ++ticks; }
    int ticks = 0;
};

// A pooled shot: a few components in each per-frame list, recycled (deactivated and taken back)
// while `range(0)` other components are enabled.
void BM_RecyclePooledObject(benchmark::State& state) {
    engine::Engine engine;
    const int others = static_cast<int>(state.range(0));
    engine::GameObject* shot = nullptr;
    engine.scenes().BuildNow("Bench", [&](engine::Scene&) {
        for (int i = 0; i < others; ++i) engine::GameObject::Create("Unit")->AddComponent<Ticking>();
        shot = engine::GameObject::Create("Shot");
        shot->AddComponent<Ticking>();
        shot->AddComponent<Trailing>();
        shot->AddComponent<Stepping>();
    });
    engine.Frame(kFrame);
    for (auto _ : state) {
        shot->SetActive(false);
        shot->SetActive(true);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecyclePooledObject)->Arg(1000)->Arg(10000);

// 150 units with 8 one-second buffs each, all armed in one frame: the cost of the frame in which
// all 1,200 fall due.
void BM_TimersFallingDueTogether(benchmark::State& state) {
    engine::Engine engine;
    constexpr int kUnits = 150;
    constexpr int kBuffsPerUnit = 8;
    std::vector<engine::Behaviour*> units;
    engine.scenes().BuildNow("Bench", [&](engine::Scene&) {
        for (int i = 0; i < kUnits; ++i) units.push_back(engine::GameObject::Create("Unit")->AddComponent<Ticking>());
    });
    std::vector<std::string> names;
    for (int b = 0; b < kBuffsPerUnit; ++b) names.push_back("Buff" + std::to_string(b));
    engine.Frame(kFrame);
    int fired = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (engine::Behaviour* unit : units)
            for (const std::string& name : names) unit->Invoke(name, [&fired] { ++fired; }, 1.f);
        const double due = engine.time().time + 1.0;
        while (engine.time().time + kFrame < due) engine.Frame(kFrame);
        fired = 0;
        state.ResumeTiming();
        engine.Frame(kFrame);
        if (fired != kUnits * kBuffsPerUnit) state.SkipWithError("the buffs did not all fall due in one frame");
    }
    state.SetItemsProcessed(state.iterations() * kUnits * kBuffsPerUnit);
}
BENCHMARK(BM_TimersFallingDueTogether)->Unit(benchmark::kMicrosecond);

class Monster : public engine::Behaviour {};

// A battle-sized scene (150 monsters among 3,000 other objects with two components each): what
// finding every monster costs.
void BM_FindObjectsOfType(benchmark::State& state) {
    engine::Engine engine;
    engine.scenes().BuildNow("Bench", [&](engine::Scene&) {
        engine::GameObject* arena = engine::GameObject::Create("Arena");
        for (int i = 0; i < 3000; ++i) {
            engine::GameObject* o = engine::GameObject::Create("Prop", arena);
            o->AddComponent<Trailing>();
            if (i % 20 == 0) engine::GameObject::Create("Monster", o)->AddComponent<Monster>();
        }
    });
    engine.Frame(kFrame);
    for (auto _ : state) benchmark::DoNotOptimize(engine::FindObjectsOfType<Monster>());
}
BENCHMARK(BM_FindObjectsOfType)->Unit(benchmark::kMicrosecond);

}  // namespace
