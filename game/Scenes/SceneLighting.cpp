/*
 * Sets up a scene's lights and loads a LightController with the values of four seasonal presets.
 * One table of looks feeds everything: Build uses the start preset's row for the volume, the
 * player's lamp and the current sky, then copies all rows into the controller's lists.
 * BattlePreset works out which row a battle starts from, and its result suits Build's startPreset.
 * Build also writes the sun and skybox of the current RenderSettings, so those settings must be
 * the new scene's when it runs.
 */
#include "Scenes/SceneLighting.h"

#include <array>
#include <memory>
#include <string>

#include "Controller/LightController.h"
#include "Managers/FabManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Volume.h"

namespace {

using engine::Color32;

// One look per season: 0 the green island, 1 autumn, 2 snow, 3 the warm evening isles.
struct SeasonLook {
    // Rows of the table are filled by position, so inserting or moving a field here means changing
    // each row to match.
    Color32 light;
    float lightIntensity;
    Color32 sky;
    float skyExposure, skyPosition, skySpeed;
    float volumeWeight;
    float bloomIntensity, vignette;
    // Grading colours for the volume profile: gain goes to LiftGammaGain, the other two to
    // SplitToning.
    engine::Color gain, splitShadows, splitHighlights;
    Color32 point;
    float pointIntensity, pointRange;
};

// A row's place is its preset number, the one that startPreset and BattlePreset refer to.
const std::array<SeasonLook, SceneLighting::kPresets> kSeasons{{
    {{255, 244, 214, 255}, 1.1f, {245, 250, 255, 255}, 1.f, 0, 1, 1, 0.3f, 0.2f, {1, 1, 1, 0}, {0.5f, 0.5f, 0.5f, 1},
     {0.5f, 0.5f, 0.5f, 1}, {255, 230, 170, 255}, 1, 6},
    {{255, 214, 170, 255}, 1.f, {245, 190, 140, 255}, 1.05f, 0, 0.8f, 1, 0.4f, 0.25f, {1.05f, 0.98f, 0.9f, 0},
     {0.45f, 0.5f, 0.6f, 1}, {0.65f, 0.5f, 0.4f, 1}, {255, 200, 140, 255}, 1.2f, 6},
    {{230, 240, 255, 255}, 1.2f, {215, 230, 250, 255}, 1.15f, 0, 0.5f, 1, 0.5f, 0.15f, {0.95f, 1, 1.08f, 0},
     {0.45f, 0.5f, 0.65f, 1}, {0.5f, 0.55f, 0.65f, 1}, {200, 220, 255, 255}, 1.1f, 7},
    {{255, 200, 150, 255}, 0.9f, {240, 170, 120, 255}, 1.f, 0, 0.6f, 1, 0.6f, 0.3f, {1.08f, 0.95f, 0.88f, 0},
     {0.5f, 0.4f, 0.55f, 1}, {0.7f, 0.5f, 0.35f, 1}, {255, 180, 120, 255}, 1.4f, 8},
}};

// A profile with all six overrides.
std::shared_ptr<engine::VolumeProfile> Profile(const SeasonLook& look) {
    auto profile = std::make_shared<engine::VolumeProfile>();
    // Given to the grading colours that do not vary by season; of the lift, gamma and gain trio,
    // gain alone differs between presets.
    const engine::Color neutral(1, 1, 1, 0);
    engine::VolumeOverride& bloom = profile->Get("Bloom");
    bloom.SetFloat("threshold", 0.9f);
    bloom.SetFloat("intensity", look.bloomIntensity);
    bloom.SetFloat("scatter", 0.7f);
    engine::VolumeOverride& mixer = profile->Get("ChannelMixer");
    const char* outputs[] = {"red", "green", "blue"};
    const char* inputs[] = {"Red", "Green", "Blue"};
    // Writes an identity mix of nine values, so colours pass unchanged. The keys are joined from
    // the two name lists: "redOutRedIn" is 100 and "redOutGreenIn" is 0.
    for (int out = 0; out < 3; ++out)
        for (int in = 0; in < 3; ++in)
            mixer.SetFloat(std::string(outputs[out]) + "Out" + inputs[in] + "In", out == in ? 100.f : 0.f);
    engine::VolumeOverride& lgg = profile->Get("LiftGammaGain");
    lgg.SetColor("lift", neutral);
    lgg.SetColor("gamma", neutral);
    lgg.SetColor("gain", look.gain);
    engine::VolumeOverride& smh = profile->Get("ShadowsMidtonesHighlights");
    smh.SetColor("shadows", neutral);
    smh.SetColor("midtones", neutral);
    smh.SetColor("highlights", neutral);
    engine::VolumeOverride& vignette = profile->Get("Vignette");
    vignette.SetFloat("intensity", look.vignette);
    vignette.SetFloat("smoothness", 0.4f);
    engine::VolumeOverride& split = profile->Get("SplitToning");
    split.SetColor("shadows", look.splitShadows);
    split.SetColor("highlights", look.splitHighlights);
    return profile;
}

}  // namespace

