// A whole save and a whole load of a late-game island, every record filled.
#include <benchmark/benchmark.h>

#include "Managers/ClothManager.h"
#include "Managers/EmpireManager.h"
#include "Managers/EngineManager.h"
#include "Managers/FabManager.h"
#include "Managers/HomeManager.h"
#include "Managers/OrderManager.h"
#include "Managers/PartnerManager.h"
#include "Managers/SaveManager.h"
#include "Managers/TaskManager.h"
#include "Managers/WeaponManager.h"
#include "Scenes/HomeIsland.h"
#include "engine/core/GameObject.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <filesystem>
#include <string>

namespace {

// A running home island in a data folder of its own.
class Island {
public:
    // The engine member is already constructed when this body runs. A folder left by an earlier
    // run is deleted first, so the island starts with no save to read.
    Island() : folder_(std::filesystem::temp_directory_path() / "isleforge_save_bench") {
        std::filesystem::remove_all(folder_);
        // Set before the scene is built, so whatever its objects load or store goes to this
        // folder.
        engine::Application::set_persistentDataPath(folder_);
        engine_.scenes().BuildNow("Bench", [](engine::Scene& scene) {
            // SetChanged later goes through FabManager::Instance(), so the scene is given one
            // here, ahead of the island.
            engine::GameObject::Create("FabManager")->AddComponent<FabManager>();
            BuildHomeIsland(scene);
        });
        engine_.Frame(1.f / 30.f);
    }
    ~Island() { std::filesystem::remove_all(folder_); }

private:
    std::filesystem::path folder_;
    engine::Engine engine_;
};

// Needs a running Island, since it writes straight through the managers' instances. Most lists are
// appended to, so a second call on the same island would double them.
void FillLateGame() {
    SaveManager::Instance()->guide = GuideMeta{false, 10};
    HomeManager* home = HomeManager::Instance();
    home->pence = engine::BigDecimal::Parse("98765432109876543210987654321098765");
    home->copper = engine::BigDecimal::Parse("1234567890123456789");
    home->level = 40;
    home->circulate = 7;
    // The first value runs through 1 to 30 four times. For example, i = 37 gives {8, 2, 20, 1,
    // false}; just the first six entries end in true.
    for (int i = 0; i < 120; ++i) ClothManager::Instance()->cloths.push_back(ClothMeta{i % 30 + 1, i % 5, 20, i % 6, i < 6});
    for (int i = 0; i < 120; ++i) EngineManager::Instance()->engines.push_back(EngineMeta{i % 30 + 1, i % 5, 20, i % 6, i < 6});
    for (int i = 0; i < 40; ++i) WeaponManager::Instance()->weapons.push_back(WeaponMeta{i + 1, 30, 12});
    // Raises the partners the managers already hold instead of adding new ones, so their number
    // stays as the scene left it.
    for (PartnerMeta& partner : PartnerManager::Instance()->partners) partner.level = 10;
    for (int i = 0; i < 22; ++i) EmpireManager::Instance()->tasks.push_back(DailyMeta{i + 1, 10, 4, 3, 1});
    for (int i = 0; i < 99; ++i) OrderManager::Instance()->rankeDatas.push_back(RankMeta{"bot" + std::to_string(i), i * 37, i});
    TaskManager::Instance()->tasks = {TaskMeta{40, "1000000", "500"}, TaskMeta{41, "5", "2"}, TaskMeta{42, "1", "0"}};
}

// Raised again before each timed save, so each iteration starts from the same four flags whatever
// the save before did to them.
void SetChanged() {
    FabManager* fab = FabManager::Instance();
    fab->isClothChanged = fab->isEngineChanged = fab->isPartnerChanged = fab->isWeaponChanged = true;
}

void BM_SaveDataLateGame(benchmark::State& state) {
    Island island;
    FillLateGame();
    for (auto _ : state) {
        SetChanged();
        benchmark::DoNotOptimize(SaveManager::Instance()->SaveData());
    }
}
BENCHMARK(BM_SaveDataLateGame)->Unit(benchmark::kMillisecond);

void BM_LoadLateGame(benchmark::State& state) {
    Island island;
    FillLateGame();
    SetChanged();
    // One save up front gives the timed loop a filled record set to read back.
    SaveManager::Instance()->SaveData();
    SaveManager* save = SaveManager::Instance();
    for (auto _ : state) {
        // A fresh load: the collections a kept manager holds are not read again.
        ClothManager::Instance()->cloths.clear();
        EngineManager::Instance()->engines.clear();
        WeaponManager::Instance()->weapons.clear();
        TaskManager::Instance()->tasks.clear();
        // Switching the component off and on is what triggers the load. The clearing above is
        // timed along with it.
        save->set_enabled(false);
        save->set_enabled(true);
    }
}
BENCHMARK(BM_LoadLateGame)->Unit(benchmark::kMillisecond);

}  // namespace
