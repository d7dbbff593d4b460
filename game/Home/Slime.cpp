#include "Home/Slime.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "Home/CropOffice.h"
#include "Home/Gains.h"
#include "Home/HomeTrigger.h"
#include "Home/IslandRoster.h"
#include "Home/SlimeField.h"
#include "Home/Worker.h"
#include "Managers/BuildManager.h"
#include "Managers/EmpireManager.h"
#include "Managers/HomeManager.h"
#include "Managers/ObjectPoolManager.h"
#include "Managers/TaskManager.h"
#include "Tools/Direction.h"
#include "UI/ProgressCropBar.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/BigDecimal.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

using engine::Vector3;

namespace {

constexpr const char* kDieEffect = "Die";
constexpr const char* kResetColor = "ResetColor";
constexpr int kTaskGatherSlimes = 3;
constexpr int kEmpireSlimesGathered = 2;
constexpr float kShortPause = 0.3f;
constexpr float kShortPauseChance = 0.3f;
constexpr float kLongPauseMin = 2.f;
constexpr float kLongPauseMax = 6.f;
constexpr float kTwoTokensChance = 0.5f;
constexpr float kTurnEpsilon = 1e-10f;
constexpr float kFacingTolerance = 1e-5f;
constexpr int kDieParticles = 3;

Vector3 Flat(Vector3 v) { return Vector3(v.x, 0, v.z); }

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Whether a rotation is within a hundred-thousandth in each part of another (or of its negative,
// the same rotation): about a thousandth of a degree.
bool Faces(const engine::Quaternion& q, const engine::Quaternion& heading) {
    const float sign = engine::Quaternion::Dot(q, heading) < 0 ? -1.f : 1.f;
    return std::abs(q.x - sign * heading.x) <= kFacingTolerance && std::abs(q.y - sign * heading.y) <= kFacingTolerance &&
           std::abs(q.z - sign * heading.z) <= kFacingTolerance && std::abs(q.w - sign * heading.w) <= kFacingTolerance;
}

bool Outside(Vector3 local, engine::Vector2 min, engine::Vector2 max) {
    return local.x < min.x || local.x > max.x || local.z < min.y || local.z > max.y;
}

// This renderer's own copy of a material slot of a model's child, so that one slime flashes alone.
std::shared_ptr<engine::Material> OwnMaterial(engine::GameObject* model, int child, std::size_t slot) {
    if (!model || model->childCount() <= child) return nullptr;
    auto* renderer = model->GetChild(child)->GetComponent<engine::Renderer>();
    if (!renderer || renderer->sharedMaterials().size() <= slot) return nullptr;
    return renderer->materials()[slot];
}

}  // namespace

void Slime::Awake() {
    engine::Transform* self = transform();
    if (self->childCount() > 0) body = self->GetChild(0)->gameObject();
    boxCollider = GetComponent<engine::BoxCollider>();
    rb = GetComponent<engine::Rigidbody>();
    anim = GetComponent<engine::Animator>();
    progressBar = GetComponent<ProgressCropBar>();
    if (engine::Transform* parent = self->parent()) field_ = parent->gameObject()->GetComponent<SlimeField>();
    materials[0] = OwnMaterial(body.get(), 0, 0);
    materials[1] = OwnMaterial(body.get(), 1, 1);
    if (materials[0]) materialColor = materials[0]->color();
    engine::AnimationEvents::Subscribe(this, "DoIdle", &Slime::DoIdle);
}

void Slime::Start() {
    const IslandRoster& roster = IslandRoster::Current();
    if (Worker* avatar = roster.GetWorker(WorkerType::Player)) player = avatar->transform();
    if (Worker* miner = roster.GetWorker(WorkerType::Miner)) worker = miner->transform();
    office = roster.cropOffice;
    const HomeManager* home = HomeManager::Instance();
    if (state == kDormant && home && home->circulate > 0) state = kAlive;
    const bool alive = hp > 0 && state > 0;
    ShowAlive(alive);
    if (alive && hp < kFullHp && progressBar) progressBar->UpdateHealthBar(hp / kFullHp);
}

void Slime::Awaken() {
    state = kAlive;
    hp = kFullHp;
    ShowAlive(true);
}

void Slime::Update() {
    const float dt = engine::Time::deltaTime();
    vfxTime += dt;
    if (state == kAlive) {
        Live(dt);
    } else if (state == kDead) {
        Regrow(dt);
    }
}

void Slime::Live(float dt) {
    timeDuration += dt;
    if (!isMoving) {
        Look(ChooseTarget());
        if (actionInterval <= timeDuration) StartMove();
    }
    Turn(dt);
}

// The miner robot only when it is out and strictly closer; the avatar otherwise. Hands back the
// distance to the one chosen (infinite when there is none), each distance measured once.
float Slime::ChooseTarget() {
    const Vector3 here = transform()->position();
    engine::Transform* avatar = player.get();
    engine::Transform* miner = worker.get();
    constexpr float kNone = std::numeric_limits<float>::infinity();
    const float toAvatar = avatar ? Vector3::Distance(avatar->position(), here) : kNone;
    if (miner && miner->gameObject()->activeInHierarchy()) {
        const float toMiner = Vector3::Distance(miner->position(), here);
        if (!avatar || toMiner < toAvatar) {
            target = miner;
            return toMiner;
        }
    }
    target = avatar;
    return toAvatar;
}

void Slime::Look(float toTarget) {
    const bool inSight = toTarget <= visionRange;
    isFlee = inSight;
    visionRange = inSight ? kFarSight : kNearSight;
    if (inSight) actionInterval = kAlertInterval;
}

void Slime::StartMove() {
    if (anim) {
        anim->SetBool("isFlee", isFlee);
        anim->SetTrigger("Move");
    }
    isMoving = true;
    timeDuration = 0;
    moveDuration = 0;
    if (!isGround) {
        // Not normalised: the farther it strayed, the faster it comes back.
        dir = FieldCentre() - transform()->position();
    } else if (isFlee) {
        dir = FleeDirection();
    } else {
        dir = WanderDirection();
    }
    speed = (isFlee ? kFleeFactor : 1.f) * moveDistance / (isFlee ? fleeTime : moveTime);
}

// Away from the target; cornered, it slides along the fence instead.
Vector3 Slime::FleeDirection() const {
    Vector3 away = target ? Flat(transform()->position() - target->position()).normalized() : Vector3::zero();
    const Vector3 next = transform()->localPosition() + away;
    if (next.x > SlimeField::kRoamMax.x || next.x < SlimeField::kRoamMin.x) {
        away = Vector3(0, 0, away.z > 0 ? 1.f : -1.f);
    } else if (next.z > SlimeField::kRoamMax.y || next.z < SlimeField::kRoamMin.y) {
        away = Vector3(away.x > 0 ? 1.f : -1.f, 0, 0);
    }
    return away;
}

Vector3 Slime::WanderDirection() {
    const Vector3 heading = Outside(transform()->localPosition(), SlimeField::kRoamMin, SlimeField::kRoamMax)
                                ? Flat(FieldCentre() - transform()->position())
                                : Direction::GetRandomDir();
    actionInterval = engine::Random::value() < kShortPauseChance ? kShortPause
                                                                  : engine::Random::Range(kLongPauseMin, kLongPauseMax);
    return heading.normalized();
}

void Slime::Turn(float dt) {
    // The heading follows from the direction alone, which stays the same from hop to hop.
    if (!SameBits(dir, headingFrom_)) {
        headingFrom_ = dir;
        const Vector3 heading = Flat(dir).normalized();
        hasHeading_ = dir.sqrMagnitude() >= kTurnEpsilon && heading != Vector3::zero();
        if (hasHeading_ && !SameBits(heading, lookHeading_)) {
            lookHeading_ = heading;
            lookRotation_ = engine::Quaternion::LookRotation(heading);
            faced_ = false;
        }
    }
    if (!hasHeading_) return;
    engine::Transform* self = transform();
    // Facing the same heading from the same pose, setting it again would change nothing.
    if (faced_ && self->worldVersion() == facedVersion_) return;
    const engine::Quaternion from = self->rotation();
    // Close to its heading the blend only stirs the last bits, each stir a new pose for the
    // physics step and the bar. Set to the heading itself, the slime keeps the same local
    // rotation from then on.
    faced_ = Faces(from, lookRotation_);
    self->set_rotation(faced_ ? lookRotation_ : engine::Quaternion::Slerp(from, lookRotation_, dt * rotateSpeed));
    if (!faced_) return;
    // Composed first, so that any later change shows in the version.
    static_cast<void>(self->rotation());
    facedVersion_ = self->worldVersion();
}

void Slime::FixedUpdate() {
    // Each look-up of a reference costs a table read; a slime steps every fixed step.
    engine::Rigidbody* body = rb.get();
    if (!body) return;
    const float step = engine::Time::deltaTime();
    const Vector3 at = body->position();
    const Vector3 next = KeepInField(at + dir * speed * step);
    // Held where it stands, a body that is not kinematic is left as it is by the move.
    if (!SameBits(next, at) || body->isKinematic) body->MovePosition(next);
    moveDuration += step;
    if (moveDuration > 2 * MoveSeconds()) speed = 0;
}

// One axis a step: an x beyond the fence is pulled back first, z only once x is inside.
Vector3 Slime::KeepInField(Vector3 next) const {
    const Vector3 centre = FieldCentre();
    const Vector3 offset = next - centre;
    if (offset.x < SlimeField::kFenceMin.x || offset.x > SlimeField::kFenceMax.x) {
        next.x = centre.x + engine::Mathf::Clamp(offset.x, SlimeField::kFenceMin.x, SlimeField::kFenceMax.x);
    } else if (offset.z < SlimeField::kFenceMin.y || offset.z > SlimeField::kFenceMax.y) {
        next.z = centre.z + engine::Mathf::Clamp(offset.z, SlimeField::kFenceMin.y, SlimeField::kFenceMax.y);
    }
    return next;
}

Vector3 Slime::FieldCentre() const {
    const SlimeField* field = field_.get();
    if (!field) return transform()->position();
    if (const engine::Transform* zone = field->trigger.get()) return zone->position();
    return field->transform()->position();
}

void Slime::DoIdle() {
    isMoving = false;
    speed = 0;
}

void Slime::OnTriggerEnter(engine::Collider* other) {
    if (other->GetComponent<HomeTrigger>()) isGround = true;
}

void Slime::OnTriggerExit(engine::Collider* other) {
    if (other->GetComponent<HomeTrigger>()) isGround = false;
}

bool Slime::DoGather(float dmg, Worker* harvester) {
    // A harvester hits every physics step: the flash and its effect are spaced out.
    if (vfxTime > vfxTimeMax) {
        Flash();
        PlaceEffect(wheatPrefab, transform()->position());
        vfxTime = 0;
    }
    hp -= dmg;
    if (progressBar) progressBar->UpdateHealthBar(hp / kFullHp);
    if (hp > 0) return false;
    DoCollect(harvester);
    return true;
}

void Slime::Flash() {
    PaintBody(materials, kFlashColor);
    Invoke(kResetColor, [this] { PaintBody(materials, materialColor); }, kFlashSeconds);
}

void Slime::PaintBody(const std::array<std::shared_ptr<engine::Material>, 2>& body, engine::Color color) {
    for (const auto& material : body) {
        if (!material) continue;
        material->set_color(engine::Color(color.r, color.g, color.b, material->color().a));
    }
}

void Slime::DoCollect(Worker* harvester) {
    state = kDead;
    ShowAlive(false);
    ShowDieEffect(transform()->position(), deadColor);
    DropGoods(harvester);
    Pay();
    if (TaskManager* tasks = TaskManager::Instance()) tasks->CheckTask(kTaskGatherSlimes, 1);
    if (EmpireManager* empire = EmpireManager::Instance()) empire->CheckTask(kEmpireSlimesGathered, 1);
}

// The pooled burst in a slime's colours (the outer two parts the first, the middle the second),
// handed back for callers that size it.
engine::GameObject* Slime::ShowDieEffect(Vector3 pos, const std::array<engine::Color, 2>& colors) {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    engine::GameObject* effect = pool ? pool->GetObj(kDieEffect, pos) : nullptr;
    if (!effect) return nullptr;
    effect->transform()->set_localScale(Vector3::one());
    for (int i = 0; i < kDieParticles && i < effect->childCount(); ++i) {
        if (auto* particles = effect->GetChild(i)->GetComponent<engine::ParticleSystem>())
            particles->main.startColor = colors[i == 1 ? 1 : 0];
    }
    return effect;
}

// One or two tokens, into the bag while it has room, to the ground after that.
void Slime::DropGoods(Worker* harvester) {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    if (!pool || !gainPrefab || !harvester) return;
    const int count = engine::Random::value() < kTwoTokensChance ? 2 : 1;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* token = pool->GetObj(*gainPrefab, transform()->position());
        Gains* gains = token ? token->GetComponent<Gains>() : nullptr;
        if (!gains) continue;
        gains->DoMined(harvester);
        token->transform()->set_localScale(Vector3::one());
    }
}

