#include "Scenes/HomeIsland.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "Home/DollPlayerController.h"
#include "Home/SeasonLook.h"
#include "Scenes/FixedBuildingStations.h"
#include "Home/Submarine.h"
#include "Home/Terrain.h"
#include "Managers/BattleManager.h"
#include "Managers/BuildManager.h"
#include "Managers/ClothManager.h"
#include "Managers/DropManager.h"
#include "Managers/EmpireManager.h"
#include "Managers/EngineManager.h"
#include "Managers/HomeManager.h"
#include "Managers/ObjectPoolManager.h"
#include "Managers/OrderManager.h"
#include "Managers/PartnerManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/SaveManager.h"
#include "Managers/SaveOwners.h"
#include "Managers/Storage.h"
#include "Managers/SettleManager.h"
#include "Managers/TaskManager.h"
#include "Managers/TechManager.h"
#include "Managers/WeaponManager.h"
#include "Scenes/AvatarStation.h"
#include "Scenes/BattleStageStation.h"
#include "Scenes/PartnerFigureStations.h"
#include "Scenes/CropFieldStation.h"
#include "Scenes/CustomerStations.h"
#include "Scenes/GainsPrefab.h"
#include "Scenes/IslandLayout.h"
#include "Scenes/OfficeStation.h"
#include "Scenes/PierStation.h"
#include "Scenes/RefineMachineStation.h"
#include "Scenes/RobotStation.h"
#include "Scenes/SitePrefabs.h"
#include "Scenes/SmithHouseStation.h"
#include "Scenes/SlimeFieldStation.h"
#include "Scenes/StationParts.h"
#include "Scenes/WareHouseStation.h"
#include "UI/Joystick.h"
#include "UI/TxtPence.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiBuilder.h"

namespace {

using namespace island_layout;

// Stations are built with their fronts (zones, pads) toward their local -z; turned round, they
// face the camera, which looks at the island from +z.
const engine::Quaternion kStationsFacing = engine::Quaternion::Euler(0, 180, 0);
const engine::Color kWakeColour(1, 1, 1, 0.5f);
const engine::Color kBlueprintColour = engine::Color::FromRGBA32(0x3A, 0x6E, 0xD8);
// In front of the enter gate, where the walk in ends.
const engine::Vector3 kAvatarStart(0, 0, -14.4f);

// The submarine waits out of sight until an arrival calls it: its hull, then its wake.
void BuildSubmarine(engine::GameObject* object, const LayoutPiece& piece) {
    AddLook(station_parts::Child("Hull", object), piece, ToColor(piece.color));
    engine::GameObject* wake = station_parts::Child("Wake", object, engine::Vector3(0, 0, -3.5f));
    station_parts::AddLook(wake, engine::ShapeKind::Disc, engine::Vector3(2.5f, 0, 3.f), kWakeColour);
    object->AddComponent<Submarine>()->boatSound = engine::AudioClips::Current().Get("boat_horn");
    object->SetActive(false);
}

// The stations that build their own children (zones, widgets, looks) from their piece.
bool BuildOwnStation(engine::GameObject* object, const LayoutPiece& piece) {
    using StationBuilder = std::function<void(engine::GameObject*, const LayoutPiece&)>;
    static const std::map<std::string, StationBuilder> builders{
        {"WareHouse", BuildWareHouseStation},
        {"Trush", BuildTrushStation},
        {"SlimeField", BuildSlimeFieldStation},
        {"RefineMachine", BuildRefineMachineStation},
        {"SmithHouse", BuildSmithHouseStation},
        {"Airport", BuildAirportStation},
        {"OrderOffice", BuildOrderOfficeStation},
        {"GemMerchant", BuildGemMerchantStation},
        {"CustomPoint", BuildCustomPointStation},
        {"Submarine", BuildSubmarine},
        {"Pier", BuildPierStation},
        {"CustomerBoat", BuildCustomerBoatStation},
        {"Cashier", BuildCashierStation},
        {"Robot", BuildRobotStation},
        {"CropOffice", BuildCropOfficeStation},
        {"WorkerOffice", BuildWorkerOfficeStation},
        {"CropField", BuildCropFieldStation},
        {"CustomerOffice", BuildCustomerOfficeStation},
        {"Tablet", BuildTabletStation},
        {"Tent", BuildTentStation},
        {"EnterGate", BuildEnterGateStation},
        {"ExitGate", BuildExitGateStation},
        {"Fountain", BuildFountainStation},
        {"TechBuilding", BuildTechBuildingStation},
        {"EmpireOffice", BuildEmpireOfficeStation},
        {"BattleField", BuildBattleFieldStation},
        {"BattleStage", BuildBattleStageStation},
        {"TravelerOffice", BuildTravelerOfficeStation},
    };
    const auto found = builders.find(piece.kind);
    if (found == builders.end()) return false;
    found->second(object, piece);
    return true;
}

void BuildStation(const LayoutPiece& piece, engine::GameObject* island) {
    engine::GameObject* object = Place(piece, island);
    object->transform()->set_localRotation(kStationsFacing);
    if (BuildOwnStation(object, piece)) return;
    const engine::Color color = ToColor(piece.color);
    if (!piece.seasonal) {
        AddLook(object, piece, color);
        return;
    }
    object->AddComponent<SeasonLook>();
    AddSeasonLooks(object, piece);
}

template <class T>
T* Make(const char* name, engine::GameObject* parent = nullptr) {
    return engine::GameObject::Create(name, parent)->AddComponent<T>();
}

// The pooled objects of the island, prefilled before anything asks for them.
void BuildPool() {
    auto* pool = Make<ObjectPoolManager>("ObjectPoolManager");
    pool->prefabs = GainsPrefab::All();
    pool->prefabs.push_back(&TxtPence::Template());
    pool->prefabs.push_back(&PenceBuildPrefab());
    for (const engine::Prefab* prefab : SitePrefabs::All()) pool->prefabs.push_back(prefab);
}

// The blueprint model that flies from the avatar to a machine waiting for it; hidden until then.
engine::GameObject* BuildBlueprint(engine::GameObject* parent) {
    engine::GameObject* blueprint = station_parts::Child("Blueprint", parent);
    station_parts::AddLook(blueprint, engine::ShapeKind::Box, engine::Vector3(1.2f, 0.08f, 0.9f), kBlueprintColour);
    blueprint->SetActive(false);
    return blueprint;
}

// The avatar walks in through the enter gate; the joystick lies under every screen.
void BuildPlayer() {
    DollPlayerController* avatar = BuildAvatar(nullptr, kAvatarStart);
    avatar->Joystick = BuildJoystick(engine::ui::Canvas("JoystickCanvas").Build(nullptr).root());
}

}  // namespace

