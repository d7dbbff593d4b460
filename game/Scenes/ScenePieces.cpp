/*
 * Holds building blocks that scenes share: a camera, a name label, the manager objects and the
 * parts of a loading display. The managers are created one object each, with sounds and ad units
 * filled in straight after the component is added. The loading parts come in two stages:
 * LoadingPictures describes widgets, and once the caller has built them PicturesOf fetches the
 * resulting objects by path. Names and the count of four must agree between those two.
 */
#include "Scenes/ScenePieces.h"

#include <iostream>
#include <optional>

#include "Managers/AudioManager.h"
#include "Managers/ClothManager.h"
#include "Managers/FabManager.h"
#include "Managers/MaxAdsManager.h"
#include "Managers/OfflineNotificationManager.h"
#include "Managers/WeaponManager.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/json/Json.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

namespace ui = engine::ui;

void BuildMainCamera(engine::Color background) {
    engine::GameObject* object = engine::GameObject::Create("Main Camera");
    object->set_tag("MainCamera");
    // The position has to be set before LookAt, which aims from where the object stands. From 14
    // up and 9 back, the view drops about 57 degrees toward the origin.
    object->transform()->set_position(engine::Vector3(0, 14, -9));
    object->transform()->LookAt(engine::Vector3(0, 0, 0));
    auto* camera = object->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = background;
}

// Raycast is off so that the large text does not catch taps meant for things behind it.
void BuildSceneLabel(const std::string& sceneName) {
    ui::Canvas("SceneLabel")
        .Children({ui::Text("txtScene", sceneName, 72)
                       .Anchor(ui::Center)
                       .Size(1000, 160)
                       .Align(engine::TextAnchor::MiddleCenter)
                       .Raycast(false)})
        .Build(nullptr);
}

namespace {

// The manager's tracks and sounds: one music track for each season (and challenge mode).
void GiveClips(AudioManager& audio) {
    constexpr int kTracks = 4;
    engine::AudioClips& clips = engine::AudioClips::Current();
    // Emptied first, so filling the same manager again replaces the tracks instead of appending
    // four more. Track i must stay at index i.
    audio.seasonClips.clear();
    for (int i = 0; i < kTracks; ++i) audio.seasonClips.push_back(clips.Get("music_season" + std::to_string(i)));
    audio.clickSound = clips.Get("button_click");
    audio.layer2Sound = clips.Get("layer_open");
    audio.upSound = clips.Get("upgrade");
    audio.up2Sound = clips.Get("star_up");
    audio.buySound = clips.Get("buy");
    audio.buildSound = clips.Get("build_complete");
    audio.constructionSound = clips.Get("construction_open");
    audio.colletSound = clips.Get("goods_collect");
}

// The build's ad units; a release build puts its own in the file.
struct AdUnitSettings {
    // The member names are listed again in the field macro below; a new setting has to be added in
    // both places to be read.
    std::string rewardedAdUnitId;
    std::string interstitialAdUnitId;
};
ISLEFORGE_FIELDS(AdUnitSettings, rewardedAdUnitId, interstitialAdUnitId)
ISLEFORGE_JSON(AdUnitSettings)

constexpr const char* kAdSettings = "Settings/ads";

// A missing file, text that does not parse and a value that cannot be read all end the same way: a
// message on the error stream and an early return that leaves the manager's ids untouched.
// Start-up goes on.
void GiveAdUnits(MaxAdsManager& ads) {
    const std::optional<std::string> text = engine::Assets::LoadText(kAdSettings);
    // Parsing is skipped when no text was loaded, so one test of json below covers both failures.
    const std::optional<engine::Json> json = text ? engine::ParseJson(*text) : std::nullopt;
    AdUnitSettings units;
    if (!json || !engine::ReadValue(*json, units)) {
        std::cerr << "Ad settings " << kAdSettings << " not found or not an object under "
                  << engine::Assets::Root().string() << '\n';
        return;
    }
    ads.rewardedAdUnitId = units.rewardedAdUnitId;
    ads.interstitialAdUnitId = units.interstitialAdUnitId;
}

}  // namespace

void BuildKeptManagers() {
    engine::GameObject* audioObject = engine::GameObject::Create("AudioManager");
    // Two sources share this object, so the manager is given each by pointer; a lookup by type
    // could not tell them apart. Music loops and neither source plays on awake.
    auto* music = audioObject->AddComponent<engine::AudioSource>();
    music->playOnAwake = false;
    music->set_loop(true);
    auto* sfx = audioObject->AddComponent<engine::AudioSource>();
    sfx->playOnAwake = false;
    auto* audio = audioObject->AddComponent<AudioManager>();
    audio->musicSource = music;
    audio->sfxSource = sfx;
    GiveClips(*audio);

    // BattlePreset reads this manager through its Instance and falls back to preset 0 without it.
    engine::GameObject::Create("FabManager")->AddComponent<FabManager>();
    engine::GameObject::Create("ClothManager")->AddComponent<ClothManager>();
    engine::GameObject::Create("WeaponManager")->AddComponent<WeaponManager>();
    GiveAdUnits(*engine::GameObject::Create("MaxAdsManager")->AddComponent<MaxAdsManager>());
    engine::GameObject::Create("OfflineNotificationManager")->AddComponent<OfflineNotificationManager>();
}

// Starts with the label for step 0, placed 240 above the bottom edge.
ui::Widget LoadingLabelText() {
    return ui::Text("txtLoading", LoadingLabel(0), 56)
        .Anchor(ui::Bottom)
        .At(0, 240)
        .Size(800, 100)
        .Align(engine::TextAnchor::MiddleCenter)
        .Raycast(false);
}

// Four pictures fill the same square on top of each other, and just the first starts active.
// Showing another means switching the active one.
ui::Widget LoadingPictures(const std::string& name) {
    ui::Widget panel = ui::Panel(name).Anchor(ui::Center).Size(600, 600);
    for (int i = 0; i < 4; ++i)
        panel.Child(ui::Image("Picture" + std::to_string(i), "loading_picture_" + std::to_string(i))
                        .Anchor(ui::Stretch)
                        .Raycast(false)
                        .Active(i == 0));
    return panel;
}

// The path must lead to the panel made by LoadingPictures, without a trailing slash: "Panel" looks
// up "Panel/Picture0" to "Panel/Picture3". Entry i of the set is picture i.
LoadingPictureSet PicturesOf(const ui::Built& built, const std::string& path) {
    LoadingPictureSet pictures;
    for (int i = 0; i < 4; ++i) pictures[static_cast<std::size_t>(i)] = built[path + "/Picture" + std::to_string(i)];
    return pictures;
}
