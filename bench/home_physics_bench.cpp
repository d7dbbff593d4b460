// The physics step of the home island as a new game finds it: a few dozen colliders on the
// stations, the avatar and the slimes moving among them, most of the rest standing still.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "Scenes/GameScenes.h"
#include "Scenes/SceneNames.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

// One step after each frame's Update has moved what walks; the frame itself is not timed.
void BM_HomeIslandPhysicsStep(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "isleforge_home_physics_bench";
    std::filesystem::remove_all(folder);
    engine::Application::set_persistentDataPath(folder);
    engine::Random::InitState(21);  // the same slimes' walks on every run
    {
        engine::Engine engine;
        RegisterGameScenes(engine.scenes());
        engine.scenes().BuildNow(std::string(SceneNames::home));
        for (int i = 0; i < 60; ++i) engine.Frame(1.f / 30.f);
        auto& world = engine.Service<engine::PhysicsWorld>();
        for (auto _ : state) {
            state.PauseTiming();
            engine.Frame(1.f / 30.f);
            state.ResumeTiming();
            world.Step();
        }
        state.counters["contacts"] = static_cast<double>(world.contactCount());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_HomeIslandPhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
