/*
 * Runs one machine that turns raws into products, pays for each product, prices its upgrades,
 * animates its building and saves its state. Update drives the cycle: it advances workDuration,
 * calls Produce when the time is up, and lets CheckToStartWork take the next raw or put the
 * machine to rest. The lists rawList and produceList are the two stacks, and a stage of 0 or below
 * stops the cycle and hides the working parts. Values such as star, pence, workInterval and
 * nextCosts are caches built from level, speedLv and step, so a change to those needs
 * InitProduction first and UpdateCost after it.
 */
#include "Home/RefineMachine.h"

#include <algorithm>

#include "Home/Builder.h"
#include "Home/Gains.h"
#include "Home/HomeTrigger.h"
#include "Home/IslandRoster.h"
#include "Home/LayerTrigger.h"
#include "Home/MachineRules.h"
#include "Home/Worker.h"
#include "Managers/BuildManager.h"
#include "Managers/DropManager.h"
#include "Managers/EngineManager.h"
#include "Managers/GuideManager.h"
#include "Managers/HomeManager.h"
#include "Managers/ObjectPoolManager.h"
#include "Managers/PartnerManager.h"
#include "Managers/SaveManager.h"
#include "Managers/TaskManager.h"
#include "Managers/TechManager.h"
#include "UI/ProgressBar.h"
#include "UI/TaskPanel.h"
#include "UI/UIHomeManager.h"
#include "UI/WareBubble.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/CanvasGroup.h"

using engine::BigDecimal;
using engine::Vector3;

namespace {

constexpr int kTravelerDuty = 32;
constexpr int kFirstUpgradeTask = 52;  // the first island hides the upgrade pad until this task
constexpr int kTutorialGain2Products = 4;
constexpr int kTutorialGain3Products = 2;
constexpr int kGain4ProductsPerRaw = 3;
constexpr float kIdleAnimDelay = 0.5f;
constexpr float kConsumeDelay = 0.3f;
constexpr float kScaffoldGrow = 0.4f;
// A Y scale, not a height: the body overshoots to 1.2 before it settles at 1.
constexpr float kBuildRise = 1.2f;
constexpr float kBuildRiseSeconds = 0.2f;
constexpr float kBuildSettleSeconds = 0.1f;
// Seconds the old body takes to flatten in UpBuild, not a distance.
constexpr float kStepUpDrop = 0.2f;
constexpr float kRewardDrop = 0.7f;
constexpr int kBuildExp = 3;
const Vector3 kProduceStart(-1, 0.43f, 0);
constexpr float kProduceSlideX = -1.7f;
constexpr float kProduceSlideSeconds = 0.3f;
constexpr const char* kWorking = "IsWorking";
constexpr const char* kUpgradeVfx = "buildUpgrade";
constexpr const char* kStepUpSmoke = "Smoke_building";

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void Show(engine::Transform* object, bool shown) {
    if (object) object->gameObject()->SetActive(shown);
}

// Without a home manager this gives 0, the same value that marks the first island.
int Circulate() {
    const HomeManager* home = HomeManager::Instance();
    return home ? home->circulate : 0;
}

engine::GameObject* Take(const engine::Prefab& prefab, engine::Transform* parent) {
    if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) return pool->GetObj(prefab, parent);
    return engine::Instantiate(prefab, parent->gameObject());
}

void ReportTask(int type) {
    if (TaskManager* tasks = TaskManager::Instance()) tasks->CheckTask(type, 1);
}

// Shows the child of the island's season among the four variants below a part.
void ShowSeason(engine::Transform* part) {
    if (!part) return;
    const BuildManager* build = BuildManager::Instance();
    const int season = build ? build->season : 0;
    for (int i = 0; i < part->childCount(); ++i) part->GetChild(i)->gameObject()->SetActive(i == season);
}

}  // namespace

int RefineMachine::MachineId() const { return MachineRules::Number(static_cast<int>(rawType()), index); }

// ---- lifecycle ----

