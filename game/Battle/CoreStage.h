// The pedestal in the middle of the stage arena. The hero walking up to it starts the raid: it
// sinks and the fight begins a second later. After a win it rises again with the end chest, which
// opens when the hero comes close.
#pragma once

#include "Battle/WeaponChest.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CharacterControl;

class CoreStage : public engine::Behaviour {
public:
    static constexpr int kWaiting = -1;
    static constexpr int kRaid = 0;
    static constexpr int kChestUp = 1;
    static constexpr int kOpening = 2;
    static constexpr float kRaidReach = 8.f;
    static constexpr float kChestReach = 2.f;
    static constexpr float kRaidDelay = 1.f;

    engine::Ref<WeaponChest> chest;
    int state = kWaiting;
    engine::Ref<CharacterControl> player;
    engine::AudioClipPtr boxSound;

    void Start() override;
    void Update() override;

    void Show();
    // After a stage win: the chest appears and the pedestal rises back with it.
    void ReShow();

private:
    bool HeroWithin(float reach) const;
};
