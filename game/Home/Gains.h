// One unit of goods on the island, a pooled scene object. Every hand-over is one call on the token
// that books it to its new holder (bag, machine stack, warehouse, customer) when the call starts
// and then animates the flight with a tween sequence; a new hand-over cuts the running one short.
// Loose tokens on the ground are picked up by the first eligible carrier near them, or shrink
// away after 30 s.
#pragma once

#include <string>

#include "Home/GainsType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

class GainsCustomer;
class GainsRefiner;
class SlimeThief;
class Worker;

enum class GainsState : int { Pooled = -1, Falling = 0, Loose = 1, Carried = 2, Stored = 3, Flying = 4 };

class Gains : public engine::Behaviour {
public:
    static constexpr float kGroundLife = 30.f;
    static constexpr float kPickUpReach = 4.f;
    static constexpr float kSpinDegreesPerSecond = 60.f;
    static constexpr float kCarriedScale = 0.5f;
    static constexpr float kStackScale = 0.85f;

    GainsType type = GainsType::Gain1;
    int index = -1;
    engine::Vector3 targetLocalPos;
    bool isLastProduce = false;
    float idleDuration = 0;
    engine::Sequence seq;
    engine::Ref<engine::GameObject> tail;
    engine::Ref<engine::GameObject> outline;
    engine::Ref<engine::Animator> anim;

    // Where slot i of a bag sits: two columns, two rows deep, layers of four rising by 0.4.
    static engine::Vector3 BagSlot(int i);
    // The pool key of a kind's template: "gain1" for Gain1 and so on.
    static std::string TemplateName(GainsType kind);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void DoMined(Worker* worker);
    // Into slot `slot` of the worker's bag; -1 appends it to the bag first.
    void DoCollect(Worker* worker, int slot);
    void PutOutProduce(engine::Vector3 pos);
    void PutInRefiner(GainsRefiner* refiner);
    void WareInHouse();
    void PutInCustomer(GainsCustomer* customer);
    void PutInTrush();
    void PutInMonsterBoat();
    // Carried off from the warehouse by a bandit slime, on its bag node.
    void DoSteal(SlimeThief* thief);

    // Restores without animation while the save is applied.
    void GenerateInWare();
    void GenerateInMachineRaw(GainsRefiner* refiner);
    void GenerateInMachineProduce(GainsRefiner* refiner);
    void GenerateInWorker(Worker* worker);

    bool IsGroundToken() const;

    GainsState state() const { return state_; }
    void set_state(GainsState next);

private:
    void ParkUnlessLoose();
    void GroundStep();
    void ProduceStep();
    Worker* FindCollector() const;
    // A fresh sequence, the running one killed.
    engine::Sequence NewSequence();
    void Bounce();
    void BounceOff();
    void ShowTail(bool shown);
    void ShowOutline(bool shown);
    void Recycle();
    // The jump shared by the hand-overs onto a stack, into the warehouse or away.
    engine::Sequence JumpTo(engine::Vector3 to, float power, float duration, float scale);

    GainsState state_ = GainsState::Pooled;
};