void RefineMachine::Awake() {
    engine::GameObject* self = gameObject();
    if (engine::GameObject* in = self->Find("TriggerIn")) {
        triggerIn_ = in->GetComponent<HomeTrigger>();
        wareBubbles[0] = in->GetComponent<WareBubble>();
    }
    if (engine::GameObject* out = self->Find("TriggerOut")) {
        triggerOut_ = out->GetComponent<HomeTrigger>();
        wareBubbles[1] = out->GetComponent<WareBubble>();
    }
    if (auto* pad = self->GetComponentInChildren<LayerTrigger>(true)) triggerUpgrade = pad->transform();
    if (!progressBar) progressBar = self->GetComponentInChildren<ProgressBar>(true);
    SelectShape();
    // The scales must be read before any build animation, because DoBuild sets the sets to zero
    // and grows them back to these values.
    for (int i = 0; i < kUiSets; ++i) {
        if (uiSets[i]) uiScales[i] = uiSets[i]->transform()->localScale();
    }
    // MachineOfLine finds the neighbours of a line through this roster, so a machine that is not
    // entered here is never linked to one.
    IslandRoster::Current().AddRefineMachine(this);
}

void RefineMachine::Start() {
    const int circulate = Circulate();
    // Only a negative stage is replaced here, so progress that was loaded earlier stays as it is.
    if (produceType_ == GainsType::Gain3 && index == 0 && circulate > 0 && stage < 0) stage = BuildStage::BuildSite;
    if (produceType_ == GainsType::Gain2 && index == 0 && stage < 0) stage = BuildStage::Built;
    if (stage == BuildStage::BlueprintDelivered) stage = BuildStage::BuildSite;
    // The order matters: InitProduction sets the star that UpdateCost reads, and SelectShape
    // switches the chosen body on before UpdateState hides it again on a machine that is not
    // built.
    InitProduction();
    SelectShape();
    UpdateState();
    UpdateCost();
}

void RefineMachine::OnDestroy() {
    rawList.clear();
    produceList.clear();
}

void RefineMachine::Update() {
    if (stage <= 0) return;
    if (isWorking) {
        const DropManager* drops = DropManager::Instance();
        // A running battery doubles both the progress and the animation speed, so a cycle of 4
        // seconds is over in 2.
        const float rate = drops && drops->batteryDuration > 0 ? 2.f : 1.f;
        workDuration += engine::Time::deltaTime() * rate;
        if (anim) anim->speed = rate;
        const float length = CycleLength();
        if (progressBar) {
            progressBar->UpdateHealthBar(workDuration / length);
            progressBar->StopShake();
        }
        // Produce sets workDuration back to 0, so time past the end of the cycle is not carried
        // over. The check right after it starts the next cycle in the same frame where it can.
        if (workDuration >= length) {
            Produce();
            CheckToStartWork();
        }
    } else {
        CheckToStartWork();
    }
    if (arrow) {
        const HomeManager* home = HomeManager::Instance();
        const bool shown = home && ArrowWanted(home->pence);
        if (arrow->activeSelf() != shown) arrow->SetActive(shown);
    }
}

bool RefineMachine::ArrowWanted(const BigDecimal& wallet) {
    ArrowBasis& basis = arrowBasis_;
    // Update asks on every frame, so the answer is kept and worked out again only when the wallet
    // or one of the prices has changed.
    if (basis.known && basis.pence == wallet && basis.costs == nextCosts) return basis.shown;
    // A price of zero means there is nothing to buy, so it must not count as affordable; otherwise
    // the arrow would stay on at the caps.
    const auto affordable = [&wallet](const BigDecimal& cost) { return cost.sign() > 0 && cost <= wallet; };
    basis.pence = wallet;
    basis.costs = nextCosts;
    basis.shown = affordable(nextCosts[0]) || affordable(nextCosts[1]);
    basis.known = true;
    return basis.shown;
}

float RefineMachine::CycleLength() const {
    float length = workInterval;
    if (SaveManager::IsGuideRunning() && index == 0) {
        // While the guide runs, the first few products of these two machines use a fixed cycle,
        // whatever the speed level is.
        if ((produceType_ == GainsType::Gain2 && producedCount < kTutorialGain2Products) ||
            (produceType_ == GainsType::Gain3 && producedCount < kTutorialGain3Products))
            length = kTutorialCycle;
    }
    // The interval belongs to one raw and is shared by its products: with an interval of 6 and 3
    // products per raw, each cycle lasts 2.
    return length / static_cast<float>(MachineRules::ProductsPerRaw(MachineId()));
}

// ---- pay and speed ----

