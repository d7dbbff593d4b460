// The battle scene with 150 monsters of the shipped table doing what monsters do: tracking,
// keeping, standing and fleeing around the hero in hops, turning, and each burning with a
// one-second tick that goes through the damage routine. Prints the engine's CPU per frame and the
// heap allocations per frame (the benchmark program counts every operator new).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "support/HeapCount.h"
#include "Battle/BornPlane.h"
#include "Battle/BuffController.h"
#include "Battle/CharacterControl.h"
#include "Battle/EnemyController.h"
#include "Battle/GameManager.h"
#include "Battle/GroundManager.h"
#include "Data/CfgMonster.h"
#include "Managers/ObjectPoolManager.h"
#include "Scenes/GameScenes.h"
#include "Scenes/SceneNames.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace {

constexpr float kFrame = 1.f / 30.f;
constexpr int kMonsters = 150;
// Ordinary monsters of every movement style (ids 2-26 of the shipped table).
constexpr int kFirstId = 2;
constexpr int kKinds = 25;
// A burn too weak to kill in any run: only its tick is measured.
constexpr int kBurnTicks = 100000;
constexpr float kBurnAtk = 0.001f;
constexpr float kTough = 1e9f;

void BM_BattleUnitsFrame(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "isleforge_units_bench";
    std::filesystem::remove_all(folder);
    engine::Application::set_persistentDataPath(folder);
    {
        engine::Engine engine;
        engine::Random::InitState(31);
        RegisterGameScenes(engine.scenes());
        engine.scenes().BuildNow(SceneNames::battleSeasons);
        GameManager::Instance()->isNoMonster = true;  // no rounds: the fight is on at once
        engine.Frame(kFrame);
        GroundManager* ground = GroundManager::Instance();
        ObjectPoolManager* pool = ObjectPoolManager::Instance();
        for (int i = 0; i < kMonsters; ++i) {
            const int id = kFirstId + i % kKinds;
            const std::string key = std::string(BornPlane::kMonsterPrefix) + CfgMonster::Instance().GetFigure(id);
            auto* monster = pool->GetObj(key, ground->GetRandomEmptyPos(1))->GetComponent<EnemyController>();
            monster->Init(id);
            monster->hp = monster->hpMax = kTough;  // the hero's gun does not kill them either
            monster->buffController->AddBuff(BuffType::Burn, kBurnTicks, kBurnAtk);
        }
        // They fight back: the hero outlasts them.
        GameManager::Instance()->player->hp = GameManager::Instance()->player->hpMax = kTough;
        // A few seconds, so every list reaches its high-water mark.
        for (int i = 0; i < 150; ++i) engine.Frame(kFrame);
        // Summoners add their skeletons.
        if (static_cast<int>(ground->enemyList.size()) < kMonsters) state.SkipWithError("the monsters did not all stay");
        const long long before = bench::HeapAllocations();
        for (auto _ : state) engine.Frame(kFrame);
        state.counters["allocs/frame"] =
            benchmark::Counter(static_cast<double>(bench::HeapAllocations() - before), benchmark::Counter::kAvgIterations);
        int moving = 0;
        for (EnemyController* monster : ground->enemyList) moving += monster->isMoving ? 1 : 0;
        state.counters["hopping"] = moving;
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BattleUnitsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
