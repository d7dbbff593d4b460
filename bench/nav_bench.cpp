// What navigation costs on an island: a frame of many agents crossing it among obstacles, baking
// the island's mesh (a new island's terrain) and loading the same island again (its bake kept).
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshMarks.h"
#include "engine/nav/NavMeshObstacle.h"

namespace {

using engine::Vector3;

constexpr float kFrame = 1.f / 30.f;
constexpr float kIsland = 60.f;

// Walks back and forth between two points for ever.
class Commuter : public engine::Behaviour {
public:
    Vector3 from;
    Vector3 to;

    void Update() override {
        auto* agent = GetComponent<engine::NavMeshAgent>();
        if (agent->hasPath() && agent->remainingDistance() > 0.1f) return;
        std::swap(from, to);
        agent->SetDestination(to);
    }
};

// A 60 x 60 island with 20 gates carving a 5 x 4 grid of holes.
void BuildIsland(int agents) {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->AddComponent<engine::NavMeshWalkable>()->size = Vector3(kIsland, 0, kIsland);
    for (int i = 0; i < 20; ++i) {
        engine::GameObject* gate = engine::GameObject::Create("Gate");
        gate->transform()->set_position(Vector3(-20.f + 10.f * (i % 5), 1, -15.f + 10.f * (i / 5)));
        gate->transform()->set_eulerAngles(Vector3(0, 30.f * i, 0));
        auto* obstacle = gate->AddComponent<engine::NavMeshObstacle>();
        obstacle->shape = engine::NavMeshObstacleShape::Box;
        obstacle->size = Vector3(4, 2, 1);
        obstacle->set_carving(true);
    }
    const float edge = kIsland * 0.5f - 2.f;
    for (int i = 0; i < agents; ++i) {
        const float z = -edge + 2.f * edge * i / (agents - 1);
        engine::GameObject* walker = engine::GameObject::Create("Walker");
        walker->transform()->set_position(Vector3(-edge, 0, z));
        walker->AddComponent<engine::NavMeshAgent>()->speed = 3.f + 0.02f * i;
        auto* commuter = walker->AddComponent<Commuter>();
        commuter->from = Vector3(edge, 0, -z);  // crossing the island's middle
        commuter->to = Vector3(-edge, 0, z);
    }
}

void BM_NavAgentsCrossingIsland(benchmark::State& state) {
    engine::Engine engine;
    const int agents = static_cast<int>(state.range(0));
    engine.scenes().BuildNow("Island", [agents](engine::Scene&) { BuildIsland(agents); });
    // Past the start, with the crowd spread out on its way.
    for (int i = 0; i < 150; ++i) engine.Frame(kFrame);
    for (auto _ : state) engine.Frame(kFrame);
    state.SetItemsProcessed(state.iterations() * agents);
}
BENCHMARK(BM_NavAgentsCrossingIsland)->Arg(50)->Unit(benchmark::kMicrosecond);

// A ground piece that moves a hair each time makes every bake a new layout.
void BM_NavBakeIsland(benchmark::State& state) {
    engine::Engine engine;
    engine.scenes().BuildNow("Island", [](engine::Scene&) { BuildIsland(0); });
    engine::GameObject* pier = engine::GameObject::Create("Pier");
    pier->AddComponent<engine::NavMeshWalkable>()->size = Vector3(2, 0, 6);
    float shift = 0;
    for (auto _ : state) {
        shift += 1e-3f;
        pier->transform()->set_position(Vector3(kIsland * 0.5f + 2.f + shift, 0, 0));
        engine::NavMesh::Build();
    }
}
BENCHMARK(BM_NavBakeIsland)->Unit(benchmark::kMillisecond);

void BM_NavReloadIsland(benchmark::State& state) {
    engine::Engine engine;
    engine.scenes().BuildNow("Island", [](engine::Scene&) { BuildIsland(0); });
    engine::NavMesh::Build();
    for (auto _ : state) engine::NavMesh::Build();
}
BENCHMARK(BM_NavReloadIsland)->Unit(benchmark::kMillisecond);

}  // namespace
