/*
 * Steers the avatar through a frame loop in which HandleMove sets the direction and speed rate and
 * the animation and rotation steps then read them. Three movers share one transform: the character
 * controller for player input, the navigation agent for scripted walks and tweens for arrivals;
 * the move lock, the agent's enabled state and isComeOut decide which is in charge. Start picks an
 * arrival from the hand-off record, and its callbacks clear the battle flag and hand on a win.
 * Payments run from a build zone through DoPay to the site's Builder; the thrown coin is only
 * show.
 */
#include "Home/DollPlayerController.h"

#include <algorithm>
#include <cmath>

#include "Battle/GunnerController.h"
#include "Controller/CameraHomeController.h"
#include "Data/CfgReward.h"
#include "Home/BattleField.h"
#include "Home/BattleStage.h"
#include "Managers/BattleManager.h"
#include "Home/Builder.h"
#include "Home/Doll.h"
#include "Home/Harvester.h"
#include "Home/HomeTrigger.h"
#include "Home/IslandRoster.h"
#include "Home/Traveler.h"
#include "Managers/AudioManager.h"
#include "Managers/BuildManager.h"
#include "Managers/DropManager.h"
#include "Managers/EngineManager.h"
#include "Managers/FabManager.h"
#include "Managers/GuideManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/ObjectPoolManager.h"
#include "Managers/SaveManager.h"
#include "Managers/TechManager.h"
#include "UI/ComicLayer.h"
#include "UI/GuideArrow.h"
#include "UI/Joystick.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/DOTween.h"

using engine::BigDecimal;
using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr const char* kIsMove = "IsMove";
constexpr const char* kIsBattle = "IsBattle";
constexpr const char* kIsVehicle = "IsVehicle";
constexpr const char* kPenceBuild = "PenceBuild";
constexpr int kTechMoveSpeed = 4;        // the tech value that speeds the avatar up
constexpr int kGuideGoOutSubmarine = 1;  // the tutorial's first step
constexpr int kExitDialog = 1;           // the avatar's first words on the island
// A pay tick moves a tenth of the price, split further on cheap sites; the share is the
// single-precision tenth the price tables were tuned with.
constexpr float kPayShare = 0.1f;
const Vector3 kNoDestination(0, -1, 0);

bool ShoesOn() {
    const DropManager* drop = DropManager::Instance();
    return drop && drop->shoesDuration > 0;
}

engine::Transform* EnterGate() {
    const BuildManager* build = BuildManager::Instance();
    return build ? build->enterGate.get() : nullptr;
}

// The field's stage of a stage number: the first three in order, then every later one cycles
// through all six.
engine::Transform* StageOf(int stage) {
    const BuildManager* build = BuildManager::Instance();
    const BattleField* field = build ? build->battleField.get() : nullptr;
    if (!field || stage < 1) return nullptr;
    // Stage 3 takes slot 2; stage 4 starts again at slot 0, 9 reaches slot 5 and 10 is back at 0.
    const int slot = stage <= 3 ? stage - 1 : (stage - 4) % BattleField::kStages;
    return field->stages[static_cast<std::size_t>(slot)].get();
}

}  // namespace

// The tests stand in order of priority: a running tutorial rules out an arrival walk, a missing
// record counts as a plain start, and a battle result is looked at before isUp, so a return with a
// result still gets its arrival when isUp is set.
DollPlayerController::Arrival DollPlayerController::ChooseArrival(const FabManager* fab, bool guideRunning) {
    if (guideRunning) return Arrival::None;
    if (!fab) return Arrival::ComeOut;
    if (fab->result) return fab->mode != 0 ? Arrival::FromBoat : Arrival::FromBattle;
    // Arriving on a new island, the submarine brings the avatar out.
    return fab->isUp ? Arrival::None : Arrival::ComeOut;
}

// The returned function keeps a Ref, not a plain reference, so it falls back to 1 once the avatar
// is gone.
std::function<float(const engine::Transform&)> DollPlayerController::FollowRateOf(DollPlayerController& avatar) {
    // Found once: the camera asks every frame, and a component look-up scans the followed object.
    return [avatar = engine::Ref<DollPlayerController>(&avatar)](const engine::Transform& followed) {
        const DollPlayerController* found = avatar.get();
        return found && found->transform() == &followed ? found->speedRate : 1.f;
    };
}

