// A scene's look: the main light (child 0), the post-processing volume (child 1), the sky and the
// point light that walks with the player. It keeps presets of all of these and applies one at
// once or blends toward it over timeMax seconds; the sky and the post-processing switch at the
// first step of a blend, the lights and the volume's weight blend. On the home island it only
// picks the season's sky; elsewhere it applies its start preset. Space (and an optional timer)
// steps through the presets.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Math.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Volume.h"

class LightController : public engine::Behaviour {
public:
    // The six overrides every profile holds, in this order, with the parameters a blend writes.
    static constexpr int kOverrides = 6;
    struct BlendedOverride {
        const char* name;
        std::vector<const char*> floats;
        std::vector<const char*> colors;  // colours and four-component settings
    };
    static const std::array<BlendedOverride, kOverrides>& BlendedOverrides();

    static constexpr const char* kSkyPosition = "_CubemapPosition";
    static constexpr const char* kSkySpeed = "_RotationSpeed";

    float timeMax = 5;
    engine::Ref<engine::Light> playerLight;
    float autoChangeTime = 0;
    float autoTime = 0;
    std::vector<std::shared_ptr<engine::Material>> skyboxMaterials;  // the home island's seasons
    std::vector<engine::Color32> lightColors;
    std::vector<float> lightIntensities;
    std::vector<engine::Color32> skyColors;
    std::vector<float> skyExposures, skyPositions, skySpeeds;
    std::vector<float> volumeWeights;
    std::vector<std::shared_ptr<engine::VolumeProfile>> volumeProfiles;
    std::vector<engine::Color32> pointColors;
    std::vector<float> pointIntensities, pointRanges;
    int index = 0;
    bool isChanging = false;
    float time = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    void DoChange(int id, bool isInstant);
    void HandleChange(bool isInstant);

    int presetCount() const { return static_cast<int>(lightColors.size()); }
    engine::Light* mainLight() const { return _light.get(); }
    engine::Volume* volume() const { return _volume.get(); }

private:
    engine::Ref<engine::Light> _light;
    engine::Ref<engine::Volume> _volume;
    std::array<engine::VolumeOverride*, kOverrides> overrides_{};  // of the volume's own profile
    engine::Color32 _currentLightColor, _targetLightColor;
    float _currentLightIntensity = 0, _targetLightIntensity = 0;
    engine::Color32 _currentSkyColor, _targetSkyColor;
    float _currentSkyExposure = 0, _targetSkyExposure = 0;
    float _currentSkyPosition = 0, _targetSkyPosition = 0;
    float _currentSkySpeed = 0, _targetSkySpeed = 0;
    float _currentVolumeWeight = 0, _targetVolumeWeight = 0;
    std::shared_ptr<engine::VolumeProfile> _currentProfile, _targetProfile;
    engine::Color32 _currentPointColor, _targetPointColor;
    float _currentPointIntensity = 0, _targetPointIntensity = 0;
    float _currentPointRange = 0, _targetPointRange = 0;
};