void RefineMachine::InitProduction() {
    const int machine = MachineId();
    workInterval = MachineRules::WorkInterval(machine, speedLv);
    star = MachineRules::Star(level);
    pence = MachineRules::Pay<BigDecimal>(machine, level);
    // A positive workDuration means a cycle was under way and its raw has already left the stack.
    // It resumes here, since starting afresh would use up a second raw.
    if (workDuration > 0) {
        isWorking = true;
        if (rawHold && rawHold->localScale() != Vector3::one()) GrowHolder();
    }
    SetAnimWorking(isWorking);
}

BigDecimal RefineMachine::GetTechBonus() const {
    const TechManager* tech = TechManager::Instance();
    const int value = MachineRules::TechValue(MachineId());
    // With no manager or no matching tech value the factor is a neutral 1; a value of 0.25 gives
    // 1.25.
    if (!tech || value < 0 || value >= TechManager::kValues) return 1;
    return BigDecimal(static_cast<double>(1.f + tech->values[value]));
}

BigDecimal RefineMachine::GetEngineBonus() const {
    const EngineManager* engines = EngineManager::Instance();
    if (!engines) return 1;
    // The Gain2 machines share one engine slot, while the others use the slot of their line, so
    // machines of one line get the same bonus.
    const int slot = produceType_ == GainsType::Gain2 ? kGain2EngineSlot : index;
    return BigDecimal(static_cast<double>(1 + engines->profitBonus[slot]));
}

BigDecimal RefineMachine::ProductPay() const {
    // The bonuses multiply rather than add up: rates of 1.5 and 2 triple the base pay. A manager
    // that does not exist simply leaves its factor out.
    BigDecimal pay = pence;
    if (PartnerManager* partners = PartnerManager::Instance()) {
        pay *= partners->GetRate(Duty());
        pay *= partners->GetRate(kTravelerDuty);
    }
    if (const HomeManager* home = HomeManager::Instance()) pay *= BigDecimal(static_cast<double>(home->bonusRate));
    return pay * GetEngineBonus() * GetTechBonus();
}

// ---- prices ----

BigDecimal RefineMachine::CalculateCost(int type, int from) const {
    // Type 0 prices a level and any other type a speed step; `from` is the level being left, not
    // the one reached.
    if (type == 0) return MachineRules::LevelCost<BigDecimal>(MachineId(), from);
    return MachineRules::SpeedCost<BigDecimal>(MachineId(), from);
}

int RefineMachine::LevelCap() const { return MachineRules::LevelCap(Circulate()); }

int RefineMachine::SpeedCap() const { return MachineRules::SpeedCap(MachineId(), step); }

int RefineMachine::StarEnd() const {
    // Past the last star there is no further threshold, so the level cap is the end. Before that
    // the next star's level counts, cut down to the cap.
    if (star >= MachineRules::kStars) return LevelCap();
    return std::min(MachineRules::kStarLevels[star], LevelCap());
}

void RefineMachine::UpdateCost() {
    // Entry 0 is the price of all levels up to the next star and entry 1 that of all speed steps
    // up to the cap. An entry stays zero when its range is empty, and the level entry also once
    // the last star is reached.
    nextCosts = {BigDecimal(), BigDecimal()};
    if (level < LevelCap() && star < MachineRules::kStars) {
        for (int l = level; l < StarEnd(); ++l) nextCosts[0] += CalculateCost(0, l);
    }
    for (int s = speedLv; s < SpeedCap(); ++s) nextCosts[1] += CalculateCost(1, s);
}

RefineMachine::Offer RefineMachine::UpgradeOffer(int type, const BigDecimal& wallet) const {
    Offer offer;
    const int from = type == 0 ? level : speedLv;
    int end = MachineRules::SpeedCapOfLevel(MachineId(), speedLv);
    // Below the last star an offer can run up to the next star; after it, levels are offered one
    // at a time.
    if (type == 0) end = star >= MachineRules::kStars ? std::min(level + 1, LevelCap()) : StarEnd();
    BigDecimal sum;
    for (int l = from; l < end; ++l) {
        const BigDecimal price = CalculateCost(type, l);
        sum += price;
        // With prices 10, 12 and 15 and a wallet of 25 the sums are 10, 22 and 37, so the offer is
        // 2 levels for 22. If even the first is too dear, the count stays 0 but the price is still
        // filled in, so it can be shown.
        if (sum > wallet) {
            if (offer.count == 0) offer.price = price;
            break;
        }
        offer.count += 1;
        offer.price = sum;
    }
    return offer;
}

