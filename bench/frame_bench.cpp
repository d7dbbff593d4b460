// What one engine frame costs with many live objects.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

// Gives each object a small real cost per frame: one read and one write of its transform.
class Drifter : public engine::Behaviour {
public:
    void Update() override {
        engine::Transform* t = transform();
        // The step is 0.1 units a second along x, so a 1/30 s frame adds about 0.0033.
        t->set_localPosition(t->localPosition() + engine::Vector3(0.1f, 0, 0) * engine::Time::deltaTime());
    }
};

void BM_FrameWithUpdatingObjects(benchmark::State& state) {
    engine::Engine engine;
    const int count = static_cast<int>(state.range(0));
    engine.scenes().BuildNow("Bench", [count](engine::Scene&) {
        for (int i = 0; i < count; ++i) engine::GameObject::Create("Drifter")->AddComponent<Drifter>();
    });
    // Runs untimed, so work done only on the first frame stays out of the measurement.
    engine.Frame(1.f / 30.f);
    for (auto _ : state) engine.Frame(1.f / 30.f);
    // Counts one item per object per frame, so the reported rate is object updates per second.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(1000);

}  // namespace
