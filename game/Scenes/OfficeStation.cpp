#include "Scenes/OfficeStation.h"

#include <string>

#include "Home/CropOffice.h"
#include "Home/UpgradeTrigger.h"
#include "Home/WorkerOffice.h"
#include "Scenes/IslandLayout.h"
#include "Scenes/SiteBuildingStation.h"
#include "Scenes/SitePrefabs.h"
#include "Scenes/StationParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using engine::GameObject;
using engine::Vector3;

namespace {

using namespace station_parts;

// Screen pads as the home router numbers them.
constexpr int kMinePad = 0;
constexpr int kWorkerPad = 1;
// Where the site's pay zone stood: the pad takes its place once the office is built.
constexpr float kPadFront = 1.f;
constexpr float kArrowHeight = 1.6f;

// The pad (screen `type`) with its name over it and the arrow above it, under uiSet.
void AddUiSet(GameObject* object, OfficeBuilding* office, const island_layout::LayoutPiece& piece, int type,
              const std::string& name) {
    const Vector3 size = island_layout::ToVector(piece.size, Vector3(4, 3, 4));
    GameObject* uiSet = Child("UiSet", object, Vector3(0, 0, -(size.z / 2 + kPadFront)));
    if (type == kMinePad) uiSet->AddComponent<UpgradeTrigger>();
    AddScreenPad(uiSet, type, name);
    GameObject* arrow = AddPadArrow(uiSet, Vector3(0, kArrowHeight, 0));
    office->uiSet = uiSet;
    office->uiScale = uiSet->transform()->localScale();
    office->arrow = arrow;
    office->upgradeVfx = &SitePrefabs::UpgradeVfx();
    office->stage = piece.stage;
}

}  // namespace

void BuildCropOfficeStation(GameObject* object, const island_layout::LayoutPiece& piece) {
    auto* office = object->AddComponent<CropOffice>();
    BuildSiteBuildingStation(object, piece, office, "icon_mine_office");
    AddUiSet(object, office, piece, kMinePad, "Mine office");
}

void BuildWorkerOfficeStation(GameObject* object, const island_layout::LayoutPiece& piece) {
    auto* office = object->AddComponent<WorkerOffice>();
    BuildSiteBuildingStation(object, piece, office, "icon_worker_office");
    AddUiSet(object, office, piece, kWorkerPad, "Worker office");
}