// ---- stacks ----

Vector3 RefineMachine::StackSlot(const HomeTrigger* zone, int n) {
    const Vector3 origin = zone ? zone->transform()->position() : Vector3::zero();
    // An empty stack asks for slot -1, which is moved to the first slot.
    n = std::max(n, 0);
    // Nine tokens fill a layer of 3 by 3, and layers are 0.55 apart. Token 13 has 13 % 3 = 1, 13 /
    // 9 = 1 and (13 % 9) / 3 = 1, so it lies at x 0, y 0.6 and z 0, the middle of the second
    // layer.
    return origin + Vector3(0.5f - 0.5f * static_cast<float>(n % 3), 0.05f + 0.55f * static_cast<float>(n / 9),
                            -0.5f + 0.5f * static_cast<float>((n % 9) / 3));
}

// Count minus one is the slot of the token entered last, so a token has to be booked with GainRaw
// before its place is asked for. The same goes for GainProduce below.
Vector3 RefineMachine::GetNextRawPos() const { return StackSlot(triggerIn_.get(), RawCount() - 1); }
Vector3 RefineMachine::GetNextProducePos() const { return StackSlot(triggerOut_.get(), ProduceCount() - 1); }

void RefineMachine::ShowBubble(int which, int count) {
    if (WareBubble* bubble = wareBubbles[which].get()) bubble->UpdateBar(count, kStackMax);
}

void RefineMachine::GainRaw(Gains* gains) {
    rawList.emplace_back(gains);
    ShowBubble(0, RawCount());
}

void RefineMachine::GainProduce(Gains* gains) {
    produceList.emplace_back(gains);
    ShowBubble(1, ProduceCount());
}

void RefineMachine::RemoveProduce(Gains* gains) {
    std::erase_if(produceList, [gains](const engine::Ref<Gains>& g) { return g.get() == gains; });
    ShowBubble(1, ProduceCount());
}

void RefineMachine::TakeOutProduce(Worker*) {
    HomeTrigger* zone = triggerOut_.get();
    // The worker passed in is not used: the product goes to the first worker in the output zone's
    // own list.
    if (produceList.empty() || !zone || zone->workers.empty()) return;
    Worker* taker = zone->workers.front().get();
    Gains* last = produceList.back().get();
    // Only the top product is looked at; while it is still moving nothing is handed out, even if
    // products below it are at rest.
    if (!taker || !last || last->state() != GainsState::Stored) return;
    last->DoCollect(taker, -1);
    RemoveProduce(last);
}

// ---- the production line ----

RefineMachine* RefineMachine::MachineOfLine(GainsType type) const {
    // The plain field and the kind first: the cast is the dear part and settles only the match.
    for (const auto& ref : IslandRoster::Current().refineMachines) {
        GainsRefiner* refiner = ref.get();
        if (!refiner || refiner->index != index || refiner->produceType() != type) continue;
        if (auto* machine = dynamic_cast<RefineMachine*>(refiner)) return machine;
    }
    return nullptr;
}

GainsRefiner* RefineMachine::GetNextRefiner() const {
    // A line runs from Gain3 through Gain4 to Gain5 at the same index, and the cast below relies
    // on these values being consecutive. A neighbour that is not built yet counts as none.
    if (produceType_ != GainsType::Gain3 && produceType_ != GainsType::Gain4) return nullptr;
    RefineMachine* next = MachineOfLine(static_cast<GainsType>(static_cast<int>(produceType_) + 1));
    return next && next->stage > 0 ? next : nullptr;
}

RefineMachine* RefineMachine::PrevMachine() const {
    if (produceType_ != GainsType::Gain4 && produceType_ != GainsType::Gain5) return nullptr;
    RefineMachine* prev = MachineOfLine(rawType());
    return prev && prev->stage > 0 ? prev : nullptr;
}

GainsRefiner* RefineMachine::GetPrevRefiner() const { return PrevMachine(); }

int RefineMachine::GetNextCount() const {
    const GainsRefiner* next = GetNextRefiner();
    if (!next) return 0;
    // Counts the built machines after this one without a gap: a Gain3 machine gets 2 with Gain4
    // and Gain5 built, 1 with only Gain4, and 0 when Gain4 is not built, even if Gain5 is.
    return next->GetNextRefiner() ? 2 : 1;
}

