/*
 * Applies numbered presets to the lights, volume, sky and post-processing. DoChange records the
 * look on screen as the start and the preset as the target, and HandleChange writes the mix of the
 * two, either at once or on each Update until timeMax has passed. Awake has to find the light,
 * volume and overrides before Start applies the first preset. The preset lists run in parallel,
 * and the length of lightColors decides how many presets there are.
 */
#include "Controller/LightController.h"

#include <algorithm>

#include "Managers/HomeManager.h"
#include "Tools/Colour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"

namespace {

// The index is checked, so a preset list shorter than lightColors throws std::out_of_range instead
// of reading past its end.
template <class T>
T At(const std::vector<T>& values, int id) {
    return values.at(static_cast<std::size_t>(id));
}

// Needs no clamp of its own, because HandleChange already keeps t between 0 and 1.
engine::Color Blend(engine::Color32 from, engine::Color32 to, float t) {
    return engine::Color::LerpUnclamped(Colour::RgbToRgba(from), Colour::RgbToRgba(to), t);
}

}  // namespace

// The order matters: overrides_ is filled and read with the same indices as this table.
const std::array<LightController::BlendedOverride, LightController::kOverrides>& LightController::BlendedOverrides() {
    static const std::array<BlendedOverride, kOverrides> overrides{{
        {"Bloom", {"threshold", "intensity", "scatter"}, {}},
        {"ChannelMixer",
         {"redOutRedIn", "redOutGreenIn", "redOutBlueIn", "greenOutRedIn", "greenOutGreenIn", "greenOutBlueIn",
          "blueOutRedIn", "blueOutGreenIn", "blueOutBlueIn"},
         {}},
        {"LiftGammaGain", {}, {"lift", "gamma", "gain"}},
        {"ShadowsMidtonesHighlights", {}, {"shadows", "midtones", "highlights"}},
        {"Vignette", {"intensity", "smoothness"}, {}},
        {"SplitToning", {}, {"shadows", "highlights"}},
    }};
    return overrides;
}

void LightController::Awake() {
    engine::GameObject* self = gameObject();
    if (self->childCount() > 0) _light = self->GetChild(0)->GetComponent<engine::Light>();
    if (self->childCount() > 1) _volume = self->GetChild(1)->GetComponent<engine::Volume>();
    if (_volume) {
        // Looked up once and kept as pointers into the volume's own profile. Blends write to these
        // and only read the preset profiles; a name that is not found stays null and is skipped
        // later.
        engine::VolumeProfile& own = _volume->profile();
        for (int i = 0; i < kOverrides; ++i) overrides_[static_cast<std::size_t>(i)] = own.TryGet(BlendedOverrides()[static_cast<std::size_t>(i)].name);
    }
}

void LightController::Start() {
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    // The painter draws the scene's one point light: this scene's is the player's.
    settings.pointLight = playerLight;
    if (const HomeManager* home = HomeManager::Instance()) {
        // The remainder wraps the counter around the list: with four materials, a circulate of 5
        // picks index 1.
        if (!skyboxMaterials.empty())
            settings.skybox = skyboxMaterials[static_cast<std::size_t>(home->circulate % static_cast<int>(skyboxMaterials.size()))];
    } else if (presetCount() > 0) {
        DoChange(index, true);
    }
    // Comes last, so the environment is refreshed from the sky chosen above.
    settings.UpdateEnvironment();
}

void LightController::DoChange(int id, bool isInstant) {
    // An id out of range changes nothing, and a blend already running goes on.
    if (id < 0 || id >= presetCount()) return;
    if (_light) {
        // Starting from the live values rather than the old preset lets a change in mid-blend
        // continue from what is on screen without a jump.
        _currentLightColor = _light->color.ToRGBA32();
        _currentLightIntensity = _light->intensity;
    }
    if (_volume) _currentVolumeWeight = _volume->weight;
    if (playerLight) {
        _currentPointColor = playerLight->color.ToRGBA32();
        _currentPointIntensity = playerLight->intensity;
        _currentPointRange = playerLight->range;
    }
    // The sky and the profile start at the preset already, so they switch instead of blending.
    _currentSkyColor = _targetSkyColor = At(skyColors, id);
    _currentSkyExposure = _targetSkyExposure = At(skyExposures, id);
    _currentSkyPosition = _targetSkyPosition = At(skyPositions, id);
    _currentSkySpeed = _targetSkySpeed = At(skySpeeds, id);
    // A null profile is allowed here: HandleChange then leaves the overrides as they are.
    _currentProfile = _targetProfile = At(volumeProfiles, id);

    // Set when the change begins, so during a blend it already names the preset being approached.
    index = id;
    _targetLightColor = At(lightColors, id);
    _targetLightIntensity = At(lightIntensities, id);
    _targetVolumeWeight = At(volumeWeights, id);
    _targetPointColor = At(pointColors, id);
    _targetPointIntensity = At(pointIntensities, id);
    _targetPointRange = At(pointRanges, id);

    if (isInstant) {
        HandleChange(true);
    } else {
        time = 0;
        isChanging = true;
    }
}

