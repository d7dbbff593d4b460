// The battle scene's screen router: it opens the battle's pre-built screens (pause, result,
// no-ads offer) and carries out the exits. Leaving a battle, it covers the screen and loads the
// next scene 1.5 s later, keeping its own object alive into that scene while its cover must stay
// on screen: home behind the loading cover or the circle wipe, or the same battle scene again on
// a retry. The arriving battle's GameManager opens the cover; the router counts no screens.
#pragma once

#include "Managers/Singleton.h"
#include "UI/BattleEndLayer.h"
#include "UI/ChallengeEndLayer.h"
#include "UI/CircleLayer.h"
#include "UI/LoadingLayer.h"
#include "UI/NoAdLayer.h"
#include "UI/PauseLayer.h"
#include "engine/core/Ref.h"

class LayerManager : public Singleton<LayerManager> {
public:
    static constexpr float kLeaveDelay = 1.5f;

    engine::Ref<BattleEndLayer> battleEndLayer;  // the stage scene's result screen
    engine::Ref<ChallengeEndLayer> challengeEndLayer;  // the challenge scene's
    engine::Ref<NoAdLayer> noAdLayer;
    engine::Ref<LoadingLayer> loadingLayer;
    engine::Ref<CircleLayer> circleLayer;
    engine::Ref<PauseLayer> pauseLayer;

    // The revive offer comes with its feature: until then a loss goes straight to its result.
    void OpenReviveLayer();
    // 1 won, -1 lost: the scene's result screen.
    void OpenBattleEndLayer(int result);
    void OpenNoAdLayer();
    void OpenPauseLayer();

    // Back home, or into the deck battle scene again on a retry, behind the circle wipe. The
    // router survives the load in a challenge battle and whenever it is not a retry.
    void OpenCircleLayer(bool isRetry);
    // Back home, or into the four-seasons battle scene again on a retry, loaded in the background
    // behind the loading overlay. The router survives the load unless it is a retry.
    void OpenLoadingLayer(bool isRetry);
    void CloseLoadingLayer();
    void CloseCircleLayer();

private:
    void HideResults();
};