void DollPlayerController::Awake() {
    Worker::Awake();
    const FabManager* fab = FabManager::Instance();
    Init(fab ? fab->roleId : 0);
    bagMax = kBagMax;
    ReserveBag();
    workerType = WorkerType::Player;
    cc = gameObject()->GetComponent<engine::CharacterController>();
    audioSource = gameObject()->GetComponent<engine::AudioSource>();
}

// Every avatar look shares one model layout, so the role does not change the binding.
void DollPlayerController::Init(int /*roleId*/) {
    // The model is found by its place in the hierarchy, child 0 of child 0, with the bag node as
    // the model's child 1. Reordering those children breaks the binding; a missing level leaves
    // the earlier one in place.
    engine::Transform* holder = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    engine::Transform* model = holder && holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
    if (!model) return;
    anim = model->gameObject()->GetComponent<engine::Animator>();
    if (Doll* doll = model->gameObject()->GetComponent<Doll>(); doll && doll->harvester) doll->harvester->worker = this;
    if (model->childCount() > 1) bagNode = model->GetChild(1);
}

void DollPlayerController::Start() {
    switch (ChooseArrival(FabManager::Instance(), SaveManager::IsGuideRunning())) {
        case Arrival::ComeOut: ComeOut(); break;
        case Arrival::FromBattle: ComeOutFromBattle(); break;
        case Arrival::FromBoat: ComeOutFromBoat(); break;
        case Arrival::None: break;
    }
}

// The order matters. The height is reset before the move, and HandleMove must come before
// UpdateAnimation and HandleRotation, which read the direction it sets.
void DollPlayerController::Update() {
    CheckScriptedWalks();
    const Vector3 at = transform()->position();
    if (at.y != 0) transform()->set_position(Vector3(at.x, 0, at.z));
    if (GunnerController* gun = GetComponent<GunnerController>(); gun && gun->enabled() && !ComicShown())
        gun->HandleAttackCage();
    HandleMove();
    UpdateAnimation();
    Worker::Update();
    HandleRotation();
}

void DollPlayerController::CheckScriptedWalks() {
    const FabManager* fab = FabManager::Instance();
    SaveManager* save = SaveManager::Instance();
    const bool guide = save && save->guide.isGuide;
    // The check runs for a record with isUp set or for the tutorial's first step; the dialog below
    // still needs the tutorial, so isUp alone leads to nothing.
    if (!(fab && fab->isUp) && !(guide && save->guide.step == kGuideGoOutSubmarine)) return;
    if (guide && Vector3::Distance(transform()->position(), kSubmarineExit) < kSubmarineExitReach) {
        if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenDialogLayer(kExitDialog, transform());
        ++save->guide.step;
    }
}

bool DollPlayerController::AgentEnabled() const { return agent && agent->enabled(); }

// Bonuses add up first and the factors then multiply the sum. With bonuses of 0.2 and 0.1 and the
// vehicle the rate is 1.3 * 1.3 = 1.69, and gathering brings it to about 1.35. Vehicle and shoes
// together still boost once.
float DollPlayerController::SpeedRate() const {
    const TechManager* tech = TechManager::Instance();
    const EngineManager* engines = EngineManager::Instance();
    float rate = 1 + (engines ? engines->moveSpeedBonus[0] : 0.f) + (tech ? tech->values[kTechMoveSpeed] : 0.f);
    const HomeManager* home = HomeManager::Instance();
    if ((home && home->isVip) || ShoesOn()) rate *= kBoostFactor;
    if (isGathering) rate *= kGatheringFactor;
    return rate;
}

