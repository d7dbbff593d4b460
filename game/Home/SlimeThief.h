// The bandit slime: a slime that walks to one of four spots by the warehouse in short steps,
// takes a product there and is beaten like a slime, paying and handing back what it carried when
// it falls. Nothing on the island sends one out yet.
#pragma once

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Math.h"

namespace engine {
class Animator;
class Material;
class NavMeshAgent;
class Prefab;
}  // namespace engine

class Gains;
class ProgressCropBar;

class SlimeThief : public engine::Behaviour {
public:
    static constexpr float kFullHp = 100;
    static constexpr float kAnimSpeed = 0.7f;
    static constexpr float kStealReach = 0.2f;
    // The four spots, from the warehouse.
    static constexpr std::array<engine::Vector3, 4> kSpots{
        engine::Vector3(1.6f, 0, -2.1f), engine::Vector3(3.3f, 0, 0), engine::Vector3(0, 0, -2.1f),
        engine::Vector3(3.4f, 0, -2.1f)};

    float hp = kFullHp;
    float moveDistance = 1;
    float moveTime = 0.25f;
    float actionInterval = 0.6f;
    float rotateSpeed = 10;
    float timeDuration = 0;
    bool isMoving = false;
    int index = 0;
    engine::Vector3 targetPos;
    bool isBack = false;
    engine::Ref<Gains> gain;  // what it carries off
    engine::Ref<engine::Transform> bagNode;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Animator> anim;
    std::array<std::shared_ptr<engine::Material>, 2> materials;
    engine::Color materialColor;
    std::array<engine::Color, 2> deadColor{engine::Color::white(), engine::Color::white()};
    const engine::Prefab* wheatPrefab = nullptr;
    const engine::Prefab* rewardVfx = nullptr;
    engine::Ref<ProgressCropBar> progressBar;

    void Awake() override;
    void Update() override;

    // Sets out for spot idx (0..3).
    void Init(int idx);
    void DoIdle();
    // One hit; true when it beat the thief.
    bool DoGather(float dmg);
    void GainGains(Gains* gains);

private:
    void DoMove();
    void Defeat();
};