void BuildHomeIsland(engine::Scene&) {
    const IslandLayout layout = LoadLayout(SaveKeys::circulate.Load(GameSaveStore()));
    // Without its layout (missing, cut short) the island has no stations; saving it would write an
    // empty island over the one the player built.
    const bool built = !layout.stations.empty();
    if (!built) {
        std::cerr << "island layout missing or unreadable under " << engine::Assets::Root().string()
                  << "; this island is not saved\n";
    }
    BuildPool();
    engine::ui::WorldCanvas("WorldCanvas").Build(nullptr);
    // The registry first: the managers that take their stations from it come after it.
    auto* build = Make<BuildManager>("BuildManager");
    build->txtPence = &TxtPence::Template();
    build->blueprint = BuildBlueprint(build->gameObject());
    engine::GameObject* island = build->gameObject();
    for (const LayoutPiece& piece : layout.seasonLands) {
        engine::GameObject* land = Place(piece, island);
        AddLook(land, piece, ToColor(piece.color));
        AddGround(land, piece);
        build->seaonLands.emplace_back(land);
    }
    for (const LayoutPiece& piece : layout.terrain) {
        engine::GameObject* object = Place(piece, island);
        object->AddComponent<Terrain>()->circulate = piece.circulate;
        AddLook(object, piece, ToColor(piece.color));
        AddGround(object, piece);
    }
    for (const LayoutPiece& piece : layout.docks) {
        engine::GameObject* dock = Place(piece, island);
        AddLook(dock, piece, ToColor(piece.color));
        AddGround(dock, piece);
    }
    for (const LayoutPiece& piece : layout.stations) BuildStation(piece, island);
    BuildPlayer();

    std::apply([](auto... owner) { (Make<typename decltype(owner)::Type>(owner.name), ...); },
               save_binding::kSceneOwners);
    // Loads into all of the above once they are enabled.
    Make<SaveManager>("SaveManager")->islandBuilt = built;
}
