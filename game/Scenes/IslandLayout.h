// An island's layout as the home scene reads it from assets/Islands: where each piece
// stands, its look and, for the refine machines, which machine it is. The station builders turn
// a piece into its scene objects; these helpers give them the look every piece shares.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math/Math.h"
#include "engine/json/Fields.h"

namespace engine {
class GameObject;
}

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
    std::string produceType;  // "Gain2" .. "Gain5", machines only
    int index = 0;            // a machine's index; a robot's WorkerType
    int stage = -1;           // a robot's or an office's stage on the first island
};
ISLEFORGE_FIELDS(LayoutPiece, name, kind, shape, position, size, color, circulate, seasonal, produceType, index, stage)

struct IslandLayout {
    std::vector<LayoutPiece> seasonLands;
    std::vector<LayoutPiece> terrain;
    std::vector<LayoutPiece> docks;  // ground out over the water, on every island
    std::vector<LayoutPiece> stations;
};
ISLEFORGE_FIELDS(IslandLayout, seasonLands, terrain, docks, stations)

inline constexpr int kSeasons = 4;

// "Islands/island1" .. "island4" by the island counter, the fifth island on wrapping round.
std::string LayoutName(int circulate);
IslandLayout LoadLayout(int circulate);
engine::Vector3 ToVector(const std::vector<float>& values, engine::Vector3 fallback);
engine::Color ToColor(const std::string& hex);
// Adds the piece's shape look to the object, standing on its local ground.
void AddLook(engine::GameObject* object, const LayoutPiece& piece, engine::Color color);
// A season's shade of a colour: snow (season 2) pales it.
engine::Color SeasonShade(engine::Color color, int season);
// Children "Season0".."Season3", each with the piece's look in that season's shade.
void AddSeasonLooks(engine::GameObject* object, const LayoutPiece& piece);
// The piece's top is ground the island's walkers walk on (at height 0).
void AddGround(engine::GameObject* object, const LayoutPiece& piece);
// A new object named like the piece at the piece's position under the parent.
engine::GameObject* Place(const LayoutPiece& piece, engine::GameObject* parent);

}  // namespace island_layout