// Any stick deflection shuts out the keyboard, even one inside the dead zone: 0.2 on both axes
// gives 0.08, below 0.1, and the avatar stands. The final normalizing makes a slight push as fast
// as a full one. Only the stick's direction gets the camera turn.
void DollPlayerController::ReadInput() {
    float h = 0;
    float v = 0;
    if (Joystick && (Joystick->Horizontal() != 0 || Joystick->Vertical() != 0)) {
        h = Joystick->Horizontal();
        v = Joystick->Vertical();
        dir = h * h + v * v < kDeadZone ? Vector3::zero() : Vector3(-h, 0, -v);
        dir = Quaternion::AngleAxis(kStickTurnDegrees, Vector3::up()) * dir;
    } else {
        h = engine::Input::GetAxis("Horizontal");
        v = engine::Input::GetAxis("Vertical");
        dir = Vector3(-h, 0, -v);
    }
    horizontalMove = h;
    verticalMove = v;
    dir = dir.normalized();
}

// Under the lock this returns before reading input, so dir and speedRate keep their last values.
// UpdateAnimation and HandleRotation therefore ask for the lock themselves instead of trusting
// dir.
void DollPlayerController::HandleMove() {
    if (IsControlLocked()) {
        isStop = true;
        return;
    }
    ReadInput();
    speedRate = SpeedRate();
    if (dir == Vector3::zero()) {
        // isStop is still false from the last moving frame here, which makes the sound play once
        // per stop; setting it earlier would silence the sound.
        if (!isStop && AnimBool(kIsVehicle) && !AnimBool(kIsBattle)) PlaySound(duckSound);
        isStop = true;
        // A scripted walk keeps going, at the avatar's speed of the moment.
        if (AgentEnabled()) {
            // Returning here keeps the character controller from moving a transform the agent is
            // already driving.
            agent->speed = speedRate * speed;
            return;
        }
    } else {
        isStop = false;
        if (AgentEnabled()) {
            // The agent goes off before the controller moves the avatar further down, or both
            // would drive the same transform. From here on AgentEnabled is false and the player's
            // direction rules animation and facing again.
            agent->set_enabled(false);
            movePos = kNoDestination;
            // Past the first island the arrow only shows a task's way while the game walks it.
            const HomeManager* home = HomeManager::Instance();
            const GuideManager* guide = GuideManager::Instance();
            if (home && home->circulate > 0 && guide && guide->guideArrow) guide->guideArrow->Hide();
        }
        // Forgetting the zone lets PayForBuild turn the avatar to it again after the player has
        // walked.
        lastLookingTarget = nullptr;
    }
    if (!cc) return;
    const float dt = engine::Time::deltaTime();
    cc->Move(dir * speed * speedRate * dt);
    // The drop is capped by the height left, so it stops at 0: a 60th of a second allows about
    // 0.16, but from 0.1 up the avatar sinks only 0.1.
    if (const float height = transform()->position().y; height > 0)
        cc->Move(Vector3(0, -std::min(kFallSpeed * dt, height), 0));
}

bool DollPlayerController::ComicShown() {
    const LayerHomeManager* router = LayerHomeManager::Instance();
    return router && router->comicLayer && router->comicLayer->gameObject()->activeInHierarchy();
}

bool DollPlayerController::OnVehicle() const {
    const HomeManager* home = HomeManager::Instance();
    return home && home->isVip && !ShoesOn();
}

bool DollPlayerController::SoundOn() {
    const AudioManager* audio = AudioManager::Instance();
    return !audio || audio->sound;
}

void DollPlayerController::UpdateAnimation() {
    const bool vehicle = OnVehicle();
    SetAnimBool(kIsVehicle, vehicle);
    if (isComeOut) return;
    // While the game is in control, dir may be stale, so movement is judged by the agent's
    // velocity; a locked avatar with no enabled agent counts as standing.
    const bool walkedByGame = IsControlLocked() || AgentEnabled();
    const bool moving = walkedByGame ? AgentEnabled() && agent->velocity() != Vector3::zero() : dir != Vector3::zero();
    SetAnimBool(kIsMove, moving);
    if (!audioSource) return;
    const bool footsteps = SoundOn() && (!vehicle || AnimBool(kIsBattle)) && moving;
    if (footsteps && !audioSource->isPlaying()) audioSource->Play();
    if (!footsteps && audioSource->isPlaying()) audioSource->Stop();
}

