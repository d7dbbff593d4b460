/*
 * Moves one goods token through its states: mined, it falls and lies loose or flies to a bag, then
 * on to a machine, the warehouse, a customer or away. Each hand-over sets the state, books the
 * token with its receiver and starts a tween sequence whose callbacks settle parent, pose and
 * final state on landing. Update works only in the Loose state, where it either waits for a
 * carrier or, under a machine, places itself as produce. All flights share one sequence handle, so
 * a token has at most one flight running.
 */
#include "Home/Gains.h"

#include <cmath>

#include "Home/GainsHolders.h"
#include "Home/IslandRoster.h"
#include "Managers/GuideManager.h"
#include "Home/SlimeThief.h"
#include "Home/Worker.h"
#include "Managers/ObjectPoolManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"

using engine::Vector3;

namespace {

constexpr float kMinedScatter = 2.5f;
constexpr float kGroundHeight = 0.25f;
constexpr float kAbove = 1.f;  // height over a receiver a token jumps to

}  // namespace

// Even slots lie left and odd ones right, the first two of each four in the nearer row. Slot 6
// gives x -0.13, y 0.6 + 0.4 * 1 = 1.0 and z -0.63, since 6 / 4 is 1 and 6 % 4 is 2.
Vector3 Gains::BagSlot(int i) {
    const float x = i % 2 == 0 ? -0.13f : 0.13f;
    const float y = 0.6f + 0.4f * static_cast<float>(i / 4);
    const float z = i % 4 < 2 ? -0.37f : -0.63f;
    return Vector3(x, y, z);
}

std::string Gains::TemplateName(GainsType kind) { return "gain" + std::to_string(static_cast<int>(kind) + 1); }

// Relies on the template's child order: child 0 is the model, which carries the animator and has
// the outline as its own second child, and child 1 is the tail. A missing child leaves its
// reference empty, and the later code tests for that.
void Gains::Awake() {
    engine::Transform* self = transform();
    engine::Transform* model = self->childCount() > 0 ? self->GetChild(0) : nullptr;
    if (self->childCount() > 1) tail = self->GetChild(1)->gameObject();
    if (model && model->childCount() > 1) outline = model->GetChild(1)->gameObject();
    if (model) anim = model->gameObject()->GetComponent<engine::Animator>();
}

// Undoes what the last use may have left behind: BounceOff disables the animator, so a reused
// token needs it switched on again.
void Gains::OnEnable() {
    engine::Transform* self = transform();
    if (self->childCount() > 0) self->GetChild(0)->set_localScale(Vector3::one());
    if (anim) anim->set_enabled(true);
    ParkUnlessLoose();
}

// Clears the per-use data so the next user of the pooled object starts fresh. Killing the sequence
// keeps callbacks of an unfinished flight from changing the token after it is disabled.
void Gains::OnDisable() {
    idleDuration = 0;
    index = -1;
    ShowTail(false);
    ShowOutline(false);
    set_state(GainsState::Pooled);
    seq.Kill();
}

void Gains::set_state(GainsState next) {
    const bool wasLoose = state_ == GainsState::Loose;
    state_ = next;
    // The lifecycle is told only when the token enters or leaves Loose. Falling to Loose unparks
    // Update, Loose to Flying parks it, and Flying to Stored makes no call.
    if (wasLoose != (next == GainsState::Loose)) ParkUnlessLoose();
}

// Only a loose token's Update acts: parked otherwise, it keeps its turn among the tokens for the
// time it lies loose again.
void Gains::ParkUnlessLoose() { engine::Engine::Current().lifecycle().ParkUpdate(this, state_ != GainsState::Loose); }

// A token that has a parent and is not Gain1 counts as a machine's produce. ProduceStep therefore
// always finds a parent to read.
bool Gains::IsGroundToken() const { return !transform()->parent() || type == GainsType::Gain1; }

