// A refine machine: takes goods tokens of its raw kind onto an input stack, works each one for a
// timed cycle, puts a token of the next kind out onto an output stack and pays pence for every
// product. Machines of the same index form a production line: a Gain4 machine pulls its raw
// tokens from the output of the Gain3 machine of its index, a Gain5 machine from the Gain4 one.
// It also owns its build steps (site, blueprint construction, completion, step-up) as the
// construction site hands over to it, and its level and speed prices. The machine screen that
// buys levels is elsewhere.
#pragma once

#include <array>
#include <vector>

#include "Home/GainsHolders.h"
#include "Home/HomeTrigger.h"
#include "Home/MachineRules.h"
#include "Managers/MachineMeta.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Math.h"
#include "engine/math/BigDecimal.h"

namespace engine {
class Animator;
class GameObject;
class Prefab;
}  // namespace engine

class Builder;
class Gains;
class ProgressBar;
class WareBubble;

class RefineMachine : public GainsRefiner {
public:
    static constexpr int kStackMax = 27;
    static constexpr int kUiSets = 4;
    static constexpr float kStartDelay = 0.5f;     // each cycle starts this far below zero
    static constexpr float kTutorialCycle = 3.f;
    static constexpr float kVfxGap = 0.5f;
    static constexpr float kHolderSeconds = 0.2f;
    static constexpr int kGain2EngineSlot = 4;  // both Gain2 machines share one engine slot

    int level = 1;
    int speedLv = 1;
    int step = 0;
    engine::BigDecimal pence;  // pay per product before boosts
    int star = 0;
    float workDuration = 0;
    float workInterval = 0;
    bool isWorking = false;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Transform> triggerUpgrade;
    engine::Ref<ProgressBar> progressBar;
    engine::Ref<engine::Transform> rawHold;
    const engine::Prefab* raw = nullptr;
    const engine::Prefab* produce = nullptr;
    const engine::Prefab* rewardVfx = nullptr;
    engine::Ref<engine::Transform> body;
    engine::Ref<engine::Transform> floor;
    engine::Ref<engine::Transform> construction;
    engine::Ref<engine::GameObject> vfxConstruction;
    // 0-2 shown on a built machine, 3 while it waits for its blueprint.
    std::array<engine::Ref<engine::GameObject>, kUiSets> uiSets;
    std::array<engine::Vector3, kUiSets> uiScales{};
    engine::Ref<engine::GameObject> arrow;
    engine::Ref<engine::GameObject> land;
    int rawPool = 0;  // products still owed by the raw token in work (Gain4 only)
    float vfxTime = -kVfxGap;
    int producedCount = 0;
    // [0] all level steps up to the next star, [1] all speed steps up to the current speed cap.
    std::array<engine::BigDecimal, 2> nextCosts;
    // [0] over the input zone, [1] over the output zone.
    std::array<engine::Ref<WareBubble>, 2> wareBubbles;

    // The machine's identity: what it makes (its raw kind is the one below) and its index.
    void set_produceType(GainsType type) { produceType_ = type; }
    GainsType produceType() const override { return produceType_; }
    GainsType rawType() const override { return static_cast<GainsType>(static_cast<int>(produceType_) - 1); }