namespace SceneLighting {

// startPreset must not be negative: the remainder keeps its sign in C++ and is used as an array
// index. Larger values wrap, so 5 selects preset 1.
LightController& Build(engine::Transform* player, int startPreset) {
    engine::GameObject* rig = engine::GameObject::Create("LightController");
    engine::GameObject* sun = engine::GameObject::Create("Directional Light", rig);
    // Tilted 50 degrees about x and turned -30 about y, so shadows fall at a slant.
    sun->transform()->set_localEulerAngles(engine::Vector3(50, -30, 0));
    auto* light = sun->AddComponent<engine::Light>();
    light->type = engine::LightType::Directional;
    light->shadows = engine::LightShadows::Soft;
    engine::RenderSettings::Current().sun = light;
    // The scene's own grade is its start preset's: the home island keeps it, a battle applies it.
    engine::GameObject::Create("Global Volume", rig)
        ->AddComponent<engine::Volume>()
        ->set_sharedProfile(Profile(kSeasons[static_cast<std::size_t>(startPreset % kPresets)]));

    // Hung on the player, the lamp moves along without any code of its own, 3 units above. With no
    // player it stays with the rig at the same local height.
    engine::GameObject* point = engine::GameObject::Create("Player Light", player ? player->gameObject() : rig);
    point->transform()->set_localPosition(engine::Vector3(0, 3, 0));
    auto* pointLight = point->AddComponent<engine::Light>();
    pointLight->type = engine::LightType::Point;
    // Authored as the start preset: the home island never applies one to it.
    const SeasonLook& start = kSeasons[static_cast<std::size_t>(startPreset % kPresets)];
    pointLight->color = engine::Color::FromRGBA32(start.point);
    pointLight->intensity = start.pointIntensity;
    pointLight->range = start.pointRange;

    auto* controller = rig->AddComponent<LightController>();
    controller->playerLight = pointLight;
    controller->index = startPreset;
    // The lists run in parallel: entry i of each belongs to preset i. Each pass must therefore
    // append to all of them, and a skipped append would shift the later presets of that list.
    for (const SeasonLook& look : kSeasons) {
        auto sky = std::make_shared<engine::Material>();
        sky->SetColor(engine::RenderSettings::kSkyTint, engine::Color::FromRGBA32(look.sky));
        sky->SetFloat(engine::RenderSettings::kSkyExposure, look.skyExposure);
        sky->SetFloat(LightController::kSkyPosition, look.skyPosition);
        sky->SetFloat(LightController::kSkySpeed, look.skySpeed);
        controller->skyboxMaterials.push_back(sky);
        controller->lightColors.push_back(look.light);
        controller->lightIntensities.push_back(look.lightIntensity);
        controller->skyColors.push_back(look.sky);
        controller->skyExposures.push_back(look.skyExposure);
        controller->skyPositions.push_back(look.skyPosition);
        controller->skySpeeds.push_back(look.skySpeed);
        controller->volumeWeights.push_back(look.volumeWeight);
        // A fresh profile per preset, separate from the one the Global Volume received above, so
        // the controller's entries share no object with it.
        controller->volumeProfiles.push_back(Profile(look));
        controller->pointColors.push_back(look.point);
        controller->pointIntensities.push_back(look.pointIntensity);
        controller->pointRanges.push_back(look.pointRange);
    }
    // The scene's own sky, so blending it never touches another scene's.
    engine::RenderSettings::Current().skybox =
        std::make_shared<engine::Material>(*controller->skyboxMaterials[static_cast<std::size_t>(startPreset % kPresets)]);
    // The reference points to a component on the rig, so it is valid for as long as the rig
    // exists.
    return *controller;
}

int BattlePreset() {
    // The record may be absent, for instance when its manager was never created; the battle then
    // takes preset 0.
    const FabManager* record = FabManager::Instance();
    if (!record) return 0;
    // A positive mode overrides the season and counts from 1: mode 1 gives 0, mode 3 gives 2. In
    // mode 0 the season is used.
    const int land = record->mode > 0 ? record->mode - 1 : record->season;
    // Adding kPresets before the second remainder brings negative values into 0 to 3 as well: -1
    // gives -1, then 3, then 3. A mode of 5 gives 4, which wraps to 0.
    return ((land % kPresets) + kPresets) % kPresets;
}

}  // namespace SceneLighting