void Gains::Update() {
    if (state_ != GainsState::Loose) return;
    if (IsGroundToken()) {
        GroundStep();
    } else {
        ProduceStep();
    }
}

void Gains::GroundStep() {
    idleDuration += engine::Time::deltaTime();
    if (idleDuration >= kGroundLife) {
        // Leaving Loose before the shrink stops Update, so the shrink is not restarted each frame
        // and no carrier can pick the token up during it.
        set_state(GainsState::Pooled);
        NewSequence().Append(engine::DOScale(transform(), 0.f, 0.2f)).AppendCallback([this] { Recycle(); });
        return;
    }
    // The bag slot is not known yet, so -1 makes DoCollect append the token to the bag.
    if (Worker* worker = FindCollector()) {
        DoCollect(worker, -1);
        return;
    }
    if (outline && outline->activeSelf())
        transform()->Rotate(Vector3::up(), kSpinDegreesPerSecond * engine::Time::deltaTime(), true);
}

void Gains::ProduceStep() {
    GainsRefiner* machine = transform()->parent()->gameObject()->GetComponent<GainsRefiner>();
    if (!machine) return;
    // With no room the token stays Loose and asks again on its next Update; releasing the lock
    // shows that nothing is being placed meanwhile.
    if (machine->IsProduceFull()) {
        machine->currentLock = false;
        return;
    }
    // The token must be added before the position is asked for, because GetNextProducePos answers
    // for the token just added.
    machine->GainProduce(this);
    PutOutProduce(machine->GetNextProducePos());
}

// Returns the first match in roster order, which need not be the nearest worker. The player
// qualifies at any stage, a miner only from the employed stage on, and both need a free bag slot.
Worker* Gains::FindCollector() const {
    const Vector3 here = transform()->position();
    for (const auto& ref : IslandRoster::Current().workers) {
        Worker* worker = ref.get();
        if (!worker || !worker->isActiveAndEnabled()) continue;
        const bool picks = worker->IsPlayer() ||
                           (worker->workerType == WorkerType::Miner && worker->robotStage >= Worker::kEmployedStage);
        // The list already includes tokens still flying to the bag, so several loose tokens cannot
        // overfill it.
        if (!picks || static_cast<int>(worker->gainsList.size()) >= worker->bagMax) continue;
        if (Vector3::Distance(worker->transform()->position(), here) < kPickUpReach) return worker;
    }
    return nullptr;
}

// Throws a freshly mined token to the ground and decides at the start whether it goes on to the
// miner's bag. With room, the slot is booked now and the state becomes Flying; with a full bag it
// stays Falling and ends up Loose.
void Gains::DoMined(Worker* worker) {
    transform()->SetParent(nullptr, true);
    transform()->set_eulerAngles(Vector3(0, engine::Random::Range(0.f, 360.f), 0));
    transform()->set_localScale(Vector3::one());
    set_state(GainsState::Falling);
    int slot = -1;
    if (static_cast<int>(worker->gainsList.size()) < worker->bagMax) {
        set_state(GainsState::Flying);
        // The size before adding is the token's own slot: with 3 tokens in the bag it gets slot 3.
        // It is kept because the bag may have grown by the time the token lands.
        slot = static_cast<int>(worker->gainsList.size());
        worker->GainGains(this);
        if (worker->IsBagFull()) worker->StopGather();
    }
    // The landing spot is up to 2.5 away on x and on z, at a fixed height whatever the height of
    // the source.
    const Vector3 from = transform()->position();
    const Vector3 ground(from.x + engine::Random::Range(-kMinedScatter, kMinedScatter), kGroundHeight,
                         from.z + engine::Random::Range(-kMinedScatter, kMinedScatter));
    const engine::Ref<Worker> miner(worker);
    NewSequence()
        .Append(engine::DOJump(transform(), ground, 3.f, 1, 0.3f))
        .AppendCallback([this] { Bounce(); })
        .AppendInterval(0.2f)
        .AppendCallback([this, miner, slot] {
            // Reached 0.5 s after the start, 0.3 s of jump plus the 0.2 s pause. The state tells
            // the two cases apart: Falling means no slot was booked. DoCollect starts a new
            // sequence, so the BounceOff below then belongs to the uncollected token.
            if (state_ == GainsState::Falling) {
                set_state(GainsState::Loose);
                ShowOutline(true);
            } else if (miner) {
                DoCollect(miner.get(), slot);
            }
        })
        .AppendInterval(0.8f)
        .AppendCallback([this] { BounceOff(); });
}

