#include "Scenes/OfficeStation.h"

#include <string>

#include "Home/CropOffice.h"
#include "Home/LayerTrigger.h"
#include "Home/UpgradeTrigger.h"
#include "Home/WorkerOffice.h"
#include "Scenes/IslandLayout.h"
#include "Scenes/SiteBuildingStation.h"
#include "Scenes/SitePrefabs.h"
#include "Scenes/StationParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vector3;

namespace {

using namespace station_parts;

// Screen pads as the home router numbers them.
constexpr int kMinePad = 0;
constexpr int kWorkerPad = 1;
// Where the site's pay zone stood: the pad takes its place once the office is built.
constexpr float kPadFront = 1.f;
const Vector3 kPadFloor(2.2f, 0, 1.6f);
const Color kPad(0.45f, 0.7f, 1.f, 0.55f);
const Color kArrow = Color::FromRGBA32(0xFF, 0xD5, 0x4A);
constexpr float kArrowHeight = 1.6f;
constexpr float kLabelSize = 26;

// The pad (screen `type`) with its name over it and the arrow above it, under uiSet.
void AddUiSet(GameObject* object, OfficeBuilding* office, const island_layout::LayoutPiece& piece, int type,
              const std::string& name) {
    const Vector3 size = island_layout::ToVector(piece.size, Vector3(4, 3, 4));
    GameObject* uiSet = Child("UiSet", object, Vector3(0, 0, -(size.z / 2 + kPadFront)));
    if (type == kMinePad) uiSet->AddComponent<UpgradeTrigger>();
    GameObject* pad = Child("Pad", uiSet);
    AddTriggerBox(pad, kPadFloor);
    engine::Shape* look = AddLook(pad, ShapeKind::Disc, kPadFloor, kPad, Vector3(0, 0.02f, 0));
    look->label = name;
    look->labelSize = kLabelSize;
    pad->AddComponent<LayerTrigger>()->type = type;
    GameObject* arrow = Child("Arrow", uiSet, Vector3(0, kArrowHeight, 0));
    AddLook(arrow, ShapeKind::Sphere, Vector3(0.4f, 0.4f, 0.4f), kArrow);
    arrow->SetActive(false);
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
