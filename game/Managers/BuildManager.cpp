#include "Managers/BuildManager.h"

#include "Home/BattleField.h"
#include "Home/GemMerchant.h"
#include "Home/SeasonLook.h"
#include "Home/SmithHouse.h"
#include "Home/Terrain.h"
#include "Managers/HomeManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/SaveManager.h"
#include "Managers/Storage.h"
#include "engine/ui/Canvas.h"

namespace {

constexpr int kMerchantStarLevel = 2;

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
    InitBuild();
    FindStations();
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
