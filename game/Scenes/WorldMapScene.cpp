/*
 * Builds the world map: a main camera given the sea colour, a router canvas that owns the cloud
 * layer, and a zigzag of islands with names and markers. One index k ties the loop together, since
 * it picks an island's place, colour, name and marker. The camera is built first and aimed last,
 * at the island of the reference mark.
 */
#include "Controller/CameraMapController.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/WorldMapManager.h"
#include "Scenes/SceneBuilders.h"
#include "Scenes/ScenePieces.h"
#include "Scenes/TransitionCovers.h"
#include "Scenes/StationParts.h"
#include "UI/ChapterPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObjects.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiBuilder.h"

namespace {

using engine::Color;
using engine::Vector3;

constexpr int kRouterSorting = 100;
constexpr int kIslands = 12;
const Color kSea = Color::FromRGBA32(0x2A, 0x6F, 0xB0);
const Color kMarker = Color::FromRGBA32(0xE8, 0x3A, 0x3A);
// Island k takes entry k % kPictures, so the colours repeat along the chain. Four are listed, so a
// kPictures below four would not compile.
const std::array<Color, ChapterPanel::kPictures> kIslandColours{
    Color::FromRGBA32(0x7B, 0xC9, 0x6F), Color::FromRGBA32(0xE8, 0xC1, 0x5A), Color::FromRGBA32(0xF2, 0xF5, 0xF8),
    Color::FromRGBA32(0xC9, 0x8F, 0x5A)};

// The islands wind up the map two columns wide.
Vector3 IslandAt(int k) { return Vector3(k % 2 == 0 ? -6.f : 6.f, 0, 9.f * static_cast<float>(k)); }

}  // namespace

void BuildWorldMapScene(engine::Scene&) {
    BuildMainCamera(kSea);
    // Not enabled yet while the scene is built, so not yet the main camera.
    auto* camera = engine::FindObjectOfType<engine::Camera>(true);
    camera->gameObject()->AddComponent<CameraMapController>();

    engine::GameObject* routerObject = engine::ui::Canvas("LayerHomeManager", kRouterSorting).Build(nullptr).root();
    routerObject->AddComponent<LayerHomeManager>()->cloudLayer = BuildCloudLayer(routerObject);

    auto* map = engine::GameObject::Create("WorldMapManager")->AddComponent<WorldMapManager>();
    for (int k = 0; k < kIslands; ++k) {
        // Islands are named from 1 but placed from 0: k = 3 gives "Island4" at (6, 0, 27), with
        // "Mark3" above it.
        engine::GameObject* island = station_parts::Child("Island" + std::to_string(k + 1), nullptr, IslandAt(k));
        station_parts::AddLook(island, engine::ShapeKind::Cylinder, Vector3(7, 0.6f, 7),
                               kIslandColours[static_cast<std::size_t>(k % ChapterPanel::kPictures)]);
        engine::GameObject* name = station_parts::Child("Name", island, Vector3(0, 1.5f, -4.5f));
        station_parts::AddLook(name, engine::ShapeKind::Label, Vector3::one(), Color::white())->label =
            ChapterPanel::IslandName(k + 1);
        // The marker that sails from this island to the next, hidden until then.
        engine::GameObject* mark = station_parts::Child("Mark" + std::to_string(k), nullptr, IslandAt(k) + Vector3(0, 0.6f, 0));
        station_parts::AddLook(mark, engine::ShapeKind::Sphere, Vector3(1.6f, 1.6f, 1.6f), kMarker, Vector3(0, 0.8f, 0));
        mark->SetActive(false);
        // Appended in k order, so entry k is the marker of the island at IslandAt(k);
        // kReferenceMark is used below with the same count from 0.
        map->marks.emplace_back(mark->transform());
    }
    // Seen from above the reference marker, as the map's camera keeps it.
    camera->transform()->set_position(IslandAt(WorldMapManager::kReferenceMark) + Vector3(0, 22, -14));
    // LookAt aims from where the camera stands, so the position has to be set first; 22 up and 14
    // back gives a view about 58 degrees below the horizontal.
    camera->transform()->LookAt(IslandAt(WorldMapManager::kReferenceMark));
}
