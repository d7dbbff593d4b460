// The detail popup of one partner: its boost now and at the next level, the level-up with cards
// and copper (short of either, the shortage popup), and for the six claim partners their timed
// claim with the time left.
#pragma once

#include <string>
#include <vector>

#include "Managers/PartnerMeta.h"
#include "Managers/PropMeta.h"
#include "UI/LayerBase.h"
#include "engine/tween/Tween.h"
#include "engine/ui/GrayEffect.h"
#include "engine/ui/Shadow.h"

namespace engine {
class GameObject;
}  // namespace engine

class PartnerFrame : public LayerBase {
public:
    static constexpr float kNextX = -93;
    static constexpr float kPopScale = 1.2f;
    static constexpr float kPopSeconds = 0.15f;
    static constexpr float kShortShadow = 0.3f, kShadow = 0.4f;
    static constexpr int kDiamondClaim = 27, kMachineCards = 28, kServiceCards = 29, kSmithCards = 30;
    static constexpr int kClothBag = 31, kEngineBag = 35;
    static constexpr int kHotSaleDuty = 25, kTurboDuty = 26;

    PartnerFrame() { counted = false; }

    PartnerMeta meta;
    int cost = 0;
    int cardRequire = 0;
    std::vector<PropMeta> rewardList;

    engine::Ref<engine::Text> txtName, txtRarity, txtCard, txtLevel, txtDuty, txtDesc, txtValue, txtNext;
    engine::Ref<engine::Text> txtTime, txtAmount, txtCostCard, txtCostCopper;
    engine::Ref<engine::Image> bg, cardIcon, stripFill, portrait, buildingIcon, claimIcon;
    engine::Ref<engine::GameObject> claimRow, arrow, starUpVfx;
    engine::Ref<engine::Button> btnReceive, btnLevelUp;
    engine::Ref<engine::GrayEffect> receiveGray, levelUpGray;
    engine::Ref<engine::Shadow> costShadow;
    std::vector<std::string> portraits;  // by cfgId - 2
    std::vector<std::string> bgSprites, cardSprites, stripSprites;  // by quality
    std::vector<std::string> claimSprites;
    std::vector<std::string> spriteBuilding;

    void Awake() override;
    void Init(const PartnerMeta& data);
    void RefreshAttr();
    void UpdateTime();
    void DoLevelUp(bool isFill);
    void DoReceive();

protected:
    void OnOpen() override;
    void OnClose() override;
    void AfterClose() override;

private:
    PartnerMeta* Live() const;
    void LockReceive(bool locked);
    void ApplyBoostFollowUps(int oldLevel);
    void RefreshOthers();
    void ReportLevel() const;
};
