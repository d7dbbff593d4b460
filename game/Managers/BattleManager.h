// The home side of battle: the island's chain of battle stages after a win, what a stage win
// hands out at home, and the four challenge modes' levels and daily keys.
#pragma once

#include <array>
#include <vector>

#include "Managers/PropMeta.h"
#include "Managers/Singleton.h"
#include "engine/core/Clock.h"
#include "engine/core/Ref.h"

class BattleStage;
class FabManager;
class Traveler;

class BattleManager : public Singleton<BattleManager> {
public:
    static constexpr int kModes = 4;
    static constexpr int kClearStageTask = 29;
    static constexpr int kClearStageMainTask = 105;
    static constexpr int kClearStageEmpireTask = 18;
    static constexpr float kCameraSeconds = 1.f;
    static constexpr float kGateShotSeconds = 1.5f;
    static constexpr float kPassedHoldSeconds = 0.6f;
    static constexpr float kUncoverShotSeconds = 1.f;
    static constexpr float kCageShowDelay = 1.2f;
    static constexpr float kCageShowHold = 1.5f;
    static constexpr float kExpRewardDelay = 0.2f;
    // The slots of the won boxes: daily and basic partner boxes, basic cloth and engine bags.
    static constexpr int kPartnerBoxSlot = 0;
    static constexpr int kBasicBoxSlot = 1;
    static constexpr int kClothBagSlot = 2;
    static constexpr int kEngineBagSlot = 3;

    std::array<int, kModes> levels{};
    std::array<int, kModes> keys{};
    engine::DateTime refreshTime;
    std::vector<PropMeta> rewardList;
    // The traveler freed from a cage that follows the avatar, until it settles at the office.
    engine::Ref<Traveler> traveler;

    void OnDestroy() override;

    // The pence base, the tech and partner bonuses and the season a battle takes from the island.
    static void FillBattleBonuses(FabManager& fab);
    // After a won stage battle: the map moves on and the win's earnings are handed out, the boxes
    // first (the first at once, the later ones queued), then the exp, honor and pence.
    void ReceiveReward();
    // Opens the count containers of a box slot through the shop; nothing for other ids.
    void OpenBattleBox(int id, int count, bool isDelay);
    void GetExpReward();
    // The first stage of the field not yet passed, -1 when all are.
    int GetBattleIndex() const;
    BattleStage* GetBattleStage(int id) const;
    // The camera scene that finishes the current stage.
    void CompleteStage();
    void DoComplete();
    // The camera scene that uncovers the stages of id.
    void OpenStage(int id);
};