void Gains::DoCollect(Worker* worker, int slot) {
    set_state(GainsState::Flying);
    transform()->set_localScale(Vector3::one());
    ShowOutline(false);
    ShowTail(true);
    // A slot other than -1 was booked by DoMined; adding the token again here would list it twice.
    if (slot == -1) {
        slot = static_cast<int>(worker->gainsList.size());
        worker->GainGains(this);
    }
    targetLocalPos = BagSlot(slot);
    // Parenting before the move makes the target local to the bag, so the flight follows a worker
    // who walks on.
    transform()->SetParent(worker->bagNode ? worker->bagNode.get() : worker->transform(), true);
    const engine::Ref<Worker> holder(worker);
    NewSequence()
        .Append(engine::DOLocalMove(transform(), targetLocalPos, 0.3f))
        .Join(engine::DORotate(transform(), worker->transform()->eulerAngles(), 0.3f))
        .Join(engine::DOScale(transform(), kCarriedScale, 0.3f))
        .AppendCallback([this, holder] {
            set_state(GainsState::Carried);
            // Snaps to the exact slot and rotation, since the rotation tween aimed at the worker's
            // heading at take-off and the worker may have turned since.
            transform()->set_localPosition(targetLocalPos);
            transform()->set_localRotation(engine::Quaternion::identity());
            ShowTail(false);
            Bounce();
            // The worker may have gone during the flight; the token's own state is already settled
            // by then.
            if (!holder) return;
            holder->ResetBag();
            if (holder->IsPlayer()) {
                if (holder->IsBagFull()) holder->ShowBagMax();
                holder->OnGainsCollected();
            }
        })
        .AppendInterval(1.f)
        .AppendCallback([this] { BounceOff(); });
}

void Gains::DoSteal(SlimeThief* thief) {
    set_state(GainsState::Flying);
    ShowOutline(false);
    ShowTail(true);
    transform()->set_localScale(Vector3::one());
    // The thief owns the token from take-off, before it arrives on the bag node.
    thief->gain = this;
    transform()->SetParent(thief->bagNode ? thief->bagNode.get() : thief->transform(), true);
    NewSequence()
        .Append(engine::DOLocalMove(transform(), Vector3::zero(), 0.3f))
        .Join(engine::DOLocalRotate(transform(), Vector3::zero(), 0.3f))
        .AppendCallback([this] {
            set_state(GainsState::Carried);
            transform()->set_localPosition(Vector3::zero());
            transform()->set_localRotation(engine::Quaternion::identity());
            ShowTail(false);
            Bounce();
        })
        .AppendInterval(1.f)
        .AppendCallback([this] { BounceOff(); });
}