void DollPlayerController::HandleRotation() {
    if (AgentEnabled() || IsControlLocked()) return;
    // With no input the avatar keeps its own forward, and the projection leaves only its turn
    // about the up axis. At 60 frames a second and a rotateSpeed of 10, each frame closes about a
    // sixth of the angle left.
    const Vector3 facing = dir == Vector3::zero() ? transform()->forward() : dir;
    const Vector3 look = Vector3::ProjectOnPlane(facing, Vector3::up()).normalized();
    if (look == Vector3::zero()) return;
    transform()->set_rotation(Quaternion::Slerp(transform()->rotation(), Quaternion::LookRotation(look),
                                                engine::Time::deltaTime() * rotateSpeed));
}

bool DollPlayerController::AnimBool(const char* name) const { return anim && anim->GetBool(name); }

void DollPlayerController::SetAnimBool(const char* name, bool value) {
    if (anim) anim->SetBool(name, value);
}

void DollPlayerController::PlaySound(const engine::AudioClipPtr& clip) const {
    if (AudioManager* audio = AudioManager::Instance(); audio && clip) audio->PlaySound(clip);
}

void DollPlayerController::PayForBuild(HomeTrigger* zone) {
    engine::Transform* site = zone ? zone->transform()->parent() : nullptr;
    Builder* builder = site ? site->gameObject()->GetComponent<Builder>() : nullptr;
    if (!builder) return;
    engine::Transform* zoneNode = zone->transform();
    // The turn starts once per zone; repeated pay ticks at the same zone would otherwise keep
    // starting new turns.
    if (lastLookingTarget.get() != zoneNode) {
        lastLookingTarget = zoneNode;
        const Vector3 p = zoneNode->position();
        engine::DOLookAt(transform(), Vector3(p.x, 0, p.z), kPayTurnSeconds);
    }
    const HomeManager* home = HomeManager::Instance();
    if (home && home->pence > 0 && builder->penceCollect < builder->penceMax) DoPay(builder);
}

void DollPlayerController::DoPay(Builder* builder) {
    HomeManager* home = HomeManager::Instance();
    if (!home || !builder) return;
    // The divisor grows with the price and stops at 3. A price of 100 gives 2, so a tick pays 100
    // * 0.1 / 2 = 5; a price of 1000 is held at 3 and pays about 33.3.
    BigDecimal d = builder->penceMax / 100 + 1;
    d = d > 3 ? BigDecimal(3) : BigDecimal(static_cast<float>(d));
    const BigDecimal chunk = builder->penceMax * BigDecimal(kPayShare) / d;
    // The smallest of the three wins, so a tick can neither overdraw the wallet nor pay more than
    // the site still lacks.
    const BigDecimal paid = std::min({chunk, home->pence, builder->penceMax - builder->penceCollect});
    // Straight into the wallet: a payment is no earning and no station screen is open.
    home->pence -= paid;
    builder->penceCollect += paid;
    ThrowCoin(*builder);
    const BigDecimal remaining = builder->penceMax - builder->penceCollect;
    // The site may be gone when the delayed call fires, hence the Ref and its test. The amount is
    // captured now, so the sign shows this tick's remainder, at the 0.4 seconds the coin needs to
    // land.
    const engine::Ref<Builder> site(builder);
    engine::DOTween::DelayedCall(kCostSignDelay, [site, remaining] {
        if (site) site->UpdateCost(remaining);
    }).SetTarget(builder);
    PlaySound(throwSound);
    if (remaining <= 0) builder->DoBuild();
}