// ---- the cycle ----

void RefineMachine::CheckToStartWork() {
    // Update calls this on every frame while the machine is idle and once after each product, so a
    // refused start needs no other retry.
    const bool produceFull = IsProduceFull();
    if ((rawPool <= 0 && rawList.empty()) || produceFull) {
        if (isWorking) {
            isWorking = false;
            engine::DOTween::DelayedCall(kIdleAnimDelay, [this] { SetAnimWorking(false); }).SetTarget(this);
        } else if (!currentLock && !produceFull) {
            // Pulling happens only when the machine was already idle, has room for its output and
            // its last product no longer holds the lock.
            PullFromLine();
        }
        if (progressBar) {
            // The bar tells the two kinds of idleness apart: full and shaking when the output is
            // blocked, empty and still when raws are lacking.
            progressBar->UpdateHealthBar(produceFull ? 1.f : 0.f);
            progressBar->DoShake(produceFull ? 1 : 0);
        }
    } else if (preLock || AvatarUnloading()) {
        // There is raw to work on, but the start waits until the lock is gone and the avatar has
        // finished unloading.
        isWorking = false;
    } else {
        isWorking = true;
        // Starting below zero puts a short pause before the cycle. Since Update adds the doubled
        // time here too, a battery shortens the pause as well.
        workDuration = -kStartDelay;
        PutStoneInRefiner();
    }
    if (BuildManager* build = BuildManager::Instance()) build->QueueMachineEmptyCheck();
}

// The previous machine's top product moves over to this machine's input in one booking, so that
// it is never counted by both machines nor taken by a worker at the previous one; only a product
// resting on its stack is taken, so its own landing (which frees its machine's lock) is never cut.
void RefineMachine::PullFromLine() {
    RefineMachine* prev = PrevMachine();
    if (!prev || prev->produceList.empty()) return;
    Gains* last = prev->produceList.back().get();
    if (!last || last->state() != GainsState::Stored) return;
    prev->RemoveProduce(last);
    GainRaw(last);
}

bool RefineMachine::AvatarUnloading() const {
    const HomeTrigger* zone = triggerIn_.get();
    // A full input ends the wait. Without this, an avatar standing there with more raws than fit
    // would keep the machine from ever starting.
    if (!zone || IsRawFull()) return false;
    return std::any_of(zone->workers.begin(), zone->workers.end(), [this](const engine::Ref<Worker>& worker) {
        return worker && worker->IsPlayer() && worker->GetGainsCount(rawType()) > 0;
    });
}

void RefineMachine::PutStoneInRefiner() {
    // The pool holds cycles already paid for by an earlier raw, so it is used up before another
    // token is taken from the stack.
    if (rawPool > 0) {
        if (progressBar) progressBar->UpdateCount(rawPool);
        rawPool -= 1;
        GrowHolder();
        SetAnimWorking(true);
        return;
    }
    if (rawList.empty()) return;
    const engine::Ref<Gains> token = rawList.back();
    // The token leaves the list at once, before its animation, so it is no longer counted or
    // picked again while it shrinks.
    rawList.pop_back();
    engine::Sequence consume = engine::DOTween::Sequence().SetTarget(this).AppendInterval(kConsumeDelay);
    if (token) consume.Append(engine::DOScale(token->transform(), 0.f, kHolderSeconds));
    // The tray fills and the working animation starts only after the token has shrunk away and
    // gone back to the pool.
    consume.AppendCallback([this, token] {
        if (token) {
            if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) {
                pool->RecycleObj(token->gameObject());
            } else {
                token->gameObject()->SetActive(false);
            }
        }
        GrowHolder();
        SetAnimWorking(true);
    });
    if (produceType_ == GainsType::Gain4) {
        if (progressBar) progressBar->UpdateCount(rawPool + kGain4ProductsPerRaw);
        // One Gain4 raw is worth three cycles: this one plus two in the pool. From an empty pool
        // the bar counts 3 here, then 2 and 1 as the next two cycles draw the pool down to 0.
        rawPool += kGain4ProductsPerRaw - 1;
    }
    if (WareBubble* bubble = wareBubbles[0].get()) bubble->isFull = false;
}

