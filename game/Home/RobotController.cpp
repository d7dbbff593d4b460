/*
 * Drives an island robot by two state values. robotStage runs from locked (below 0) through
 * building site (0) and introduced (1) to employed; robotStep is below 0 in normal life and counts
 * the farewell from 0. DoBuild leads to Employ, at once or when the introduction dialog closes.
 * Update then chats, animates and turns before handing over to the carrier's own work, or runs
 * only the farewell. Stage changes go through SetStage, which keeps the Building component's copy
 * equal.
 */
#include "Home/RobotController.h"

#include <algorithm>
#include <cmath>

#include "Home/Builder.h"
#include "Home/DollPlayerController.h"
#include "Home/Gains.h"
#include "Home/Slime.h"
#include "Managers/EngineManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/ObjectPoolManager.h"
#include "Managers/OrderManager.h"
#include "Managers/TaskManager.h"
#include "Managers/TechManager.h"
#include "Managers/WorkerMeta.h"
#include "Tools/DialogBubble.h"
#include "UI/DialogLayer.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/DOTween.h"

using engine::Vector3;

namespace {

constexpr const char* kBuiltVfx = "售卖特效";
constexpr int kHireTaskBase = 134;  // the buy task of a robot: 134 + its WorkerType
constexpr float kHireReportDelay = 0.8f;
constexpr float kSignShown = 1.5f;
constexpr float kSignHidden = 0.5f;
const Vector3 kWorldForward(0, 0, 1);

// The tech values that speed each robot and grow its bag: Miner, Refiner, Factory.
constexpr int kSpeedTech[] = {6, 11, 14};
constexpr int kBagTech[] = {7, 12, 15};

int Circulate() {
    const HomeManager* home = HomeManager::Instance();
    return home ? home->circulate : 0;
}

// Introduction dialogs by robot type (Miner, Refiner, Factory, Market).
int IntroDialog(WorkerType type) {
    switch (type) {
        case WorkerType::Miner: return 4;
        case WorkerType::Refiner: return 5;
        case WorkerType::Factory: return 8;
        default: return 10;
    }
}

// True only for the market robot while the order manager's workerState is not 0; it then starts no
// chat and does not watch the avatar.
bool MarketBusy(WorkerType type) {
    const OrderManager* order = OrderManager::Instance();
    return type == WorkerType::Market && order && order->workerState != 0;
}

Vector3 Flat(Vector3 v) { return Vector3(v.x, 0, v.z); }

}  // namespace

float RobotController::SpeedOf(int level) { return (14 + 0.6f * static_cast<float>(level)) / 5; }

engine::BigDecimal RobotController::LevelCost(int level) {
    if (level >= kMaxLevel) return engine::BigDecimal();
    // The exponent in single precision, as the cost curve was tuned with it.
    const float exponent = 0.45f * static_cast<float>(level) + 1;
    // At level 20 the exponent is 0.45 * 20 + 1 = 10, so the price is 80^10.
    return engine::BigDecimal::Pow(80, exponent);
}

int RobotController::BagOf(int level) {
    // Levels 5 and 6 both give 3, from floor(3.0) and floor(3.5).
    return std::min(static_cast<int>(std::floor(0.5f * static_cast<float>(level) + 0.5f)), kBagCap);
}

void RobotController::Awake() {
    Worker::Awake();
    // Hands the current stage to the Building component, which would otherwise keep its own value
    // until the next change.
    SetStage(robotStage);
}

void RobotController::Start() {
    // Saved at stage 1 (its dialog never closed) or on a later island: employed straight away.
    if (Circulate() > 0 || robotStage == kIntroducedStage) Employ();
    UpdateState();
    InitProduction();
}

void RobotController::SetStage(int value) {
    robotStage = value;
    if (Building* site = gameObject()->GetComponent<Building>()) site->stage = value;
}

void RobotController::InitProduction() {
    const TechManager* tech = TechManager::Instance();
    const EngineManager* engines = EngineManager::Instance();
    float bonus = 0;
    int bagBonus = 0;
    // Miner, Refiner and Factory become 0, 1 and 2, the index into the tech tables; outside that
    // range a robot gets its level values only.
    const int kind = static_cast<int>(workerType) - static_cast<int>(WorkerType::Miner);
    if (kind >= 0 && kind < 3) {
        if (tech) {
            bonus += tech->values[kSpeedTech[kind]];
            bagBonus = static_cast<int>(tech->values[kBagTech[kind]]);
        }
        // The miner, kind 0, takes no engine bonus.
        if (engines && kind > 0) bonus += engines->moveSpeedBonus[kind];
    }
    speed = SpeedOf(level);
    // speed keeps the value without bonuses while the agent walks with them: level 10 and a bonus
    // of 0.5 give 4 and 6.
    if (agent) agent->speed = speed * (1 + bonus);
    bagMax = bagBonus + BagOf(level);
    ReserveBag();
}

