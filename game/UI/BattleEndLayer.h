// The battle's result screen, stage or challenge: it tells the hand-off record whether the battle
// was won, and leaves home or retries through the router. Its rewards come with their feature;
// until then it shows its title and its two buttons.
#pragma once

#include "UI/LayerBase.h"

class BattleEndLayer : public LayerBase {
public:
    engine::Ref<engine::Button> btnHome;
    engine::Ref<engine::Button> btnRetry;
    // The challenge scene's screen leaves behind the circle wipe, the stage scene's behind the
    // loading cover.
    bool isChallenge = false;

    BattleEndLayer() { counted = false; }

    void Awake() override;
    // 1 won, -1 lost. Time runs again at the player's speed.
    void Init(int result);
    void BackHome();
    void DoRetry();

private:
    void Leave(bool isRetry);
};