void RefineMachine::Produce() {
    workDuration = 0;
    if (rawHold) engine::DOScale(rawHold.get(), 0.f, kHolderSeconds);
    // Until this is cleared, an idle machine does not pull a raw from the previous one.
    currentLock = true;
    producedCount += 1;
    if (produce) {
        if (engine::GameObject* object = Take(*produce, transform())) {
            if (Gains* token = object->GetComponent<Gains>()) {
                engine::Transform* t = object->transform();
                t->set_localPosition(kProduceStart);
                t->set_localScale(Vector3::one());
                token->isLastProduce = true;
                // A token from the pool may still carry a sequence from its last use, which would
                // fight with the slide set up below.
                token->seq.Kill();
                token->seq = engine::DOTween::Sequence()
                                 .SetTarget(token)
                                 .Append(engine::DOLocalMoveX(t, kProduceSlideX, kProduceSlideSeconds))
                                 .AppendCallback([token] { token->set_state(GainsState::Loose); });
            }
        }
    }
    const BigDecimal pay = ProductPay();
    const Vector3 barOffset = progressBar ? progressBar->localPos : Vector3::zero();
    const Vector3 over = transform()->position() + barOffset;
    if (rewardVfx) {
        if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) pool->GetObj(*rewardVfx, over - Vector3::up() * kRewardDrop);
    }
    // The pay is booked when the product is made, so what later becomes of the token does not
    // change it.
    if (HomeManager* home = HomeManager::Instance()) home->UpdatePence(pay, 0);
    if (BuildManager* build = BuildManager::Instance()) build->ShowTxt(pay, over);
    // Gain2 products report no task here.
    switch (produceType_) {
        case GainsType::Gain3: ReportTask(7); break;
        case GainsType::Gain4: ReportTask(8); break;
        case GainsType::Gain5: ReportTask(9); break;
        default: break;
    }
}

void RefineMachine::GrowHolder() {
    if (rawHold) engine::DOScale(rawHold.get(), 1.f, kHolderSeconds);
}

void RefineMachine::SetAnimWorking(bool working) {
    if (anim && anim->GetBool(kWorking) != working) anim->SetBool(kWorking, working);
}

// ---- building ----

Builder* RefineMachine::builder() const { return gameObject()->GetComponent<Builder>(); }

void RefineMachine::SelectShape() {
    engine::Transform* self = transform();
    // The first three children are the bodies for the steps, and a step beyond 2 keeps the last
    // one. The members body, anim and rawHold all point into the chosen body, so this has to run
    // again after each change of step.
    const int chosen = std::clamp(step, 0, 2);
    for (int i = 0; i < 3 && i < self->childCount(); ++i) self->GetChild(i)->gameObject()->SetActive(i == chosen);
    if (chosen < self->childCount()) {
        body = self->GetChild(chosen);
        anim = body->gameObject()->GetComponentInChildren<engine::Animator>(true);
        engine::Transform* holder = body->childCount() > 2 ? body->GetChild(2) : nullptr;
        engine::Transform* tray = holder && holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
        rawHold = tray && tray->childCount() > 0 ? tray->GetChild(0) : nullptr;
    }
    // The children after the three bodies have fixed places too: 3 is the floor and 4 the
    // scaffold. Reordering them in the scene breaks this lookup.
    if (self->childCount() > 3) floor = self->GetChild(3);
    if (self->childCount() > 4) construction = self->GetChild(4);
    ShowSeason(floor.get());
    ShowSeason(construction.get());
}

