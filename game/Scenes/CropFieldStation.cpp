/*
 * Builds a crop field on the given object: the seasonal ground, the construction site, the
 * CropField component and a grid of two rows by three rocks. Each rock is completed by BuildRock
 * before its Crop is added to the field's list, so the list runs row by row in the order of the
 * rocks' names.
 */
#include "Scenes/CropFieldStation.h"

#include <memory>

#include "Home/Crop.h"
#include "Home/CropField.h"
#include "Home/GainsType.h"
#include "Home/SeasonLook.h"
#include "Scenes/GainsPrefab.h"
#include "Scenes/IslandLayout.h"
#include "Scenes/StationParts.h"
#include "UI/ProgressCropBar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vector3;

namespace {

using namespace station_parts;

constexpr int kRows = 2;
constexpr int kColumns = 3;
constexpr Vector3 kStoneSize{0.9f, 0.8f, 0.9f};
constexpr Vector3 kBaseSize{1.2f, 0.1f, 1.2f};
constexpr Vector3 kBarOffset{0, 1.3f, 0};
const Color kStone = Color::FromRGBA32(0x9E, 0x9A, 0x94);
const Color kBase = Color::FromRGBA32(0x6D, 0x4C, 0x41);

// Looks are centred on their position, so the stone and its base are raised by half their height
// to rest on the ground: 0.8 high means 0.4 up.
void BuildRock(GameObject* rock) {
    GameObject* stone = Child("Stone", rock);
    AddLook(stone, ShapeKind::Sphere, kStoneSize, kStone, Vector3(0, kStoneSize.y / 2, 0));
    // Created anew for each rock, so a tint set on one stone's material need not reach the others.
    auto material = engine::Material::Create("CropStone");
    material->set_color(Color::white());
    stone->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(material);
    GameObject* base = Child("Bottom", rock);
    AddLook(base, ShapeKind::Cylinder, kBaseSize, kBase, Vector3(0, kBaseSize.y / 2, 0));
    // Nothing walks into a rock's collider: it only marks where a harvester would hit it.
    GameObject* col = Child("Col", rock);
    auto* box = col->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = kStoneSize;
    box->center = Vector3(0, kStoneSize.y / 2, 0);
    auto* bar = rock->AddComponent<ProgressCropBar>();
    bar->progressPrefab = &ProgressCropBar::Template();
    bar->localPos = kBarOffset;
    rock->AddComponent<Crop>()->gainPrefab = &GainsPrefab::Template(GainsType::Gain1);
}

}  // namespace

void BuildCropFieldStation(GameObject* object, const island_layout::LayoutPiece& piece) {
    const Vector3 size = island_layout::ToVector(piece.size, Vector3(6, 0.1f, 4));
    GameObject* body = Child("Body", object);
    body->AddComponent<SeasonLook>();
    island_layout::AddSeasonLooks(body, piece);
    AddSite(object, size, "icon_crop");
    auto* field = object->AddComponent<CropField>();
    field->index = piece.index;
    field->stage = piece.stage;
    // With the fallback size of 6 by 4, both steps are 2. Adding half a step centres each rock in
    // its cell, so x is -2, 0 or 2 and z is -1 or 1; Crop4, in row 1 and column 1, stands at (0,
    // 0, 1).
    const float stepX = size.x / kColumns;
    const float stepZ = size.z / kRows;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const Vector3 at(-size.x / 2 + stepX * (column + 0.5f), 0, -size.z / 2 + stepZ * (row + 0.5f));
            GameObject* rock = Child("Crop" + std::to_string(row * kColumns + column), object, at);
            BuildRock(rock);
            // BuildRock has to run first, since it adds the Crop fetched here.
            field->crops.emplace_back(rock->GetComponent<Crop>());
        }
    }
}
