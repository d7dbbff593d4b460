/*
 * Drives one rock through its cycle of standing, being hit, breaking and growing back. DoGather
 * takes the hits and calls DoCollect on the breaking one, which pays out, reports the tasks and
 * may drop a snail. From then on Update counts the time in the broken state and calls DoGrow,
 * which restores hit points and collider. The state field decides whether time is counted, so an
 * inert rock never grows by itself.
 */
#include "Home/Crop.h"

#include "Home/CropOffice.h"
#include "Home/Gains.h"
#include "Home/IslandRoster.h"
#include "Home/Slime.h"
#include "Managers/DropManager.h"
#include "Managers/EmpireManager.h"
#include "Managers/HomeManager.h"
#include "Managers/ObjectPoolManager.h"
#include "Managers/SaveManager.h"
#include "Managers/TaskManager.h"
#include "UI/ProgressCropBar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/DOTween.h"

using engine::Vector3;

namespace {

constexpr int kTaskGather = 3;
constexpr int kEmpireGathered = 2;
constexpr float kFlashSeconds = 0.1f;
constexpr float kWobbleStep = 0.05f;
constexpr float kGrowOvershoot = 1.2f;
constexpr float kGrowSeconds = 0.2f;
constexpr float kSettleSeconds = 0.1f;
constexpr float kSnailJumpPower = 3.f;
constexpr float kSnailJumpSeconds = 0.3f;
constexpr float kSnailLift = 0.25f;

// Accepts a null part, because Awake leaves a reference empty when the rock has fewer children.
void Show(engine::Transform* part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}

}  // namespace

void Crop::Awake() {
    engine::Transform* self = transform();
    if (self->childCount() > 0) stone = self->GetChild(0);
    if (self->childCount() > 1) bottom = self->GetChild(1);
    if (self->childCount() > 2) col = self->GetChild(2)->gameObject();
    // The first material is taken only after checking that the renderer has one; without it the
    // rock is gathered without the flash.
    if (stone) {
        if (auto* renderer = stone->gameObject()->GetComponent<engine::Renderer>(); renderer && !renderer->sharedMaterials().empty())
            material = renderer->materials()[0];
    }
    progressBar = GetComponent<ProgressCropBar>();
    // This is the class constant of 480 seconds, the wait between breaking and growing back.
    growTimeMax = kGrowSeconds;
    originPos = self->position();
}

void Crop::Start() {
    // Hit points start at 100, so the parts are hidden only for a rock that has none left when it
    // starts.
    if (hp > 0) return;
    Show(stone.get(), false);
    if (col) col->SetActive(false);
    if (bottom) bottom->set_localScale(Vector3::zero());
}

void Crop::Update() {
    // Inert and grown rocks leave here, so only a broken one gathers time towards its return.
    if (state != kBroken) return;
    growTime += engine::Time::deltaTime();
    if (growTime >= growTimeMax) DoGrow(0);
}

// The rock is shown at zero scale at once, but its state, hit points and collider change only when
// the delay has passed. Until then the old state stays in force, which lets a field start its
// rocks one after another.
void Crop::DoGrow(float delay) {
    if (bottom) bottom->set_localScale(Vector3::zero());
    if (stone) {
        stone->set_localScale(Vector3::zero());
        Show(stone.get(), true);
    }
    // The frame update counts afresh, so it does not grow the rock twice.
    growTime = 0;
    const engine::Ref<Crop> self(this);
    engine::DOTween::DelayedCall(delay, [self] {
        if (!self) return;
        self->state = kGrown;
        self->growTime = 0;
        if (self->col) self->col->SetActive(true);
        self->hp = kFullHp;
        if (engine::Transform* rock = self->stone.get()) {
            // Width and depth are full from the start, so the rock rises from the ground in height
            // only, to 1.2 and then back to 1.
            rock->set_localScale(Vector3(1, 0, 1));
            engine::DOTween::Sequence()
                .Append(engine::DOScaleY(rock, kGrowOvershoot, kGrowSeconds))
                .Append(engine::DOScaleY(rock, 1.f, kSettleSeconds))
                .SetTarget(rock);
        }
        if (engine::Transform* base = self->bottom.get()) engine::DOScale(base, 1.f, kGrowSeconds).SetTarget(base);
    }).SetTarget(this);
}

