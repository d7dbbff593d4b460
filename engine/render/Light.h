// Light: a light's settings as the game sets them (the scene's sun, the point light that walks
// with the player). There is no lighting model behind it: the renderer reads these values.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/math/Math.h"

namespace engine {

enum class LightType { Spot, Directional, Point };
enum class LightShadows { None, Hard, Soft };

class Light : public Behaviour {
public:
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;      // point and spot lights
    float spotAngle = 30;  // degrees
    LightShadows shadows = LightShadows::None;
};

}  // namespace engine