// Moves a finished product from the machine it is parented to onto the output stack, and manages
// the locks on this machine and the next. The preLock set here is released 0.5 s after the start,
// and the last product frees currentLock at 0.6 s.
void Gains::PutOutProduce(Vector3 pos) {
    set_state(GainsState::Flying);
    engine::Transform* parent = transform()->parent();
    // The machine is found through the parent, so this has to come before the token is detached.
    const engine::Ref<GainsRefiner> machine(parent ? parent->gameObject()->GetComponent<GainsRefiner>() : nullptr);
    const engine::Ref<GainsRefiner> next(machine ? machine->GetNextRefiner() : nullptr);
    transform()->SetParent(nullptr, true);
    if (next && !isLastProduce) next->preLock = true;
    if (GuideManager* guide = GuideManager::Instance()) guide->CountProduct(type);
    // Copied so that the callbacks use the value from take-off, even if the field changes during
    // the flight.
    const bool last = isLastProduce;
    NewSequence()
        .Append(engine::DOJump(transform(), pos, 1.f, 1, 0.4f))
        .Join(engine::DOScale(transform(), kStackScale, 0.4f))
        .AppendCallback([this] { Bounce(); })
        .AppendInterval(0.1f)
        .AppendCallback([next, last] {
            // The next machine is released by the last product, or earlier if its raw stack is
            // full; at stage 0 its lock is left as it is.
            if (next && next->stage > 0 && (last || next->IsRawFull())) next->preLock = false;
        })
        .AppendInterval(0.1f)
        .AppendCallback([this, machine, last] {
            set_state(GainsState::Stored);
            if (last && machine) machine->currentLock = false;
        })
        .AppendInterval(0.8f)
        .AppendCallback([this] { BounceOff(); });
}

// Books the token as raw material first, then asks for its place, as GetNextRawPos answers for the
// token just added. It joins the machine's transform only on landing.
void Gains::PutInRefiner(GainsRefiner* refiner) {
    set_state(GainsState::Flying);
    ShowTail(true);
    refiner->GainRaw(this);
    const engine::Ref<GainsRefiner> machine(refiner);
    JumpTo(refiner->GetNextRawPos(), 2.f, 0.2f, kStackScale)
        .AppendCallback([this, machine] {
            ShowTail(false);
            Bounce();
            if (machine) transform()->SetParent(machine->transform(), true);
            transform()->set_rotation(engine::Quaternion::identity());
        })
        .AppendInterval(0.2f)
        .AppendCallback([this] { set_state(GainsState::Stored); })
        .AppendInterval(0.8f)
        .AppendCallback([this] { BounceOff(); });
}

// Without a warehouse it returns before anything changes, so the token stays with its holder.
void Gains::WareInHouse() {
    GainsWareHouse* wareHouse = IslandRoster::Current().wareHouse.get();
    if (!wareHouse) return;
    set_state(GainsState::Flying);
    ShowTail(true);
    wareHouse->GainStorage(this, false);
    const engine::Ref<GainsWareHouse> house(wareHouse);
    JumpTo(wareHouse->GetStoragePos(type), 2.f, 0.2f, 1.f).AppendCallback([this, house] {
        ShowTail(false);
        if (house) transform()->SetParent(house->transform(), true);
        transform()->set_rotation(engine::Quaternion::identity());
        // Stored tokens are scaled to nothing, so the stock is seen through the number refreshed
        // below.
        transform()->set_localScale(Vector3::zero());
        set_state(GainsState::Stored);
        if (house) house->RefreshNum(type);
    });
}

void Gains::PutInCustomer(GainsCustomer* customer) {
    set_state(GainsState::Flying);
    ShowTail(true);
    customer->goods += 1;
    // Decided at take-off, when goods already counts this token. With goodsMax 3 and three tokens
    // in the air, only the third finds 3 >= 3 and reports completion when it lands.
    const bool complete = customer->goods >= customer->goodsMax;
    const engine::Ref<GainsCustomer> receiver(customer);
    JumpTo(customer->transform()->position() + Vector3::up() * kAbove, 2.f, 0.2f, 1.f)
        .AppendCallback([this, receiver, complete] {
            if (receiver) receiver->AddGain(complete);
            Recycle();
        });
}

void Gains::PutInTrush() {
    engine::Transform* trush = IslandRoster::Current().trush.get();
    if (!trush) return;
    set_state(GainsState::Flying);
    ShowTail(true);
    const engine::Ref<engine::Transform> can(trush);
    JumpTo(trush->position() + Vector3::up() * kAbove, 2.f, 0.2f, 1.f).AppendCallback([this, can] {
        Recycle();
        // Parented after Recycle, so the trush is the parent the token is left with.
        if (can) transform()->SetParent(can.get(), true);
    });
}