void LightController::HandleChange(bool isInstant) {
    // With timeMax 5, a time of 1.25 gives t = 0.25, and an intensity going from 1 to 2 reads
    // 1.25. The clamp makes a last frame that runs past timeMax land exactly on the target.
    const float t = isInstant ? 1.f : std::clamp(time / timeMax, 0.f, 1.f);
    auto lerp = [t](float from, float to) { return from + t * (to - from); };
    if (_light) {
        _light->color = Blend(_currentLightColor, _targetLightColor, t);
        _light->intensity = lerp(_currentLightIntensity, _targetLightIntensity);
    }
    if (_volume) _volume->weight = lerp(_currentVolumeWeight, _targetVolumeWeight);

    // Start and target are equal for the sky, so any t writes the preset's full values.
    if (const std::shared_ptr<engine::Material>& sky = engine::RenderSettings::Current().skybox) {
        sky->SetColor(engine::RenderSettings::kSkyTint, Blend(_currentSkyColor, _targetSkyColor, t));
        sky->SetFloat(engine::RenderSettings::kSkyExposure, lerp(_currentSkyExposure, _targetSkyExposure));
        sky->SetFloat(kSkyPosition, lerp(_currentSkyPosition, _targetSkyPosition));
        sky->SetFloat(kSkySpeed, lerp(_currentSkySpeed, _targetSkySpeed));
    }

    if (_currentProfile && _targetProfile) {
        for (std::size_t i = 0; i < overrides_.size(); ++i) {
            engine::VolumeOverride* own = overrides_[i];
            const BlendedOverride& blended = BlendedOverrides()[i];
            const engine::VolumeOverride* from = _currentProfile->TryGet(blended.name);
            const engine::VolumeOverride* to = _targetProfile->TryGet(blended.name);
            // An override is written only when the volume and both profiles hold it; otherwise it
            // keeps its present values.
            if (!own || !from || !to) continue;
            for (const char* parameter : blended.floats)
                own->SetFloat(parameter, lerp(from->GetFloat(parameter), to->GetFloat(parameter)));
            for (const char* parameter : blended.colors)
                own->SetColor(parameter, engine::Color::LerpUnclamped(from->GetColor(parameter), to->GetColor(parameter), t));
        }
    }

    if (playerLight) {
        playerLight->color = Blend(_currentPointColor, _targetPointColor, t);
        playerLight->intensity = lerp(_currentPointIntensity, _targetPointIntensity);
        playerLight->range = lerp(_currentPointRange, _targetPointRange);
    }
}

void LightController::Update() {
    const int count = presetCount();
    if (count == 0) return;
    // The remainder leads from the last preset back to the first: with three presets, index 2 is
    // followed by 0. A press during a blend is ignored.
    if (engine::Input::GetKeyDown(engine::Key::Space) && !isChanging) DoChange((index + 1) % count, false);
    if (isChanging) {
        time += engine::Time::deltaTime();
        HandleChange(false);
        // Tested after HandleChange, so the frame that reaches timeMax still writes the final
        // values before the blend stops.
        if (time >= timeMax) isChanging = false;
    }
    if (autoChangeTime > 0) {
        autoTime += engine::Time::deltaTime();
        if (autoTime >= autoChangeTime) {
            // The timer does not wait for a running blend; DoChange then starts afresh from the
            // look on screen.
            DoChange((index + 1) % count, false);
            autoTime = 0;
        }
    }
}