void Slime::Pay() {
    const HomeManager* home = HomeManager::Instance();
    if (!home || !office) return;
    PayAt(office->pence * engine::BigDecimal(home->bonusRate), transform()->position(), progressBar.get(), rewardVfx);
}

void Slime::PayAt(const engine::BigDecimal& pay, Vector3 pos, const ProgressCropBar* bar,
                  const engine::Prefab* rewardVfx) {
    HomeManager* home = HomeManager::Instance();
    if (!home) return;
    const Vector3 barOffset = bar ? bar->localPos : Vector3::zero();
    PlaceEffect(rewardVfx, pos + barOffset - Vector3::up() * kRewardBelowBar);
    home->UpdatePence(pay, 0);
    if (BuildManager* build = BuildManager::Instance()) build->ShowTxt(pay, pos + barOffset - Vector3::up() * kTextBelowBar);
}

void Slime::Regrow(float dt) {
    growTime += dt;
    if (office && growTime >= office->slimeCdTime) GrowUp();
}

void Slime::GrowUp() {
    growTime = 0;
    timeDuration = 0;
    hp = kFullHp;
    state = kAlive;
    ShowAlive(true);
    if (anim) anim->SetTrigger("Born");
    transform()->set_localPosition(SlimeField::RandomSpot());
}

void Slime::ShowAlive(bool alive) {
    if (body) body->SetActive(alive);
    if (boxCollider) boxCollider->set_enabled(alive);
    if (rb) rb->isKinematic = !alive;
}

engine::GameObject* Slime::PlaceEffect(const engine::Prefab* prefab, Vector3 pos) {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    if (!pool || !prefab) return nullptr;
    return pool->GetObj(*prefab, pos);
}