void RefineMachine::UpdateState() {
    const bool built = stage > 0;
    Show(body.get(), built);
    Show(floor.get(), built);
    Show(triggerUpgrade.get(), built);
    if (triggerIn_) Show(triggerIn_->gameObject(), built);
    if (triggerOut_) Show(triggerOut_->gameObject(), built);
    Show(land.get(), built);
    // Sets 0 to 2 belong to the built machine, while set 3 appears only during construction.
    for (int i = 0; i < 3; ++i) Show(uiSets[i].get(), built);
    if (anim) anim->set_enabled(built);
    ShowBar(built);
    Show(uiSets[3].get(), stage == BuildStage::UnderConstruction);
    Show(construction.get(), stage == BuildStage::UnderConstruction);
    Builder* site = builder();
    if (site) {
        Show(site->trigger.get(), stage == BuildStage::BuildSite);
        Show(site->uiBuilder.get(), stage == BuildStage::BuildSite);
        for (const auto& turf : site->turfs) Show(turf.get(), stage == BuildStage::Locked);
    }
    // This must come after the general switching above, because it hides the upgrade pad and its
    // UI again on a built machine.
    if (Circulate() == 0) {
        const TaskManager* tasks = TaskManager::Instance();
        if (!tasks || !(tasks->IsTasked(kFirstUpgradeTask) || tasks->IsTasking(kFirstUpgradeTask))) {
            Show(triggerUpgrade.get(), false);
            Show(uiSets[2].get(), false);
        }
    }
    if (stage == BuildStage::UnderConstruction && site && site->bpBubble) {
        engine::Transform* bubble = site->bpBubble.get();
        Vector3 at = bubble->position();
        at.y = transform()->position().y + Builder::kBubbleHeight;
        bubble->set_position(at);
        if (auto* group = bubble->gameObject()->GetComponent<engine::CanvasGroup>()) group->alpha = 1;
    }
}

void RefineMachine::ShowBar(bool shown) {
    engine::GameObject* bar = progressBar ? progressBar->UIbar.get() : nullptr;
    if (!bar) return;
    // The bar is hidden by scaling it to zero, so its real scale has to be remembered before the
    // first change; reading it later could give zero.
    if (!barScaleKnown_) {
        barScale_ = bar->transform()->localScale();
        barScaleKnown_ = true;
    }
    bar->transform()->set_localScale(shown ? barScale_ : Vector3::zero());
}

void RefineMachine::OpenBuild() {
    stage = BuildStage::BuildSite;
    UpdateState();
}

void RefineMachine::OpenConstruction() {
    stage = BuildStage::UnderConstruction;
    UpdateState();
    if (construction) {
        // UpdateState has just switched the scaffold on, so it is flattened at once and grows from
        // nothing.
        construction->set_localScale(Vector3::zero());
        engine::DOScale(construction.get(), 1.f, kScaffoldGrow);
    }
}

void RefineMachine::DoBuild(bool isNew) {
    stage = BuildStage::Built;
    UpdateState();
    // The body starts flat in Y only. With all parts present, it rises during the first 0.2
    // seconds, the UI sets grow until 0.4, and the body settles by 0.5.
    if (body) body->set_localScale(Vector3(1, 0, 1));
    for (const auto& set : uiSets)
        if (set) set->transform()->set_localScale(Vector3::zero());
    if (anim) anim->set_enabled(false);
    engine::Sequence build = engine::DOTween::Sequence().SetTarget(this);
    if (body) build.Append(engine::DOScaleY(body.get(), kBuildRise, kBuildRiseSeconds));
    build.AppendCallback([] {
        if (HomeManager* home = HomeManager::Instance()) home->UpdateExp(kBuildExp, true);
    });
    bool first = true;
    for (int i = 0; i < 3; ++i) {
        if (!uiSets[i]) continue;
        const engine::Tween grow = engine::DOScale(uiSets[i]->transform(), uiScales[i], kBuildRiseSeconds);
        // The first set that exists is appended and the others join it, so they grow together.
        // Testing for the first index instead would make the sets join the step before when set 0
        // is absent.
        if (first) {
            build.Append(grow);
        } else {
            build.Join(grow);
        }
        first = false;
    }
    if (body) build.Append(engine::DOScaleY(body.get(), 1.f, kBuildSettleSeconds));
    build.AppendCallback([this] {
        if (anim) anim->set_enabled(true);
    });
    if (floor) {
        floor->set_localScale(Vector3(0, 1, 0));
        // Inserted at time 0, the floor spreads along with the rising body instead of waiting for
        // the end of the sequence.
        build.Insert(0, engine::DOScale(floor.get(), 1.f, kBuildRiseSeconds));
    }
    // A rebuild from UpBuild passes false and so reports no purchase, though the experience and
    // the partner call happen both times.
    if (isNew) ReportBuilt();
    if (PartnerManager* partners = PartnerManager::Instance()) partners->MachineBuilt(Duty());
    if (produceType_ == GainsType::Gain3 && index == 0 && GuideManager::IsGuide()) {
        if (const UIHomeManager* hud = UIHomeManager::Instance(); hud && hud->taskPanel) hud->taskPanel->ProgressGuide(6, 1, true);
    }
}

