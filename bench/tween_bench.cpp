// What one engine frame costs with many running tweens (one looping move per object).
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"

namespace {

void BM_FrameWithRunningTweens(benchmark::State& state) {
    engine::Engine engine;
    const int count = static_cast<int>(state.range(0));
    // Each object heads for its own x in a one-second move. The loop count of -1 never runs out,
    // so all tweens are still active however many iterations are timed.
    engine.scenes().BuildNow("Bench", [count](engine::Scene&) {
        for (int i = 0; i < count; ++i) {
            engine::Transform* t = engine::GameObject::Create("Mover")->transform();
            engine::DOMove(t, engine::Vector3(static_cast<float>(i), 1.f, 2.f), 1.f)
                .SetLoops(-1, engine::LoopType::Yoyo);
        }
    });
    // One untimed frame takes the first-frame work out of the measurement.
    engine.Frame(1.f / 30.f);
    for (auto _ : state) engine.Frame(1.f / 30.f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithRunningTweens)->Arg(1000);

}  // namespace
