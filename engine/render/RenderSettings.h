// RenderSettings: the scene-wide look: ambient light, fog, the sky material and the sun. One set
// per engine, so each test starts from the defaults; scene builders set what their scene needs
// (loading a scene does not reset them). The sky is a material with a tint ("_TintColor") and an
// exposure ("_Exposure"); the painters draw it as the colour behind the world and, once the
// environment is updated from it, as the tint of every shape's ambient light.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/math/Math.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;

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
    // A point light (the one that walks with the player): shapes within its range take its colour
    // times its intensity on top of the sun and the ambient light, less the farther they stand.
    Ref<Light> pointLight;
    // Multiplied into the ambient share of every painted shape's light; white leaves shapes as
    // they are. UpdateEnvironment sets it from the sky.
    Color ambientTint = Color::white();

    static constexpr const char* kSkyTint = "_TintColor";
    static constexpr const char* kSkyExposure = "_Exposure";

    // The sky's colour: its tint times its exposure (an exposure it lacks counts as 1), opaque;
    // none without a sky.
    std::optional<Color> SkyColor() const;
    // Recomputes the environment light from the sky: with Skybox ambient and a sky set, the
    // ambient colours and the ambient tint become the sky's colour; otherwise nothing changes.
    void UpdateEnvironment();
    // What a camera shows behind the world: the sky's colour when it clears to the sky and one
    // is set, else its background colour.
    Color BackgroundFor(const Camera& camera) const;
};

}  // namespace engine