void DollPlayerController::ThrowCoin(const Builder& site) {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    if (!pool || !site.trigger) return;
    const Vector3 from = transform()->position() + transform()->up() * kCoinRise + transform()->forward() * kCoinAhead;
    engine::GameObject* coin = pool->GetObj(kPenceBuild, from);
    if (!coin) return;
    coin->transform()->set_localScale(Vector3::one() * kCoinScale);
    if (coin->transform()->childCount() > 0) {
        // A pooled coin may still hold the trail of its last flight, which would draw a streak
        // from there to the avatar.
        if (auto* trail = coin->transform()->GetChild(0)->gameObject()->GetComponent<engine::TrailRenderer>())
            trail->Clear();
    }
    const engine::Ref<engine::GameObject> thrown(coin);
    engine::DOJump(coin->transform(), site.trigger->position(), kCoinJumpPower, 1, kCoinJumpSeconds).OnComplete([thrown] {
        if (ObjectPoolManager* owner = ObjectPoolManager::Instance(); owner && thrown) owner->RecycleObj(thrown.get());
    });
}

void DollPlayerController::ShowEffect(engine::GameObject* effect) {
    if (!effect) return;
    // Off and on again restarts the effect from its beginning.
    effect->SetActive(false);
    effect->SetActive(true);
}

void DollPlayerController::ShowCarriedGoods(bool shown) {
    if (bagNode) bagNode->gameObject()->SetActive(shown);
    if (maxObj) maxObj->SetActive(shown);
}

void DollPlayerController::BattleIn() {
    // The animator's flag is the only record of the battle pose kept here; testing it first stops
    // repeated calls from replaying the effect and sound. BattleOut relies on the same flag.
    if (AnimBool(kIsBattle)) return;
    SetAnimBool(kIsBattle, true);
    ShowEffect(transferVfx);
    ShowCarriedGoods(false);
    PlaySound(smokeSound);
}

void DollPlayerController::BattleOut() {
    if (!AnimBool(kIsBattle)) return;
    SetAnimBool(kIsBattle, false);
    ShowEffect(transferVfx);
    ShowCarriedGoods(true);
    PlaySound(smokeSound);
    const BattleManager* battle = BattleManager::Instance();
    if (Traveler* traveler = battle ? battle->traveler.get() : nullptr) traveler->GoTent();
}

void DollPlayerController::ShowBagMax() {
    if (!maxObj) return;
    engine::DOScale(maxObj->transform(), Vector3(-1, 1, 1), kMaxSignSeconds);
    // Above the pallets: one per four tokens, 0.4 high each.
    const float pallets = std::ceil(static_cast<float>(bagMax) * 0.25f);
    // A bag of ten needs 3 pallets, which puts the sign at 3 * 0.4 + 0.8 = 2.0.
    if (engine::Transform* node = maxObj->transform()->parent())
        node->set_localPosition(Vector3(0, pallets * 0.4f + 0.8f, -0.4f));
}

void DollPlayerController::OnGainsCollected() {
    if (AudioManager* audio = AudioManager::Instance()) PlaySound(audio->colletSound);
}

void DollPlayerController::OnExchanged() {
    if (maxObj) engine::DOScale(maxObj->transform(), 0.f, kMaxSignSeconds);
    PlaySound(throwSound);
}

void DollPlayerController::OnGatherSwitched() {
    ShowEffect(transferVfx);
    PlaySound(smokeSound);
}

void DollPlayerController::StartFootsteps() {
    if (audioSource && SoundOn() && !OnVehicle() && !audioSource->isPlaying()) audioSource->Play();
}

void DollPlayerController::SetCameraSpeed(float cameraSpeed) const {
    if (auto* follow = engine::FindObjectOfType<CameraHomeController>()) follow->speed = cameraSpeed;
}

// Takes the move lock at the start and gives it back only when the move completes, so cutting the
// tween short would leave the avatar locked. Meanwhile isComeOut keeps UpdateAnimation from
// clearing the walk pose set here. The lock and flags are released before `arrived` runs, so that
// callback finds the avatar under normal control.
void DollPlayerController::ArrivalWalk(Vector3 from, Vector3 to, float seconds, std::function<void()> arrived) {
    if (HomeManager* home = HomeManager::Instance()) home->AddMoveLock();
    transform()->set_position(from);
    isComeOut = true;
    SetAnimBool(kIsMove, true);
    engine::DOTween::DelayedCall(kFootstepDelay, [this] { StartFootsteps(); }).SetTarget(this);
    engine::DOMove(transform(), to, seconds).SetEase(engine::Ease::Linear).OnComplete([this, arrived] {
        if (HomeManager* home = HomeManager::Instance()) home->RemoveMoveLock();
        isComeOut = false;
        SetAnimBool(kIsMove, false);
        if (arrived) arrived();
    });
}

