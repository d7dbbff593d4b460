// One spot of the island's battle field: the stage fought there (a battle map number), its gate,
// the cloud that covers it until the task chain uncovers it, and the cage of the traveler its win
// frees. Its status runs Covered, Open, Won (the island reward still waits), Passed.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BattleGate;
class Cage;

enum StageStatus : int { kStageNone = -2, kStageCovered = -1, kStageOpen = 0, kStageWon = 1, kStagePassed = 2 };

class BattleStage : public engine::Behaviour {
public:
    static constexpr float kWalkInSpeedRate = 0.7f;
    static constexpr float kBattleDelay = 1.f;
    static constexpr float kCloudSeconds = 1.5f;

    engine::Ref<BattleGate> gate;
    engine::Ref<Cage> cage;  // absent on spots without a traveler
    engine::Ref<engine::GameObject> tree;  // shown on a spot without a stage
    engine::Ref<engine::GameObject> cloud;  // the cover
    engine::AudioClipPtr cloudSound;
    int stageId = 0;  // 0 for no stage
    int index = 0;
    int status = kStageCovered;

    void Init(int id, int sts, int idx);
    // Uncovers the stage; stage 1's gate is opened by the task chain instead.
    void DoOpen();
    // The avatar stepped on the entry pad: it walks in, and the battle starts a second later.
    void GoBattle();
    // Hands the battle over to the battle scene.
    void DoBattle();
    // The battle was won and the traveler's cage waits to be broken.
    void ReadyComplete();

private:
    void SettleStatus(int map, bool backFromWin);
    void SetLooks(int map);
    void SetStatus(int value);
};