void RefineMachine::ReportBuilt() {
    int buying = 0;
    // Each machine has its own purchase task type, mostly a base plus its index: the Gain4 machine
    // with index 1 reports 63.
    switch (produceType_) {
        case GainsType::Gain2: buying = index == 0 ? 49 : 51; break;
        case GainsType::Gain3: buying = 54 + index; break;
        case GainsType::Gain4: buying = 62 + index; break;
        default: buying = 70 + index; break;
    }
    ReportTask(buying);
    ReportTask(MachineRules::LevelTaskType(MachineId()));
}

void RefineMachine::UpBuild() {
    // Both states are read now because SelectShape later points anim and rawHold at the new body,
    // which knows nothing of the running cycle.
    const bool wasWorking = anim && anim->GetBool(kWorking);
    const bool holderUp = rawHold && rawHold->localScale().y > 0.5f;
    engine::Sequence rebuild = engine::DOTween::Sequence().SetTarget(this);
    if (body) {
        rebuild.Append(engine::DOScaleY(body.get(), kBuildRise, kBuildSettleSeconds))
            .Append(engine::DOScaleY(body.get(), 0.f, kStepUpDrop));
    }
    // This runs once the old body is flat, after 0.3 seconds. SelectShape must come before
    // DoBuild, which animates whatever body is current, and the new step must be set by then.
    rebuild.AppendCallback([this, wasWorking, holderUp] {
        if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) pool->GetObj(kStepUpSmoke, transform());
        SelectShape();
        DoBuild(false);
        SetAnimWorking(wasWorking);
        // The tray is set outright rather than tweened, so the new body shows at once whether a
        // raw is being worked on.
        if (rawHold) rawHold->set_localScale(holderUp ? Vector3::one() : Vector3::zero());
    });
}

void RefineMachine::ShowVfx() {
    const float now = engine::Time::time();
    // Calls that come closer together than the gap are dropped, so quick repeated upgrades do not
    // pile up effects.
    if (now - vfxTime < kVfxGap) return;
    vfxTime = now;
    if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) pool->GetObj(kUpgradeVfx, transform());
}

// ---- the save ----

void RefineMachine::Generate(int count, bool isRaw) {
    const engine::Prefab* kind = isRaw ? raw : produce;
    if (!kind) return;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* object = Take(*kind, transform());
        Gains* token = object ? object->GetComponent<Gains>() : nullptr;
        if (!token) continue;
        // Only the last product made, the top of the stack, carries the mark.
        token->isLastProduce = !isRaw && i == count - 1;
        if (isRaw) {
            token->GenerateInMachineRaw(this);
        } else {
            token->GenerateInMachineProduce(this);
        }
        object->transform()->set_localScale(Vector3::one() * Gains::kStackScale);
    }
    if (count > kStackMax - 1) ShowBubble(isRaw ? 0 : 1, kStackMax);
}

void RefineMachine::GenerateRaw(int count) { Generate(count, true); }
void RefineMachine::GenerateProduce(int count) { Generate(count, false); }

MachineMeta RefineMachine::SaveMeta() const {
    MachineMeta meta;
    meta.stage = stage;
    meta.rawCount = RawCount();
    meta.produceCount = ProduceCount();
    meta.level = level;
    meta.speedLv = speedLv;
    meta.step = step;
    meta.workDuration = workDuration;
    // Collected money matters only while the site is being paid for, so in other stages the field
    // keeps its default.
    if (stage == BuildStage::BuildSite) {
        if (const Builder* site = builder()) meta.penceCollect = site->penceCollect.ToString();
    }
    return meta;
}

void RefineMachine::LoadMeta(const MachineMeta& meta) {
    // Only the stored fields are set here. Start derives pay, speed, shape and prices from them,
    // so loading after Start would need those same calls again.
    stage = meta.stage;
    level = meta.level;
    speedLv = meta.speedLv;
    step = meta.step;
    workDuration = meta.workDuration;
    GenerateRaw(meta.rawCount);
    GenerateProduce(meta.produceCount);
    if (stage == BuildStage::BuildSite) {
        // The amount goes back to the builder only for a site still being paid for, matching the
        // condition in SaveMeta.
        if (Builder* site = builder()) site->InitPence(BigDecimal::Parse(meta.penceCollect));
    }
}