void RobotController::Employ() {
    SetStage(kEmployedStage);
    // A full countdown, so the first chat comes no sooner than 20 seconds after employment.
    bubbleTime = kChatSeconds;
}

void RobotController::StateUp() { Employ(); }

void RobotController::UpdateState() {
    if (body) body->gameObject()->SetActive(robotStage > 0);
    if (bodyCollider) bodyCollider->set_enabled(robotStage > 0);
    const Builder* site = gameObject()->GetComponent<Builder>();
    if (!site) return;
    const bool isSite = robotStage == 0;
    if (site->trigger) site->trigger->gameObject()->SetActive(isSite);
    if (site->uiBuilder) site->uiBuilder->gameObject()->SetActive(isSite);
    for (const auto& turf : site->turfs)
        if (turf) turf->SetActive(robotStage < 0);
}

void RobotController::OpenBuild() {
    SetStage(0);
    UpdateState();
}

void RobotController::DoBuild() {
    // Set before the dialog opens, so that a robot saved while it is still open has stage 1, which
    // Start turns into employment.
    SetStage(kIntroducedStage);
    UpdateState();
    if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) pool->GetObj(kBuiltVfx, transform()->position());
    if (Circulate() > 0) {
        Employ();
        return;
    }
    // On the first island it waits for its introduction to end.
    LayerHomeManager* router = LayerHomeManager::Instance();
    DialogLayer* dialog = router ? router->dialogLayer.get() : nullptr;
    // With no dialog to close, the callback below would never employ the robot.
    if (!dialog) {
        Employ();
        return;
    }
    router->OpenDialogLayer(IntroDialog(workerType), transform());
    // The robot may be destroyed while the dialog is open, so the callback checks this reference
    // first.
    const engine::Ref<RobotController> self(this);
    dialog->onClosed = [self] {
        if (!self) return;
        self->StateUp();
        // The buy task counts once the robot has started work.
        self->Invoke("ReportHired", [type = self->workerType] {
            if (TaskManager* tasks = TaskManager::Instance()) tasks->CheckTask(kHireTaskBase + static_cast<int>(type), 1);
        }, kHireReportDelay);
    };
}

void RobotController::Update() {
    const Vector3 at = transform()->position();
    if (at.y > 0) transform()->set_position(Vector3(at.x, 0, at.z));
    if (robotStep < 0) {
        ChatStep();
        if (robotStage == kIntroducedStage) {
            if (const HomeManager* home = HomeManager::Instance(); home && home->player)
                towardsDir = home->player->transform()->position() - transform()->position();
            UpdateAnimation();
            Turn();
            // Leaves before Worker::Update, so an introduced robot does no carrier work yet.
            return;
        }
        UpdateAnimation();
        Turn();
        Worker::Update();
        return;
    }
    // Steps 1 and 3 are the rests after each walk and need nothing here; GoGoodBye starts the next
    // walk.
    if (robotStep == 0 || robotStep == 2) FarewellStep();
}

void RobotController::UpdateAnimation() {
    isStop = !agent || agent->velocity() == Vector3::zero();
    if (anim) anim->SetBool("IsMove", !isStop);
    // Cleared so that an old direction cannot keep turning the robot; Watch and Turn set it again
    // when they have a target. An introduced robot keeps the direction to the player that Update
    // has just set.
    towardsDir = robotStage == kIntroducedStage ? towardsDir : Vector3::zero();
    if (robotStage < kEmployedStage) return;
    const bool sleeping = workState == WorkState::Idle && isStop && isSleep;
    if (workState == WorkState::Idle && isStop && !isSleep) Watch();
    if (!sleeping) {
        HideSleep();
        asleepTime = 0;
        return;
    }
    asleepTime += engine::Time::deltaTime();
    // The flag starts the bubble once per sleep, although this is reached on every sleeping frame.
    if (asleepTime > kSleepAfter && !sleepShown_) {
        sleepShown_ = true;
        if (sleepBubble) sleepBubble->Init(kSleepEmoji);
        if (bubble) bubble->Hide();
    }
}

void RobotController::Watch() {
    const HomeManager* home = HomeManager::Instance();
    const engine::Transform* avatar = home && home->player ? home->player->transform() : nullptr;
    if (MarketBusy(workerType) || !avatar ||
        Vector3::Distance(avatar->position(), transform()->position()) >= kWatchReach) {
        towardsDir = kWorldForward;
        return;
    }
    towardsDir = avatar->position() - transform()->position();
}

void RobotController::Turn() {
    if (workerType == WorkerType::Miner && isGathering && slimeGathering)
        towardsDir = slimeGathering->transform()->position() - transform()->position();
    // Without the height the robot turns about the vertical only. A zero direction gives no
    // rotation to look along, so the heading stays.
    const Vector3 heading = Flat(towardsDir);
    if (heading == Vector3::zero()) return;
    const engine::Quaternion target = engine::Quaternion::LookRotation(heading.normalized());
    // Covers a share of the remaining turn: a 0.02 second frame at rotateSpeed 5 takes a tenth of
    // it.
    transform()->set_rotation(
        engine::Quaternion::Slerp(transform()->rotation(), target, engine::Time::deltaTime() * rotateSpeed));
}

