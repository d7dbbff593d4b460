// The first scene's script: sets the frame pace and render scale, brings back the language the
// player chose (or picks Traditional Chinese on such a device when none was chosen), and one
// second after it is enabled loads the island in the background. The island takes over as soon
// as it has loaded; no press is needed.
#pragma once

#include <memory>

#include "SceneFader.h"
#include "ShaderVariantCollection.h"
#include "UI/LoadingPictures.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}  // namespace engine

class Openning : public engine::Behaviour {
public:
    static constexpr float kRenderScale = 0.8f;
    static constexpr float kFixedStep = 0.0333f;
    static constexpr int kFrameRate = 30;
    static constexpr float kTickSeconds = 0.5f;
    // The preference the settings screen writes once the player has picked a language.
    static constexpr const char* kLanguageSelectedKey = "LANGUAGE_SELECTED";

    engine::Ref<SceneFader> canvas;
    LoadingPictureSet images;
    engine::Ref<engine::Text> txtLoading;
    std::shared_ptr<engine::AsyncOperation> async;
    float time = 0;
    int stage = 0;
    std::shared_ptr<ShaderVariantCollection> collection;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void LanguageAutoSelect();
    void UpdateTime();
    // For a start control on the first scene: lets the load take over and fades the cover out.
    void DoStart();
};