void Gains::PutInMonsterBoat() {
    engine::Transform* boat = IslandRoster::Current().monsterBoat.get();
    if (!boat) return;
    set_state(GainsState::Flying);
    ShowTail(true);
    JumpTo(boat->position() + Vector3::up() * kAbove, 2.f, 0.2f, 1.f).AppendCallback([this] {
        Recycle();
        transform()->SetParent(nullptr, true);
    });
}

void Gains::GenerateInWare() {
    GainsWareHouse* wareHouse = IslandRoster::Current().wareHouse.get();
    if (!wareHouse) return;
    // Ends in the same state as a landed delivery: stored, parented to the warehouse and scaled to
    // zero. Passing true marks the booking as part of the initial load.
    set_state(GainsState::Stored);
    ShowTail(false);
    wareHouse->GainStorage(this, true);
    transform()->SetParent(wareHouse->transform(), true);
    transform()->set_position(wareHouse->GetStoragePos(type));
    transform()->set_localScale(Vector3::zero());
}

void Gains::GenerateInMachineRaw(GainsRefiner* refiner) {
    set_state(GainsState::Stored);
    ShowTail(false);
    refiner->GainRaw(this);
    transform()->SetParent(refiner->transform(), true);
    transform()->set_position(refiner->GetNextRawPos());
}

// Produce on the output stack has no parent, as after PutOutProduce, whereas raw tokens hang under
// their machine.
void Gains::GenerateInMachineProduce(GainsRefiner* refiner) {
    set_state(GainsState::Stored);
    ShowTail(false);
    refiner->GainProduce(this);
    transform()->SetParent(nullptr, true);
    transform()->set_position(refiner->GetNextProducePos());
}

void Gains::GenerateInWorker(Worker* worker) {
    set_state(GainsState::Carried);
    ShowTail(false);
    // Taken before the token is added, so it equals the token's own position in the bag.
    index = static_cast<int>(worker->gainsList.size());
    worker->GainGains(this);
    transform()->SetParent(worker->bagNode ? worker->bagNode.get() : worker->transform(), false);
    transform()->set_localPosition(BagSlot(index));
    transform()->set_localRotation(engine::Quaternion::identity());
    transform()->set_localScale(Vector3::one() * kCarriedScale);
    if (worker->IsPlayer() && worker->IsBagFull()) worker->ShowBagMax();
}

// Killing does not complete the old sequence, so its pending callbacks never run. State that must
// hold after an interrupted flight has to be set before the tween starts.
engine::Sequence Gains::NewSequence() {
    seq.Kill();
    seq = engine::DOTween::Sequence().SetTarget(this);
    return seq;
}

// Jump and scaling run side by side, so whatever a caller appends begins when both have ended.
engine::Sequence Gains::JumpTo(Vector3 to, float power, float duration, float scale) {
    return NewSequence()
        .Append(engine::DOJump(transform(), to, power, 1, duration))
        .Join(engine::DOScale(transform(), scale, duration));
}

void Gains::Bounce() {
    if (!anim) return;
    anim->set_enabled(true);
    anim->SetTrigger("Duang");
}

// The animator goes off first so that it cannot overwrite the scale being reset.
void Gains::BounceOff() {
    if (anim) anim->set_enabled(false);
    if (transform()->childCount() > 0) transform()->GetChild(0)->set_localScale(Vector3::one());
}

void Gains::ShowTail(bool shown) {
    if (tail) tail->SetActive(shown);
}

void Gains::ShowOutline(bool shown) {
    if (outline) outline->SetActive(shown);
}

// Without a pool the object is just deactivated, which still runs OnDisable and its cleanup.
void Gains::Recycle() {
    if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) {
        pool->RecycleObj(gameObject());
    } else {
        gameObject()->SetActive(false);
    }
}
