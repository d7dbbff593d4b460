// RenderSettings: the scene-wide look: ambient light, fog, the sky material and the sun. One set
// per engine, so each test starts from the defaults; scene builders set what their scene needs
// (loading a scene does not reset them).
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/math/Math.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace engine {

enum class AmbientMode { Skybox, Trilight, Flat, Custom };
enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
    static RenderSettings& Current();

    AmbientMode ambientMode = AmbientMode::Skybox;
    Color ambientLight = Color(0.212f, 0.227f, 0.259f, 1);
    Color ambientSkyColor = Color(0.212f, 0.227f, 0.259f, 1);
    Color ambientEquatorColor = Color(0.114f, 0.125f, 0.133f, 1);
    Color ambientGroundColor = Color(0.047f, 0.043f, 0.035f, 1);
    float ambientIntensity = 1;

    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor = Color(0.5f, 0.5f, 0.5f, 1);
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 300;

    std::shared_ptr<Material> skybox;
    Ref<Light> sun;
};

}  // namespace engine
