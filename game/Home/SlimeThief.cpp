/*
 * Runs one thief as a hop cycle: a single timer in Update alternates DoMove and DoIdle, and the
 * check at the end of a hop decides whether the theft happens. Awake gathers the parts that Init
 * then uses to set the pace and start the first hop. Hits arrive through DoGather, which ends in
 * Defeat once the hit points run out. Painting, effects and payment go through Slime's static
 * helpers.
 */
#include "Home/SlimeThief.h"

#include <vector>

#include "Home/Gains.h"
#include "Home/GainsHolders.h"
#include "Home/IslandRoster.h"
#include "Home/Slime.h"
#include "Home/WareHouse.h"
#include "Home/Worker.h"
#include "Managers/BuildManager.h"
#include "Managers/HomeManager.h"
#include "Managers/TaskManager.h"
#include "UI/ProgressCropBar.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

using engine::Vector3;

namespace {

constexpr const char* kResetColor = "ResetColor";
constexpr int kTaskDefeatBandits = 113;
// A beaten thief pays this share of the island's profit per minute, in single precision.
constexpr float kProfitShare = 0.1f;

}  // namespace

void SlimeThief::Awake() {
    agent = GetComponent<engine::NavMeshAgent>();
    anim = GetComponentInChildren<engine::Animator>();
    progressBar = GetComponent<ProgressCropBar>();
    const std::vector<engine::Renderer*> renderers = gameObject()->GetComponentsInChildren<engine::Renderer>();
    if (!renderers.empty() && renderers[0]->sharedMaterials().size() > 1) materials[0] = renderers[0]->materials()[1];
    if (renderers.size() > 1 && !renderers[1]->sharedMaterials().empty()) materials[1] = renderers[1]->materials()[0];
    // Only the first material's colour is remembered, and the reset after a flash paints both
    // materials with it.
    if (materials[0]) materialColor = materials[0]->color();
}

void SlimeThief::Init(int idx) {
    index = idx;
    const GainsWareHouse* house = IslandRoster::Current().wareHouse.get();
    const Vector3 origin = house ? house->transform()->position() : transform()->position();
    // The modulo keeps the lookup inside the table: idx 5 gives spot 1. With the warehouse at (10,
    // 0, 10) that is (13.3, 0, 10).
    targetPos = origin + kSpots[static_cast<std::size_t>(idx) % kSpots.size()];
    if (anim) anim->speed = kAnimSpeed;
    // With the defaults this is 1 / 0.25 = 4 units per second, so a hop covers about one unit.
    if (agent) agent->speed = moveDistance / moveTime;
    DoMove();
}

void SlimeThief::Update() {
    // The timer restarts only in DoMove, so actionInterval is measured from the start of a hop:
    // 0.25 s moving, then about 0.35 s standing, by default.
    timeDuration += engine::Time::deltaTime();
    if (isMoving && timeDuration >= moveTime) {
        DoIdle();
    } else if (!isMoving && timeDuration >= actionInterval) {
        DoMove();
    }
    const Vector3 at = transform()->position();
    transform()->set_position(Vector3(at.x, 0, at.z));
}

void SlimeThief::DoMove() {
    timeDuration = 0;
    if (anim) anim->SetTrigger("Move");
    isMoving = true;
    if (agent) agent->isStopped = false;
}

void SlimeThief::DoIdle() {
    isMoving = false;
    if (agent) agent->isStopped = true;
    if (anim && !anim->GetCurrentAnimatorStateInfo(0).IsName("Stand")) anim->SetTrigger("Idle");
    // Later hops stop here once isBack is set, so a thief makes one attempt at most.
    if (isBack || Vector3::Distance(transform()->position(), targetPos) > kStealReach) return;
    if (auto* house = dynamic_cast<WareHouse*>(IslandRoster::Current().wareHouse.get())) house->StealStorage(this);
    isBack = true;
}

bool SlimeThief::DoGather(float dmg) {
    Slime::PaintBody(materials, Slime::kFlashColor);
    Invoke(kResetColor, [this] { Slime::PaintBody(materials, materialColor); }, Slime::kFlashSeconds);
    Slime::PlaceEffect(wheatPrefab, transform()->position());
    hp -= dmg;
    if (progressBar) progressBar->UpdateHealthBar(hp / kFullHp);
    // Exactly zero counts as beaten. A hit of 25 on a fresh thief leaves the bar at 0.75 and
    // returns false.
    if (hp > 0) return false;
    Defeat();
    return true;
}

void SlimeThief::Defeat() {
    const Vector3 here = transform()->position();
    Slime::ShowDieEffect(here, deadColor);
    const HomeManager* home = HomeManager::Instance();
    const BuildManager* build = BuildManager::Instance();
    if (home && build) {
        // A profit of 1000 at bonus rate 1 pays a hair over 100, because 0.1f widened to double is
        // about 0.1000000015.
        const engine::BigDecimal pay = build->GetProgressProfit() * engine::BigDecimal(static_cast<double>(kProfitShare)) *
                                       engine::BigDecimal(static_cast<double>(home->bonusRate));
        Slime::PayAt(pay, here, progressBar.get(), rewardVfx);
    }
    if (TaskManager* tasks = TaskManager::Instance()) tasks->CheckTask(kTaskDefeatBandits, 1);
    // The loot must be handed over before the thief is destroyed below; it goes to the avatar,
    // whoever struck the last blow.
    if (Gains* stolen = gain.get()) {
        if (Worker* avatar = IslandRoster::Current().GetWorker(WorkerType::Player)) stolen->DoMined(avatar);
    }
    engine::Destroy(gameObject());
}

void SlimeThief::GainGains(Gains* gains) { gain = gains; }
