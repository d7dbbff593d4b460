// The script of the scene "Loading", shown between two islands: it uncovers the clouds, shows the
// new island's picture and loads the island in the background with its activation held. Once the
// load is ready and more than 6 s have passed it plays a 2.5-s closing sequence (the clouds
// gather) and lets the island take over.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Loading : public engine::Behaviour {
public:
    static constexpr float kTickSeconds = 0.5f;
    static constexpr float kShowDelay = 0.5f;
    static constexpr float kMinimumSeconds = 6.f;
    static constexpr float kReadyProgress = 0.9f;
    static constexpr float kCloudDelay = 1.5f;
    static constexpr float kActivationDelay = 1.f;  // after the clouds start gathering
    // Parameter of `anim`: 0 once the picture is up, 1 when the closing sequence starts.
    static constexpr const char* kStateParameter = "state";

    engine::Ref<engine::Text> txtLoading;
    std::shared_ptr<engine::AsyncOperation> async;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Image> img;
    float time = 0;
    int stage = 0;
    // Island pictures by island number mod 4.
    std::vector<std::string> sprites;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateTime();
    // The closing sequence.
    void DoStart();
};