void DollPlayerController::ComeOut() {
    const engine::Transform* gate = EnterGate();
    if (!gate) return;
    const Vector3 at = gate->position();
    ArrivalWalk(at, at + kGateWalk, kGateWalkSeconds, [this] {
        FabManager* fab = FabManager::Instance();
        if (!fab) return;
        // Read before the flag is cleared below, so that one lost battle is counted once.
        if (fab->isBattled) CountLostBattle();
        fab->isBattled = false;
    });
}

// Back from a battle that was not won.
void DollPlayerController::CountLostBattle() {
    if (SaveManager* save = SaveManager::Instance()) ++save->payMeta.failTimes;
}

void DollPlayerController::ComeOutFromBattle() {
    // The battle hands back the number of the stage won plus one.
    const FabManager* fab = FabManager::Instance();
    // A battleMap of 5 means stage 4 was won, which StageOf puts at slot 0. Without a stage the
    // avatar stays where it is, yet the win is still handed over.
    const int won = fab ? fab->battleMap - 1 : 0;
    const engine::Transform* stage = StageOf(won);
    if (stage) transform()->set_position(stage->position());
    HandOverStageWin(won, stage ? stage->gameObject()->GetComponent<BattleStage>() : nullptr);
    // Set directly instead of through BattleIn, so the avatar arrives already in the pose, without
    // the effect and sound.
    SetAnimBool(kIsBattle, true);
    ShowCarriedGoods(false);
    SetCameraSpeed(kCameraSnapSpeed);
    engine::DOTween::DelayedCall(kBattleSnapSeconds, [this] {
        if (FabManager* fab = FabManager::Instance()) fab->isBattled = false;
        SetCameraSpeed(kCameraFollowSpeed);
    }).SetTarget(this);
}

// The win's earnings first; the stage is finished once the reward it leaves on the island (the
// first partner's or a traveler's cage) is collected, else at once.
void DollPlayerController::HandOverStageWin(int map, BattleStage* stage) {
    BattleManager* battle = BattleManager::Instance();
    HomeManager* home = HomeManager::Instance();
    if (!battle || !home) return;
    battle->ReceiveReward();
    const RewardData* reward = CfgReward::Instance().GetData(map);
    // The callback can outlive the stage object, so it holds a Ref and does nothing if the stage
    // is gone.
    const engine::Ref<BattleStage> won(stage);
    if (map == 1 || (reward && reward->guest > 0)) {
        home->AddCallBack([won] {
            if (won) won->ReadyComplete();
        });
    } else {
        home->AddCallBack([battle] { battle->CompleteStage(); });
    }
}

void DollPlayerController::ComeOutFromBoat() {
    const engine::Transform* boat = IslandRoster::Current().monsterBoat.get();
    if (!boat) return;
    const Vector3 at = boat->position();
    ArrivalWalk(at, at + kBoatWalk, kBoatWalkSeconds, [] {
        if (FabManager* fab = FabManager::Instance()) fab->isBattled = false;
    });
    // ArrivalWalk has already put the avatar on the boat, so the camera catches up at snap speed
    // for the first 0.5 of the walk's 1.7 seconds and then follows normally.
    SetCameraSpeed(kCameraSnapSpeed);
    engine::DOTween::DelayedCall(kFootstepDelay, [this] { SetCameraSpeed(kCameraFollowSpeed); }).SetTarget(this);
}

// The avatar is detached with its world position kept, so it does not jump when it leaves its
// parent. Enabling the agent makes HandleMove and UpdateAnimation treat the walk as the game's,
// and CheckScriptedWalks watches for the arrival at the same exit point.
void DollPlayerController::ComeOutFromSubmarine() {
    transform()->SetParent(nullptr, true);
    transform()->set_eulerAngles(kSubmarineFacing);
    if (agent) agent->set_enabled(true);
    GoDestination(kSubmarineExit, 0);
}