// A hit of 30 on a full rock leaves 70 and sets the bar to 0.7. The fourth such hit takes the hit
// points to -20, so the rock breaks and the result is true.
bool Crop::DoGather(float dmg, Worker* worker) {
    if (material) material->set_color(kFlashColor);
    const engine::Ref<Crop> self(this);
    // The flash lasts 0.1 seconds; then the colour goes back to white and the whole object wobbles
    // for 0.15 seconds, ending at scale 1.
    engine::DOTween::DelayedCall(kFlashSeconds, [self] {
        if (!self) return;
        if (self->material) self->material->set_color(engine::Color::white());
        engine::Transform* rock = self->transform();
        engine::DOTween::Sequence()
            .Append(engine::DOScale(rock, 0.9f, kWobbleStep))
            .Append(engine::DOScale(rock, 1.05f, kWobbleStep))
            .Append(engine::DOScale(rock, 1.f, kWobbleStep))
            .SetTarget(rock);
    }).SetTarget(this);
    Slime::PlaceEffect(wheatPrefab, transform()->position());
    hp -= dmg;
    if (progressBar) progressBar->UpdateHealthBar(hp / kFullHp);
    if (hp > 0) return false;
    DoCollect(worker);
    return true;
}

void Crop::DoCollect(Worker* worker) {
    // Setting the state and clearing the time together starts the full wait in Update from zero.
    state = kBroken;
    growTime = 0;
    Show(stone.get(), false);
    if (col) col->SetActive(false);
    const Vector3 at = transform()->position();
    Slime::PlaceEffect(brokeVfx, at);
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    // Tokens need the pool, the prefab and a worker to go to; if one is missing the rock still
    // breaks, pays and reports its tasks.
    for (int i = 0; pool && gainPrefab && worker && i < kTokens; ++i) {
        engine::GameObject* token = pool->GetObj(*gainPrefab, at);
        Gains* gains = token ? token->GetComponent<Gains>() : nullptr;
        if (!gains) continue;
        gains->DoMined(worker);
        // Set after DoMined so that a token from the pool appears at full size, whatever scale it
        // came with.
        token->transform()->set_localScale(Vector3::one());
    }
    if (engine::Transform* base = bottom.get()) {
        // The base stays for three seconds after the rock has vanished and then shrinks away.
        engine::DOTween::Sequence().AppendInterval(kBaseShrinkDelay).Append(engine::DOScale(base, 0.f, kGrowSeconds)).SetTarget(base);
    }
    const HomeManager* home = HomeManager::Instance();
    const CropOffice* office = IslandRoster::Current().cropOffice.get();
    // The pay is the office's pence times the home bonus rate: 20 pence at a rate of 2 pay 40.
    // Without an office on the island nothing is paid.
    if (home && office) Slime::PayAt(office->pence * engine::BigDecimal(home->bonusRate), at, progressBar.get(), rewardVfx);
    if (TaskManager* tasks = TaskManager::Instance()) tasks->CheckTask(kTaskGather, 1);
    if (EmpireManager* empire = EmpireManager::Instance()) empire->CheckTask(kEmpireGathered, 1);
    const DropManager* drops = DropManager::Instance();
    if (drops && SnailDue(*drops, SaveManager::IsGuideRunning(), engine::Clock::Current().Now())) DropSnail();
}

bool Crop::SnailDue(const DropManager& drops, bool tutorial, engine::DateTime now) {
    if (tutorial || drops.drops[kSnailDrop]) return false;
    if (drops.dailys[kSnailDrop] >= drops.dailyMax[kSnailDrop]) return false;
    // Timed from the snail's own last appearance.
    return (now - drops.effectiveTimes[kSnailDrop]).TotalMinutes() >= kSnailGapMinutes;
}

// The snail jumps off the rock to a spot beside it.
void Crop::DropSnail() {
    DropManager* drops = DropManager::Instance();
    if (!drops || !snailPrefab) return;
    engine::GameObject* snail = engine::Instantiate(*snailPrefab, nullptr);
    if (!snail) return;
    // The slot and the time are what SnailDue reads, so filling both here holds back another snail
    // while this one exists and for ten minutes after it appeared.
    drops->drops[kSnailDrop] = snail;
    drops->effectiveTimes[kSnailDrop] = engine::Clock::Current().Now();
    const Vector3 at = transform()->position();
    snail->transform()->set_position(at);
    // The landing spot lies up to 2.5 units away along x and along z, and 0.25 above the rock's
    // position.
    const Vector3 to = at + Vector3(engine::Random::Range(-kSnailSpread, kSnailSpread), kSnailLift,
                                    engine::Random::Range(-kSnailSpread, kSnailSpread));
    engine::DOJump(snail->transform(), to, kSnailJumpPower, 1, kSnailJumpSeconds).SetTarget(snail->transform());
}

void Crop::Hide() {
    if (bottom) bottom->set_localScale(Vector3::zero());
    Show(stone.get(), true);
}
