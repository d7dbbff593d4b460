/*
 * Turns an island counter into a parsed layout and gives the builders the pieces of a look.
 * LoadLayout picks the asset by LayoutName and fills the layout from its JSON. Place then makes
 * the object, and AddLook, AddSeasonLooks or AddGround dress it from the same piece. Missing or
 * malformed values fall back to defaults, so a faulty layout shows plain shapes instead of
 * stopping the scene.
 */
#include "Scenes/IslandLayout.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/json/Json.h"
#include "engine/nav/NavMeshMarks.h"
#include "engine/render/Shape.h"

namespace island_layout {

ISLEFORGE_JSON(LayoutPiece)
ISLEFORGE_JSON(IslandLayout)

namespace {

// Islands past the last layout start over from the first.
constexpr int kLayouts = 4;

engine::ShapeKind ToShapeKind(const std::string& shape) {
    static const std::map<std::string, engine::ShapeKind> kinds{
        {"Box", engine::ShapeKind::Box},         {"Cylinder", engine::ShapeKind::Cylinder},
        {"Sphere", engine::ShapeKind::Sphere},   {"Capsule", engine::ShapeKind::Capsule},
        {"Disc", engine::ShapeKind::Disc},       {"Label", engine::ShapeKind::Label}};
    const auto found = kinds.find(shape);
    return found != kinds.end() ? found->second : engine::ShapeKind::Box;
}

}  // namespace

// A negative counter counts as 0. Counter 3 gives 3 % 4 + 1 = 4, and counter 4 wraps to
// "Islands/island1".
std::string LayoutName(int circulate) {
    return "Islands/island" + std::to_string(std::max(circulate, 0) % kLayouts + 1);
}

// When the asset is missing or does not parse, the result is a layout with four empty lists.
IslandLayout LoadLayout(int circulate) {
    IslandLayout layout;
    if (const auto text = engine::Assets::LoadText(LayoutName(circulate))) {
        if (const auto json = engine::ParseJson(*text)) engine::ReadValue(*json, layout);
    }
    return layout;
}

// A list of any length but three, including one left out of the data, gives the fallback.
engine::Vector3 ToVector(const std::vector<float>& values, engine::Vector3 fallback) {
    return values.size() == 3 ? engine::Vector3(values[0], values[1], values[2]) : fallback;
}

engine::Color ToColor(const std::string& hex) {
    unsigned rgb = 0xFFFFFF;
    // "#FF8000" becomes 0xFF8000, split below into 255, 128 and 0. Text of another length or
    // without the # stays white.
    if (hex.size() == 7 && hex[0] == '#') std::sscanf(hex.c_str() + 1, "%6x", &rgb);
    return engine::Color::FromRGBA32((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

void AddLook(engine::GameObject* object, const LayoutPiece& piece, engine::Color color) {
    auto* look = object->AddComponent<engine::Shape>();
    look->kind = ToShapeKind(piece.shape);
    look->size = ToVector(piece.size, engine::Vector3::one());
    // Raised by half the height, so a shape 2 high spans 0 to 2 above the object's origin.
    look->center = engine::Vector3(0, look->size.y / 2, 0);
    look->color = color;
}

engine::Color SeasonShade(engine::Color color, int season) {
    static constexpr float kShade[kSeasons] = {1.f, 0.9f, 1.25f, 0.8f};
    // The season indexes the table directly, so it must be 0 to 3. A channel of 0.9 in season 2
    // gives 1.125, which is capped at 1; alpha is kept.
    const float f = kShade[season];
    return engine::Color(std::min(1.f, color.r * f), std::min(1.f, color.g * f), std::min(1.f, color.b * f), color.a);
}

engine::GameObject* Place(const LayoutPiece& piece, engine::GameObject* parent) {
    engine::GameObject* object = engine::GameObject::Create(piece.name, parent);
    object->transform()->set_localPosition(ToVector(piece.position, engine::Vector3::zero()));
    return object;
}

void AddGround(engine::GameObject* object, const LayoutPiece& piece) {
    const engine::Vector3 size = ToVector(piece.size, engine::Vector3::one());
    const engine::Vector3 at = ToVector(piece.position, engine::Vector3::zero());
    auto* ground = object->AddComponent<engine::NavMeshWalkable>();
    ground->size = engine::Vector3(size.x, 0, size.z);
    // Cancels the piece's own height: on an object placed at y = -0.5 the centre is 0.5 up, back
    // at height 0 of the parent.
    ground->center = engine::Vector3(0, -at.y, 0);
}

void AddSeasonLooks(engine::GameObject* object, const LayoutPiece& piece) {
    const engine::Color color = ToColor(piece.color);
    for (int season = 0; season < kSeasons; ++season) {
        engine::GameObject* child = engine::GameObject::Create("Season" + std::to_string(season), object);
        AddLook(child, piece, SeasonShade(color, season));
    }
}

}  // namespace island_layout
