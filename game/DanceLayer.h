// A loading screen that loads a scene by itself: kept across loads with its parent, it fades in
// (through the UIFader on its object) and ticks every second through its pictures; on its second
// tick it clears the navigation data and loads the island (state 0) or the four-seasons battle
// scene in the background. No scene change of the game uses it.
#pragma once

#include "UI/LoadingPictures.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}  // namespace engine

class DanceLayer : public engine::Behaviour {
public:
    static constexpr float kTickSeconds = 1.f;
    static constexpr int kLoadStage = 2;

    LoadingPictureSet images;
    int stage = 0;
    engine::Ref<engine::Text> txtLoading;
    engine::Ref<engine::GameObject> txtTitle;
    int state = 0;  // 0 loads the island, anything else the four-seasons battle scene

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateTime();
};