// One timer is both display time and cooldown. It starts at 20, hides the bubble as it crosses 17,
// about 3 seconds later, and allows the next chat once it is used up.
void RobotController::ChatStep() {
    if (!agent || !agent->enabled()) return;
    if (bubbleTime > 0) {
        const float before = bubbleTime;
        bubbleTime -= engine::Time::deltaTime();
        if (before >= kChatHideBelow && bubbleTime < kChatHideBelow && bubble) bubble->Hide();
        return;
    }
    if (robotStage < kEmployedStage || MarketBusy(workerType)) return;
    const HomeManager* home = HomeManager::Instance();
    if (!home || !home->player ||
        Vector3::Distance(home->player->transform()->position(), transform()->position()) > kChatReach)
        return;
    // The countdown restarts even when the robot is asleep and shows no chat.
    bubbleTime = kChatSeconds;
    if (bubble && !sleepShown_) bubble->Init(engine::Random::Range(1, kChatEmojis + 1));
}

// The walk of step 0 ends in step 1, with the robot turning to the player; the walk of step 2 ends
// in step 3, with the robot deactivated. Arrival ignores height.
void RobotController::FarewellStep() {
    if (!agent || Vector3::Distance(Flat(transform()->position()), Flat(agent->destination())) > kArriveReach)
        return;
    if (anim) anim->SetBool("IsMove", false);
    ++robotStep;
    if (robotStep == 3) {
        gameObject()->SetActive(false);
        return;
    }
    if (const HomeManager* home = HomeManager::Instance(); home && home->player) {
        const Vector3 to = home->player->transform()->position();
        engine::DOLookAt(transform(), Vector3(to.x, transform()->position().y, to.z), kFaceSeconds);
    }
}

void RobotController::ShowBuble(int id) {
    if (bubble) bubble->Init(id);
}

void RobotController::GoGoodBye(Vector3 targetPos, int state) {
    robotStep = state;
    if (anim) {
        anim->SetBool("IsMove", true);
        anim->SetBool("IsGather", false);
    }
    if (agent) {
        agent->set_enabled(true);
        // With a larger stopping distance the agent could halt outside FarewellStep's 0.2 reach
        // and never count as arrived.
        agent->stoppingDistance = 0;
        agent->SetDestination(targetPos);
    }
    movePos = targetPos;
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    for (const auto& gains : gainsList)
        if (gains && pool) pool->RecycleObj(gains->gameObject());
    // The recycled objects belong to the pool again, so no reference to them may stay here.
    gainsList.clear();
    for (const auto& plate : plates)
        if (plate && pool) pool->RecycleObj(plate.get());
    plates.clear();
    if (bubble) bubble->Hide();
    HideSleep();
    HideUnEmployed();
}

void RobotController::HideSleep() {
    if (!sleepShown_) return;
    sleepShown_ = false;
    if (sleepBubble) sleepBubble->Hide();
}

void RobotController::ShowUnEmployed() {
    if (!unemployedBubble) return;
    unemployedBubble->gameObject()->SetActive(true);
    FadeSign(kSignShown, 1);
}

// The sign object stays active, lowered to 0.5 and fully transparent.
void RobotController::HideUnEmployed() {
    if (unemployedBubble) FadeSign(kSignHidden, 0);
}

void RobotController::FadeSign(float height, float alpha) {
    engine::Transform* sign = unemployedBubble.get();
    engine::DOLocalMoveY(sign, height, kSignSeconds);
    for (auto* sprite : sign->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        // The tween may outlive the sprite, so both callbacks check this reference before touching
        // the colour.
        const engine::Ref<engine::SpriteRenderer> target(sprite);
        engine::DOTween::To([target] { return target ? target->color.a : 0.f; },
                            [target](float a) {
                                if (target) target->color.a = a;
                            },
                            alpha, kSignSeconds)
            .SetTarget(sprite);
    }
}

WorkerMeta RobotController::SaveMeta() const {
    WorkerMeta meta;
    meta.state = robotStage;
    meta.level = level;
    meta.bagGains = BagKinds();
    // Paid pence are recorded only while the robot is a site, the same condition under which
    // LoadMeta reads them.
    if (const Builder* site = gameObject()->GetComponent<Builder>(); site && robotStage == 0)
        meta.penceCollect = site->penceCollect.ToString();
    return meta;
}

// Speed, bag size and visible parts are not refreshed here; Start does that from the loaded stage
// and level.
void RobotController::LoadMeta(const WorkerMeta& meta) {
    SetStage(meta.state);
    level = std::max(1, meta.level);
    if (meta.bagGains) GenerateGain(*meta.bagGains);
    if (robotStage != 0) return;
    if (auto* site = gameObject()->GetComponent<Builder>()) site->InitPence(engine::BigDecimal::Parse(meta.penceCollect));
}
