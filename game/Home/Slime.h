// One slime of the island's slime field. Alive, it wanders inside the field in short hops, runs
// from the avatar or the miner robot when one comes near and hurries back when it strays out of
// the field. A harvester's hits flash it and take its hit points; at zero it dies, drops one or
// two raw tokens into the harvesting worker's bag, pays the mine office's pence and counts for
// the tasks, then grows back at a new spot after the office's cooldown. Hops end when its move
// animation ends (the "DoIdle" event). It is inside the field while it stands in a work zone.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Math.h"
#include "engine/math/BigDecimal.h"

namespace engine {
class Animator;
class BoxCollider;
class GameObject;
class Material;
class Prefab;
class Rigidbody;
}  // namespace engine

class CropOffice;
class ProgressCropBar;
class SlimeField;
class Worker;

class Slime : public engine::Behaviour {
public:
    static constexpr int kDormant = -1;
    static constexpr int kDead = 0;
    static constexpr int kAlive = 1;
    static constexpr float kFullHp = 100;
    // Sight: a slime that has noticed its target keeps running from it up to the far range and
    // only notices one at the near range.
    static constexpr float kNearSight = 3.f;
    static constexpr float kFarSight = 4.5f;
    static constexpr float kAlertInterval = 0.15f;
    static constexpr float kFleeFactor = 0.6f;
    static constexpr float kFlashSeconds = 0.1f;
    static constexpr engine::Color kFlashColor{3, 3, 3, 1};
    // Below the hit-point bar: the reward effect and the floating amount.
    static constexpr float kRewardBelowBar = 1.2f;
    static constexpr float kTextBelowBar = 0.2f;

    float hp = kFullHp;
    int state = kAlive;
    float growTime = 0;
    bool isMoving = false;
    bool isFlee = false;
    float moveDistance = 0.4f;
    float moveTime = 0.2f;
    float fleeTime = 0.2f;
    float actionInterval = 0.6f;
    float rotateSpeed = 10;
    float timeDuration = 0;
    float moveDuration = 0;
    float visionRange = 4;
    float speed = 0;
    engine::Vector3 dir;
    bool isGround = false;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> player;  // the avatar
    engine::Ref<engine::Transform> worker;  // the miner robot
    engine::Ref<CropOffice> office;
    float vfxTime = 0;
    float vfxTimeMax = 0.15f;
    std::array<std::shared_ptr<engine::Material>, 2> materials;
    engine::Color materialColor;
    std::array<engine::Color, 2> deadColor{engine::Color::white(), engine::Color::white()};
    const engine::Prefab* wheatPrefab = nullptr;  // hit effect
    const engine::Prefab* gainPrefab = nullptr;   // the dropped token
    const engine::Prefab* rewardVfx = nullptr;
    engine::Ref<ProgressCropBar> progressBar;
    engine::Ref<engine::GameObject> body;  // the model, first child
    engine::Ref<engine::BoxCollider> boxCollider;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Animator> anim;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    // One harvest hit; true when it killed the slime.
    bool DoGather(float dmg, Worker* harvester);
    // The end of a hop.
    void DoIdle();
    // Alive with full hit points at once, wherever it stands (a new island's arrival).
    void Awaken();

    // Shared with the bandit slime: the body's flash colour (each material keeps its alpha), the
    // pooled "Die" burst in the slime's colours, a pooled effect at a world position (none
    // without a template or a pool), and the pay of a fallen one: the reward effect below its
    // bar, the pence and the floating amount.
    static void PaintBody(const std::array<std::shared_ptr<engine::Material>, 2>& body, engine::Color color);
    static engine::GameObject* ShowDieEffect(engine::Vector3 pos, const std::array<engine::Color, 2>& colors);
    static engine::GameObject* PlaceEffect(const engine::Prefab* prefab, engine::Vector3 pos);
    static void PayAt(const engine::BigDecimal& pay, engine::Vector3 pos, const ProgressCropBar* bar,
                      const engine::Prefab* rewardVfx);

private:
    void Live(float dt);
    void Regrow(float dt);
    float ChooseTarget();
    void Look(float toTarget);
    void StartMove();
    engine::Vector3 FleeDirection() const;
    engine::Vector3 WanderDirection();
    void Turn(float dt);
    engine::Vector3 KeepInField(engine::Vector3 next) const;
    engine::Vector3 FieldCentre() const;
    float MoveSeconds() const { return isFlee ? fleeTime : moveTime; }
    void Flash();
    void DoCollect(Worker* harvester);
    void DropGoods(Worker* harvester);
    void Pay();
    void GrowUp();
    void ShowAlive(bool alive);

    engine::Ref<SlimeField> field_;
    // The direction the heading was last taken from, and whether it gave one.
    engine::Vector3 headingFrom_;
    bool hasHeading_ = false;
    // The look rotation of the last heading, which a slime keeps for many frames.
    engine::Vector3 lookHeading_;
    engine::Quaternion lookRotation_;
    // Set to face it, and the pose version right after.
    bool faced_ = false;
    std::uint32_t facedVersion_ = 0;
};
