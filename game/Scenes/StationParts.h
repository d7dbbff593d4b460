// The parts every station builder of the island puts together: child objects, shape looks, floor
// work zones, solid bodies that walkers go round, and a construction site with its pay zone,
// turfs and cost sign.
#pragma once

#include <string>

#include "engine/core/math/Math.h"
#include "engine/render/Shape.h"

namespace engine {
class GameObject;
}

class Builder;
class DialogBubble;
class HomeTrigger;
enum class TriggerState : int;

namespace station_parts {

engine::GameObject* Child(const std::string& name, engine::GameObject* parent,
                          engine::Vector3 localPosition = engine::Vector3::zero());
engine::Shape* AddLook(engine::GameObject* object, engine::ShapeKind kind, engine::Vector3 size, engine::Color color,
                       engine::Vector3 center = engine::Vector3::zero());
// A trigger box standing on the ground, floorSize across.
void AddTriggerBox(engine::GameObject* zone, engine::Vector3 floorSize);
// A floor zone: a trigger box standing on the ground and its painted area.
HomeTrigger* AddZone(const std::string& name, engine::GameObject* parent, TriggerState kind,
                     engine::Vector3 localPosition, engine::Vector3 floorSize, engine::Color color);
// A screen pad (router screen `type`) on the floor under `parent`, named `name` when one is given.
engine::GameObject* AddScreenPad(engine::GameObject* parent, int type, const std::string& name = {},
                                 engine::Vector3 floorSize = engine::Vector3(2.2f, 0, 1.6f));
// The marker that bobs over a pad while a task points at it; hidden until then.
engine::GameObject* AddPadArrow(engine::GameObject* parent, engine::Vector3 localPosition);
// Solid for the avatar, a hole in the navigation mesh for the other walkers.
void AddSolid(engine::GameObject* body, engine::Vector3 size);
// An emoji bubble over a figure, hidden until it is shown.
DialogBubble* AddEmojiBubble(engine::GameObject* figure, const std::string& name = "Bubble");
// The construction site of a building `size` big: the pay zone in front of it (local -z), two turfs
// over its ground, and the site itself with its sign showing `icon`.
Builder* AddSite(engine::GameObject* building, engine::Vector3 size, const std::string& icon);

}  // namespace station_parts
