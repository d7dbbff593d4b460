#include "Managers/BuildManager.h"

#include "Home/BattleField.h"
#include "Home/GainsHolders.h"
#include "Home/GemMerchant.h"
#include "Home/IslandRoster.h"
#include "Home/SeasonLook.h"
#include "Home/SmithHouse.h"
#include "Home/Terrain.h"
#include "Managers/HomeManager.h"
#include "Managers/ObjectPoolManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/SaveManager.h"
#include "Managers/Storage.h"
#include "Tools/Number.h"
#include "UI/TxtPence.h"
#include "engine/ui/Canvas.h"

namespace {

constexpr int kMerchantStarLevel = 2;
constexpr int kIdleTexts = 10;
const engine::Vector3 kBelowIsland(0, -100, 0);

template <class T>
T* Below(engine::GameObject* root) {
    return root->GetComponentInChildren<T>(true);
}

}  // namespace

void BuildManager::Awake() {
    Singleton::Awake();
    for (engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>(true)) {
        if (canvas->renderMode() == engine::RenderMode::WorldSpace) {
            worldCanvas = canvas;
            break;
        }
    }
    PrepareTexts();
    InitBuild();
    FindStations();
}

void BuildManager::PrepareTexts() {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    if (!pool || !txtPence) return;
    std::vector<engine::GameObject*> copies;
    for (int i = 0; i < kIdleTexts; ++i) copies.push_back(pool->GetObj(*txtPence, transform()));
    for (engine::GameObject* copy : copies) pool->RecycleObj(copy);
    ShowTxt(100, kBelowIsland);
}

void BuildManager::ShowTxt(const engine::BigDecimal& earn, engine::Vector3 pos) {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    if (!pool || !txtPence) return;
    engine::Transform* parent = worldCanvas ? worldCanvas->transform() : transform();
    engine::GameObject* text = pool->GetObj(*txtPence, parent);
    if (auto* income = text ? text->GetComponent<TxtPence>() : nullptr) income->Init(Number::Numdispose(earn), pos);
}

void BuildManager::CheckMachineEmpty() {
    if (SaveManager::IsGuideRunning()) return;
    isMachineEmpty = false;
    for (const engine::Ref<GainsRefiner>& machine : IslandRoster::Current().refineMachines) {
        if (machine && machine->stage > 0 && !machine->IsWorking() && machine->RawCount() == 0 &&
            !machine->GetPrevRefiner()) {
            isMachineEmpty = true;
            return;
        }
    }
}

void BuildManager::InitBuild() {
    const int counter = SaveKeys::circulate.Load(store ? *store : GameSaveStore());
    for (Terrain* piece : gameObject()->GetComponentsInChildren<Terrain>(true)) {
        piece->gameObject()->SetActive(piece->ShownOn(counter));
    }
    season = season != 0 ? season - 1 : counter % kSeasons;
    for (int i = 0; i < static_cast<int>(seaonLands.size()); ++i) {
        if (i != season && seaonLands[i]) seaonLands[i]->SetActive(false);
    }
    if (season < static_cast<int>(seaonLands.size()) && seaonLands[season]) seaonLands[season]->SetActive(true);
    for (SeasonLook* look : gameObject()->GetComponentsInChildren<SeasonLook>(true)) look->Show(season);
}

void BuildManager::FindStations() {
    engine::GameObject* root = gameObject();
    customPoint = transform()->Find("CustomPoint");
    enterGate = transform()->Find("EnterGate");
    IslandRoster::Current().monsterBoat = transform()->Find("MonsterBoat");
    smithHouse = Below<SmithHouse>(root);
    gemMerchant = Below<GemMerchant>(root);
    battleField = Below<BattleField>(root);
}

void BuildManager::Start() {
    if (!gemMerchant) return;
    const HomeManager* home = HomeManager::Instance();
    const bool shown = home && home->level > kMerchantStarLevel;
    gemMerchant->gameObject()->SetActive(shown);
    if (shown) gemMerchant->Init();
}
