// The refine machine's screen, opened from the machine's upgrade pad: buys levels (more pay per
// product) and speed levels (shorter cycles) with pence, several at a click, and the free
// step-up that lifts the speed cap once the machine's partner is levelled far enough. When it
// closes, the machine next in the island's opening order may become a build site.
#pragma once

#include <array>

#include "Home/RefineMachine.h"
#include "UI/BuildingLayer.h"
#include "UI/CardPartner.h"
#include "UI/MachineBonusTip.h"
#include "engine/math/BigDecimal.h"
#include "engine/tween/Tween.h"

class MachineLayer : public BuildingLayer {
public:
    static constexpr int kStarExp = 3;
    static constexpr float kLightningDelay = 0.8f;
    static constexpr float kStripSeconds = 0.5f;
    static constexpr float kBlinkSeconds = 0.8f;
    static constexpr float kBlinkAlpha = 0.5f;
    static constexpr float kMarkSeconds = 0.2f;
    static constexpr float kStepMarkSeconds = 0.25f;
    // The buttons' places with the partner card beside them and without it.
    static constexpr std::array<float, 2> kBtnXWithCard{0, 348};
    static constexpr std::array<float, 2> kBtnXAlone{-174, 174};
    std::array<engine::Ref<engine::Text>, 2> txtLevels;
    engine::Ref<engine::Image> stripLevel;
    engine::Ref<engine::Image> stripLevelMax;
    engine::Ref<engine::Image> stripSpeed;
    engine::Ref<engine::Image> stripSpeedMax;
    engine::Ref<engine::Text> txtPence;
    engine::Ref<engine::Text> txtSpeed;
    engine::Ref<CardPartner> cardPartner;
    engine::Ref<engine::Text> txtTip;
    std::array<engine::Ref<engine::Text>, 2> txtDeltas;
    std::array<engine::Ref<engine::Button>, 2> btns;
    std::array<engine::Ref<engine::GameObject>, 2> oldBtns;
    engine::Ref<engine::GameObject> btnAdvance;
    std::array<engine::Ref<engine::Text>, 2> costs;
    engine::Ref<MachineBonusTip> machineBonusTip;
    // Hints over [0] the level button and [1] the speed button.
    std::array<engine::Ref<engine::GameObject>, 2> lightnings;
    engine::Ref<RefineMachine> machine;
    // The price of a click on each button ("requires" is a keyword here).
    std::array<engine::BigDecimal, 2> requirePrices;
    // Star ([0]) and step ([1]) marks and the stars in them.
    std::array<engine::Ref<engine::Transform>, 2> markUPs;
    std::array<engine::Ref<engine::Transform>, 2> stars;
    int originStar = 0;
    int originLevel = 0;
    int originSpeed = 0;
    // Steps the wallet buys on each button.
    std::array<int, 2> upableCounts{};
    bool isClick = true;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Init(RefineMachine* mc);
    // Redraws everything; `changed` 1 runs the level strip up, 2 the speed strip, 0 sets both.
    void RefreshInfo(int changed);
    void RefreshBtn();
    void DoLevelUp(int index);
    void DoStepUp();
    // Flashes the button the task being navigated to asks for.
    void ShowLightning();
    // The next machine's site opens once this screen has closed.
    void CheckBuild();

    // The machine's title: the term of its product kind and its number among them.
    static std::string TitleOf(const RefineMachine& mc);

protected:
    void OnOpen() override;
    void OnClose() override;
    void AfterClose() override;

private:
    static float SpeedFill(const RefineMachine& mc, int speed);
    void FillStrip(engine::Image* strip, engine::Image* preview, int which, float to, bool animate);
    void RefreshPence();
    void PopStar();
    void GrantStarExp() const;
    void ShowEngineTip();
    void Blink(engine::Image* preview, int which);

    std::array<engine::Sequence, 2> seqs_;
    std::array<engine::Sequence, 2> seqStrips_;
    engine::BigDecimal shownWallet_;
};
