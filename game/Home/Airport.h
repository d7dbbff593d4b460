// The airport, where traders come by plane once it is built (a pence-built station first). When
// the trade countdown runs out the plane lands, a trader steps out and asks the warehouse for one
// product; paid at the cashier it walks back and the plane takes off, and the countdown starts
// again. It carries the countdown bubble the order manager fills and a time bubble that shows
// while the avatar stands at the airport during the countdown. Its stage is kept in the airport
// record.
#pragma once

#include "Home/GainsType.h"
#include "Home/SiteBuilding.h"
#include "engine/core/math/Math.h"

namespace engine {
class Animator;
class Prefab;
class Transform;
}  // namespace engine

class Customer;
class DialogBubble;
class TimeBubble;

class Airport : public SiteBuilding {
public:
    static constexpr float kTraderDelay = 2.5f;
    static constexpr float kPlaneHideDelay = 3.f;
    static constexpr int kLandingEmoji = 20;
    static constexpr float kEmojiHeight = 2.5f;
    static constexpr int kBuildExp = 3;
    static constexpr int kBuiltTask = 14;
    static constexpr float kGrowSeconds = 0.2f;
    static constexpr float kSettleSeconds = 0.1f;

    engine::Ref<Customer> customer;  // the trader, the same one every visit
    engine::Ref<engine::Transform> plane;  // where the trader boards; its child 0 is animated
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::GameObject> uiSet;  // the pad and sign, shown once built
    engine::Vector3 uiScale = engine::Vector3::one();
    static constexpr engine::Vector3 kBubbleOffset{-0.2f, 2, -0.1f};
    static constexpr engine::Vector3 kTimeOffset{0, 1.2f, 0};

    const engine::Prefab* cdBubbleTemplate = nullptr;
    engine::Ref<engine::Transform> cdBubble;  // its child 0 is the fill
    const engine::Prefab* timeBubbleTemplate = nullptr;
    engine::Ref<TimeBubble> timeBubble;
    engine::Ref<DialogBubble> bubble;
    bool isTrigger = false;

    BuildingKind buildingKind() const override { return BuildingKind::Airport; }
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    void InitShape();
    void OpenBuild() override;
    void DoBuild(bool isNew) override;
    void ComeAirplane();
    void LeaveAirPlane();
    void InitPresent(int goods, int goodsMax, GainsType type);
    void InitPresentInCashier(int goods, GainsType type);
    void UpdateTime();
    // Where the trader gets off and boards again.
    engine::Vector3 StandPosition() const;

protected:
    void SetStage(int value) override;

private:
    // Built without the completion's show or the first plane's countdown.
    void Stand();
    void ShowParts();
    void ShowPlane(bool on);
    static bool Counting();
};
