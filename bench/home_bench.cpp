// A frame of the home island as the player finds it: the avatar walking, 26 slimes wandering and
// fleeing, the machines working their stacks, every station's widgets on the world canvas.
// It counts the heap allocations of a steady frame: this file replaces the global operator new of
// the benchmark program (one increment beside malloc, which the other benchmarks do not notice).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <new>

#include "Home/DollPlayerController.h"
#include "Home/IslandRoster.h"
#include "Home/RefineMachine.h"
#include "Managers/HomeManager.h"
#include "Scenes/GameScenes.h"
#include "Scenes/SceneNames.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace {
long long allocations = 0;
}  // namespace

// GCC sees malloc behind new and free behind delete once they are inlined and takes them for a
// mismatch; they are the pair that replaces the library's.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, std::align_val_t align) {
    ++allocations;
    std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

void BM_HomeIslandFrame(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "isleforge_home_bench";
    std::filesystem::remove_all(folder);
    engine::Application::set_persistentDataPath(folder);
    {
        engine::Engine engine;
        RegisterGameScenes(engine.scenes());
        engine.scenes().BuildNow(std::string(SceneNames::home));
        for (int i = 0; i < 60; ++i) engine.Frame(1.f / 30.f);
        // Machines at work with full input stacks, the avatar among the slimes.
        for (const auto& machine : IslandRoster::Current().refineMachines) {
            if (auto* refiner = dynamic_cast<RefineMachine*>(machine.get()); refiner && refiner->stage > 0)
                refiner->GenerateRaw(RefineMachine::kStackMax);
        }
        DollPlayerController* avatar = HomeManager::Instance()->player.get();
        avatar->transform()->set_position(engine::Vector3(-16, 0, 12));
        // A few seconds more, so lists and caches reach their high-water marks.
        for (int i = 0; i < 90; ++i) engine.Frame(1.f / 30.f);
        const long long before = allocations;
        for (auto _ : state) engine.Frame(1.f / 30.f);
        state.counters["allocs/frame"] =
            benchmark::Counter(static_cast<double>(allocations - before), benchmark::Counter::kAvgIterations);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_HomeIslandFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
