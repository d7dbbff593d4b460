// One crop rock of a crop field: it has hit points, breaks into two raw tokens for the worker
// that gathers it, pays like a slime and grows back after eight minutes. Inert (state -1) while
// its field is not built; the field shows it and the island's progress grows it.
#pragma once

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Math.h"

namespace engine {
class GameObject;
class Material;
class Prefab;
}  // namespace engine

class DropManager;
class ProgressCropBar;
class Worker;

class Crop : public engine::Behaviour {
public:
    static constexpr int kInert = -1;
    static constexpr int kBroken = 0;
    static constexpr int kGrown = 1;
    static constexpr float kFullHp = 100;
    static constexpr float kGrowSeconds = 480;
    static constexpr int kTokens = 2;
    static constexpr float kBaseShrinkDelay = 3.f;
    static constexpr int kSnailDrop = 5;
    static constexpr double kSnailGapMinutes = 10;
    static constexpr float kSnailSpread = 2.5f;
    static constexpr engine::Color kFlashColor{3, 3, 3, 1};

    int state = kInert;
    float hp = kFullHp;
    float growTime = 0;
    float growTimeMax = 0;
    engine::Ref<engine::Transform> stone;   // first child: the rock
    engine::Ref<engine::Transform> bottom;  // second child: its base
    engine::Ref<engine::GameObject> col;    // third child: holds its collider
    std::shared_ptr<engine::Material> material;
    engine::Ref<ProgressCropBar> progressBar;
    const engine::Prefab* wheatPrefab = nullptr;  // hit effect
    const engine::Prefab* brokeVfx = nullptr;
    const engine::Prefab* gainPrefab = nullptr;   // the token it breaks into
    const engine::Prefab* rewardVfx = nullptr;
    const engine::Prefab* snailPrefab = nullptr;  // the snail drop a broken rock may bring
    engine::Vector3 originPos;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Grows back: after `delay` seconds it stands grown with full hit points.
    void DoGrow(float delay);
    // One gathering hit; true when it broke the rock.
    bool DoGather(float dmg, Worker* worker);
    void Hide();

    // A broken rock brings a snail drop outside the tutorial while none lies on the island, today's
    // snails are below their cap and ten minutes have passed since the last snail appeared.
    static bool SnailDue(const DropManager& drops, bool tutorial, engine::DateTime now);

private:
    void DoCollect(Worker* worker);
    void DropSnail();
};
