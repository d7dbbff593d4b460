// The stage battle's result screen. Won, it shows the stage's rewards beside their doubled form
// and writes the claim into the hand-off record, which the island grants after the trip home;
// lost, it offers home or a retry. Either way it tells the record whether the stage was won.
#pragma once

#include <array>
#include <string>

#include "UI/ClaimButton.h"
#include "UI/LayerBase.h"
#include "engine/audio/AudioClip.h"
#include "engine/math/BigDecimal.h"

class BattleEndLayer : public LayerBase {
public:
    static constexpr int kWon = 1;
    static constexpr int kWonView = 0;
    static constexpr int kLostView = 1;
    static constexpr int kLostContents = 4;
    // The stages from which a win brings cloth bags (and shows honor), and engine bags.
    static constexpr int kClothBagMap = 4;
    static constexpr int kEngineBagMap = 16;
    // Stages up to this one pay no adventure exp.
    static constexpr int kNoExpUpToMap = 5;
    // The pence of a win: the record's base x copper pickups x this.
    static constexpr double kPencePerPickup = 0.25;
    static constexpr float kPressPause = 2.f;
    static constexpr float kRowDrop = 250;
    static constexpr float kButtonsDrop = 300;
    static constexpr float kTitleRise = 150;

    // 0 the won view, 1 the lost view; the frame's title is the shown view's.
    std::array<engine::Ref<engine::GameObject>, 2> nodes;
    engine::Ref<engine::Text> txtWave;
    std::array<engine::Ref<engine::Transform>, 2> boxs;
    engine::Ref<engine::RectTransform> tip;
    // [0] the plain reward, [1] the doubled one.
    std::array<engine::Ref<engine::Text>, 2> txtPence;
    std::array<engine::Ref<engine::Text>, 2> txtCrowns;
    std::array<engine::Ref<engine::Text>, 2> txtExps;
    std::array<engine::Ref<engine::Text>, 2> txtCloths;
    std::array<engine::Ref<engine::Text>, 2> txtEngines;
    std::array<engine::Ref<engine::GameObject>, 2> honorNodes;
    std::array<engine::Ref<engine::GameObject>, 2> clothNodes;
    std::array<engine::Ref<engine::GameObject>, 2> clipNodes;
    std::array<engine::Ref<engine::GameObject>, 2> expNodes;
    engine::Ref<engine::Button> btnClaim;
    // The doubled claim, by the wallet's ad convention.
    engine::Ref<ClaimButton> btnDouble;
    engine::Ref<engine::RectTransform> btnBack;
    engine::Ref<engine::RectTransform> btnRetry;
    std::array<engine::Ref<engine::Transform>, kLostContents> loseContents;
    engine::Ref<engine::GameObject> vipNode;
    engine::Ref<engine::GameObject> noVipNode;
    engine::Ref<engine::Button> btnNoAd;
    engine::AudioClipPtr winClip, loseClip, backSound;

    float btnY = 0;
    int index = 0;
    int honor = 0;
    int exp = 0;
    engine::BigDecimal pence;
    int equipNum = 0;
    bool clickable = false;

    BattleEndLayer() {
        counted = false;
        motion = ScreenMotionKind::None;
    }

    void Awake() override;
    void OnEnable() override;
    void Init(int idx);
    void InitReward();
    void RefreshBtn();
    void RefreshVip();
    // 0 the plain claim, any other the doubled one.
    void DoReward(int idx);
    // Completes a doubled claim; k is 2 for the quadruple of the perk with a card.
    void AdRewardCallfunc(int k);
    void BackHome();
    void Retry();
    // The lost view's way home.
    void GoHome();
    void OpenNoAd();

    // The bag count of a reward row's text: one number, or one of two picked by `roll` in [0, 1].
    static int PickEquipNum(const std::string& text, float roll);

private:
    void ShowWon();
    void ShowLost();
    // Guards a button: false while the intro plays and for a moment after a press.
    bool TakePress();
    void Leave(bool isRetry);
    int Map() const;
};
