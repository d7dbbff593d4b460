// The hero of a battle: its stats built from the hero row, the clothes, the tech tree and the
// partners when it starts; walking with the on-screen stick (or the keys), turning and its move
// animation; slow recovery; shoving the monsters it walks into; its hit reaction and death; and
// the gun's range ring shown when the raid starts. Its gun and weapons fire by themselves.
#pragma once

#include <vector>

#include "Battle/CharacterControl.h"
#include "Data/CfgHero.h"

class ClothController;
class EquipController;
class GunnerController;
class Joystick;
class WeaponController;

class PlayerController : public CharacterControl {
public:
    static constexpr int kHeroRow = 1;
    static constexpr float kDeadZone = 0.1f;  // squared stick reach below which the hero stands
    static constexpr float kRecoveryPeriod = 10.f;
    static constexpr float kSteadyWalk = 3.f;
    static constexpr float kHintHidden = 2.f;
    static constexpr int kSteadyWalkWeapon = 17;
    static constexpr int kHurtWeapon = 8;
    static constexpr float kDuelHealth = 200.f;
    static constexpr float kRingStart = 0.4f;
    static constexpr float kRingGrow = 0.5f;
    static constexpr float kTransportDelay = 1.f;
    static constexpr float kInitDelay = 0.5f;
    static constexpr int kStingingMonster = 19;

    float speed = 3.5f;
    float rotateSpeed = 5;
    float horizontalMove = 0;
    float verticalMove = 0;
    engine::Ref<Joystick> joystick;
    float pushPower = 2;
    engine::Ref<EquipController> equipController;
    engine::Ref<ClothController> clothController;
    engine::Ref<GunnerController> gunnerController;
    float hurtRaid = 0;
    int collectRange = 3;
    std::vector<float> killTimes;
    bool isMoving = false;
    float recoveryTime = 0;
    engine::Ref<engine::Transform> rangeCircle;
    HeroData heroData;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

    void Init();
    void CheckHurt(float dmg, DmgSourceType source, ElementType type) override;
    void DoDie(ElementType type, bool isCrit) override;
    void UpdateAtk(float delta);
    void CalculateHp();
    void NotifyStart();

    WeaponController* Rack() const;

private:
    void BuildStats();
    void RunTestLists();
    void Walk();
    void CheckMove();
    void Turn();
};
