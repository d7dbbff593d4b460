#include "Scenes/HomeIsland.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Home/BattleField.h"
#include "Home/GemMerchant.h"
#include "Home/SeasonLook.h"
#include "Home/SmithHouse.h"
#include "Home/Terrain.h"
#include "Managers/BattleManager.h"
#include "Managers/BuildManager.h"
#include "Managers/ClothManager.h"
#include "Managers/DropManager.h"
#include "Managers/EmpireManager.h"
#include "Managers/EngineManager.h"
#include "Managers/HomeManager.h"
#include "Managers/OrderManager.h"
#include "Managers/PartnerManager.h"
#include "Managers/SaveManager.h"
#include "Managers/SettleManager.h"
#include "Managers/TaskManager.h"
#include "Managers/TechManager.h"
#include "Managers/WeaponManager.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/json/Json.h"
#include "engine/render/Shape.h"

namespace island_layout {

// One object of the island's layout file.
struct LayoutPiece {
    std::string name;
    std::string kind;
    std::string shape = "Box";
    std::vector<float> position;
    std::vector<float> size;
    std::string color = "#FFFFFF";
    int circulate = 0;
    bool seasonal = false;
};
ISLEFORGE_FIELDS(LayoutPiece, name, kind, shape, position, size, color, circulate, seasonal)

struct IslandLayout {
    std::vector<LayoutPiece> seasonLands;
    std::vector<LayoutPiece> terrain;
    std::vector<LayoutPiece> stations;
};
ISLEFORGE_FIELDS(IslandLayout, seasonLands, terrain, stations)

}  // namespace island_layout

namespace {

using island_layout::IslandLayout;
using island_layout::LayoutPiece;

constexpr const char* kLayout = "Islands/island1";
constexpr int kSeasons = 4;

engine::Vector3 ToVector(const std::vector<float>& values, engine::Vector3 fallback) {
    return values.size() == 3 ? engine::Vector3(values[0], values[1], values[2]) : fallback;
}

engine::Color ToColor(const std::string& hex) {
    unsigned rgb = 0xFFFFFF;
    if (hex.size() == 7 && hex[0] == '#') std::sscanf(hex.c_str() + 1, "%6x", &rgb);
    return engine::Color::FromRGBA32((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

engine::ShapeKind ToShapeKind(const std::string& shape) {
    static const std::map<std::string, engine::ShapeKind> kinds{
        {"Box", engine::ShapeKind::Box},         {"Cylinder", engine::ShapeKind::Cylinder},
        {"Sphere", engine::ShapeKind::Sphere},   {"Capsule", engine::ShapeKind::Capsule},
        {"Disc", engine::ShapeKind::Disc},       {"Label", engine::ShapeKind::Label}};
    const auto found = kinds.find(shape);
    return found != kinds.end() ? found->second : engine::ShapeKind::Box;
}

void AddLook(engine::GameObject* object, const LayoutPiece& piece, engine::Color color) {
    auto* look = object->AddComponent<engine::Shape>();
    look->kind = ToShapeKind(piece.shape);
    look->size = ToVector(piece.size, engine::Vector3::one());
    look->center = engine::Vector3(0, look->size.y / 2, 0);
    look->color = color;
}

// A season's shade of the piece's colour: snow (season 2) pales it.
engine::Color SeasonShade(engine::Color color, int season) {
    static constexpr float kShade[kSeasons] = {1.f, 0.9f, 1.25f, 0.8f};
    const float f = kShade[season];
    return engine::Color(std::min(1.f, color.r * f), std::min(1.f, color.g * f), std::min(1.f, color.b * f), color.a);
}

engine::GameObject* Place(const LayoutPiece& piece, engine::GameObject* parent) {
    engine::GameObject* object = engine::GameObject::Create(piece.name, parent);
    object->transform()->set_localPosition(ToVector(piece.position, engine::Vector3::zero()));
    return object;
}

// The stations whose behaviour stands already; the others are placed with their looks for the
// components that come with them.
void AddBehaviour(engine::GameObject* object, const std::string& kind) {
    static const std::map<std::string, std::function<void(engine::GameObject*)>> behaviours{
        {"SmithHouse", [](engine::GameObject* o) { o->AddComponent<SmithHouse>(); }},
        {"GemMerchant", [](engine::GameObject* o) { o->AddComponent<GemMerchant>(); }},
        {"BattleField", [](engine::GameObject* o) { o->AddComponent<BattleField>(); }}};
    const auto found = behaviours.find(kind);
    if (found != behaviours.end()) found->second(object);
}

void BuildStation(const LayoutPiece& piece, engine::GameObject* island) {
    engine::GameObject* object = Place(piece, island);
    AddBehaviour(object, piece.kind);
    const engine::Color color = ToColor(piece.color);
    if (!piece.seasonal) {
        AddLook(object, piece, color);
        return;
    }
    object->AddComponent<SeasonLook>();
    for (int season = 0; season < kSeasons; ++season) {
        engine::GameObject* child = engine::GameObject::Create("Season" + std::to_string(season), object);
        AddLook(child, piece, SeasonShade(color, season));
    }
}

IslandLayout LoadLayout() {
    IslandLayout layout;
    if (const auto text = engine::Assets::LoadText(kLayout)) {
        if (const auto json = engine::ParseJson(*text)) engine::ReadValue(*json, layout);
    }
    return layout;
}

template <class T>
T* Make(const char* name, engine::GameObject* parent = nullptr) {
    return engine::GameObject::Create(name, parent)->AddComponent<T>();
}

}  // namespace

void BuildHomeIsland(engine::Scene&) {
    const IslandLayout layout = LoadLayout();
    // The registry first: the managers that take their stations from it come after it.
    auto* build = Make<BuildManager>("BuildManager");
    engine::GameObject* island = build->gameObject();
    for (const LayoutPiece& piece : layout.seasonLands) {
        engine::GameObject* land = Place(piece, island);
        AddLook(land, piece, ToColor(piece.color));
        build->seaonLands.emplace_back(land);
    }
    for (const LayoutPiece& piece : layout.terrain) {
        engine::GameObject* object = Place(piece, island);
        object->AddComponent<Terrain>()->circulate = piece.circulate;
        AddLook(object, piece, ToColor(piece.color));
    }
    for (const LayoutPiece& piece : layout.stations) BuildStation(piece, island);

    Make<HomeManager>("HomeManager");
    Make<TaskManager>("TaskManager");
    Make<OrderManager>("OrderManager");
    Make<DropManager>("DropManager");
    Make<SettleManager>("SettleManager");
    Make<PartnerManager>("PartnerManager");
    Make<TechManager>("TechManager");
    Make<EmpireManager>("EmpireManager");
    Make<EngineManager>("EngineManager");
    Make<BattleManager>("BattleManager");
    // Kept across scene changes; a copy brought by a later scene gives way to the kept one.
    Make<ClothManager>("ClothManager");
    Make<WeaponManager>("WeaponManager");
    // Loads into all of the above once they are enabled.
    Make<SaveManager>("SaveManager");
}
