// A robot as the island shows it: its walker (navigation agent, the body zones feel, tag
// "Player"), its model with the walk and gather animations, the Miner's harvesting blade and the
// bag node, its speech and sleep bubbles, the market robot's unemployed sign, and its build site.
// The piece's index is the robot's WorkerType and its stage the robot's stage on the first island.
#pragma once

namespace engine {
class GameObject;
}
namespace island_layout {
struct LayoutPiece;
}

void BuildRobotStation(engine::GameObject* object, const island_layout::LayoutPiece& piece);
