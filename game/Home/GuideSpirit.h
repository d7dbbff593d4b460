// The spirit of the first island: it waits near the submarine's landing, faces the avatar, and
// when the avatar comes up to it either moves the tutorial on (at its talk step) or reports the
// visit to the task chain. Its speech bubble invites the avatar over.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

class DollPlayerController;

class GuideSpirit : public engine::Behaviour {
public:
    static constexpr float kReach = 1.5f;
    static constexpr int kVisitTaskType = 131;
    static constexpr int kRewardDialog = 16;
    static const engine::Vector3 kBubleOffset;

    engine::Ref<engine::GameObject> circle;
    engine::Ref<DollPlayerController> player;
    int state = -1;
    engine::Ref<engine::GameObject> buble;
    engine::Vector3 originPos;
    const engine::Prefab* bublePrefab = nullptr;  // the "npc_buble" template

    void Start() override;
    void Update() override;

    void ShowBuble();

private:
    void HideBuble();
};