    // Its number among the island's machines (1-14), which its pay and price rules take.
    int MachineId() const;
    // The partner duty that boosts it.
    int Duty() const { return MachineId() + 1; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Stacks.
    void GainRaw(Gains* gains) override;
    void GainProduce(Gains* gains) override;
    void RemoveProduce(Gains* gains);
    void TakeOutProduce(Worker* worker) override;
    engine::Vector3 GetNextRawPos() const override;
    engine::Vector3 GetNextProducePos() const override;
    int RawCount() const override { return static_cast<int>(rawList.size()); }
    int ProduceCount() const override { return static_cast<int>(produceList.size()); }
    bool IsRawFull() const override { return RawCount() > kStackMax - 1; }
    bool IsProduceFull() const override { return ProduceCount() > kStackMax - 1; }
    bool IsRawEmpty() const { return rawList.empty(); }
    bool IsProduceEmpty() const { return produceList.empty(); }
    const std::vector<engine::Ref<Gains>>& raws() const { return rawList; }
    const std::vector<engine::Ref<Gains>>& produces() const { return produceList; }
    bool IsWorking() const override { return isWorking; }
    HomeTrigger* triggerIn() const override { return triggerIn_.get(); }
    HomeTrigger* triggerOut() const override { return triggerOut_.get(); }

    // The production line.
    GainsRefiner* GetNextRefiner() const override;
    GainsRefiner* GetPrevRefiner() const override;
    // How many built machines follow this one in its line.
    int GetNextCount() const;

    // Boost factors of the equipped engines and of the tech tree.
    engine::BigDecimal GetEngineBonus() const;
    engine::BigDecimal GetTechBonus() const;
    // The pay of one product with every boost.
    engine::BigDecimal ProductPay() const;

    // The cycle.
    void InitProduction();
    void CheckToStartWork();
    void PutStoneInRefiner();
    void Produce();
    // Seconds the current cycle takes, before the start delay.
    float CycleLength() const;

    // Prices: one step of the level (type 0) or of the speed (other types) from `from`.
    engine::BigDecimal CalculateCost(int type, int from) const;
    void UpdateCost();
    int LevelCap() const;
    int SpeedCap() const;
    // What one click on the level (type 0) or speed (other types) button buys with `wallet`: the
    // steps that fit, up to the next star bound (level) or the speed cap, and their summed price;
    // when none fits, the price of the single next step. At star 17 the level goes one at a time.
    struct Offer {
        int count = 0;
        engine::BigDecimal price;
    };
    Offer UpgradeOffer(int type, const engine::BigDecimal& wallet) const;
    // Where the level's star begins and the next one does (the level cap when that comes first).
    int StarStart() const { return MachineRules::StarBound(star); }
    int StarEnd() const;
    // The construction site of this machine, when it has one.
    Builder* builder() const;

    // Building.
    BuildingKind buildingKind() const override { return BuildingKind::RefineMachine; }
    void OpenBuild() override;
    void OpenConstruction() override;
    void DoBuild(bool isNew) override;
    void UpBuild();
    void UpdateState();
    void ShowVfx();
    void SelectShape();

    // The save.
    void GenerateRaw(int count);
    void GenerateProduce(int count);
    MachineMeta SaveMeta() const;
    // Copies the saved state in and rebuilds the stacks; a saved build site gets its paid pence.
    void LoadMeta(const MachineMeta& meta);

private:
    // The amounts the arrow was last decided from. Equal amounts are told apart in a few word
    // compares, while ordering a long wallet against a cost scales one of them.
    struct ArrowBasis {
        engine::BigDecimal pence;
        std::array<engine::BigDecimal, 2> costs;
        bool shown = false;
        bool known = false;
    };

    bool ArrowWanted(const engine::BigDecimal& wallet);
    RefineMachine* MachineOfLine(GainsType type) const;
    RefineMachine* PrevMachine() const;
    void PullFromLine();
    bool AvatarUnloading() const;
    void SetAnimWorking(bool working);
    void ShowBubble(int which, int count);
    void GrowHolder();
    // Stacks of restored tokens; only the last product is the batch's last.
    void Generate(int count, bool isRaw);
    // Slot n of a stack at a zone.
    static engine::Vector3 StackSlot(const HomeTrigger* zone, int n);
    void ReportBuilt();
    void ShowBar(bool shown);

    GainsType produceType_ = GainsType::Gain2;
    std::vector<engine::Ref<Gains>> rawList;
    std::vector<engine::Ref<Gains>> produceList;
    engine::Ref<HomeTrigger> triggerIn_;
    engine::Ref<HomeTrigger> triggerOut_;
    // The work bar's own scale on the world canvas, its "scale 1".
    engine::Vector3 barScale_ = engine::Vector3::one();
    bool barScaleKnown_ = false;
    ArrowBasis arrowBasis_;
};
