// The forge: rounds of three weapon cards sold for smith tickets and then diamonds. A forge rolls
// a light over the cards still in play and stops on one picked by weight; its cards, times the
// multiplier, go to the collection. Up to three forges a round; after a win the player may give
// the round up, before one skip it for tickets. Every 30 minutes the round moves on by itself
// when a card of it was won, or draws three new cards when none was. Twenty rounds, repeating.
#pragma once

#include <array>

#include "Managers/SmithMeta.h"
#include "UI/ForgeRules.h"
#include "UI/LayerBase.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"

class CardSmith;

class SmithLayer : public LayerBase {
public:
    static constexpr float kCardXs[SmithMeta::kCards] = {-320, 0, 320};
    static constexpr float kCardOutX = 900;
    static constexpr float kAnvilFrom = -300;
    static constexpr float kBarFrom = 200;
    static constexpr float kOvershoot = 40;
    static constexpr float kButtonsLow = 350;
    static constexpr float kCloseAside = 250;
    static constexpr float kInSeconds = 0.2f;
    static constexpr float kSettleSeconds = 0.1f;
    static constexpr float kCardGap = 0.15f;
    static constexpr float kButtonsDelay = 0.5f;
    static constexpr float kAllWonDelay = 0.65f;
    static constexpr float kRollDelay = 0.2f;
    static constexpr float kRevealDelay = 1.9f;
    static constexpr int kFingerSorting = 10;

    SmithLayer() { resIndex = 5; }

    int multi = 1;
    int indexOfRound = 0;  // cards won this round
    bool clickable = false;
    int targetIndex = 0;
    int rollIndex = 0;
    int rollCount = 0;
    float btnX = 0;  // the close button's resting x
    float btnY = 0;  // the button group's resting y

    engine::Ref<engine::Transform> anvil;
    engine::Ref<engine::CanvasGroup> anvilGroup;
    engine::Ref<engine::Transform> progressNode;
    engine::Ref<engine::CanvasGroup> progressGroup;
    engine::Ref<engine::Image> progress;
    engine::Ref<engine::Text> txtRound;
    engine::Ref<engine::Transform> btnGroup;
    engine::Ref<engine::CanvasGroup> btnCanvas;
    engine::Ref<engine::Button> btnForge;
    engine::Ref<engine::Text> txtForgePrice;
    engine::Ref<engine::Button> btnContinue;
    engine::Ref<engine::Text> txtContinuePrice;
    engine::Ref<engine::Button> btnRefresh;
    engine::Ref<engine::Button> btnGiveup;
    engine::Ref<engine::GameObject> toggleNode;
    std::array<engine::Ref<engine::Toggle>, ForgeRules::kMaxMulti> toggles;
    engine::Ref<engine::Image> light;
    engine::Ref<engine::Image> lightInner;  // the light's first child, tinted with it
    engine::Ref<engine::GameObject> forgeEffect;
    engine::Ref<engine::Transform> timer;
    engine::Ref<engine::Text> txtTime;
    std::array<engine::Ref<CardSmith>, SmithMeta::kCards> cards;
    engine::AudioClipPtr openSound, closeSound, lightSound, winSound, cancelSound;

    void Awake() override;

    void DoForge();
    void DoRefresh();
    void DoGiveup(bool isAuto);
    void OnValueChanged(bool check);
    // Once a second while open.
    void UpdateTm() { UpdateTime(false); }
    // When the reveal of a new weapon closes, or at once for a weapon already owned.
    void DoContinue();

protected:
    void OnOpen() override;
    void OnClose() override;
    void AfterClose() override;
    bool CanClose() const override { return clickable; }

private:
    SmithMeta& Meta() const;
    void UpdateTime(bool isInit);
    void InitProgress();
    void RefreshCardData();
    void InitCards();
    void InitBtns();
    void ShowBtns();
    void HideBtns();
    void SetClickable(bool value);
    void ShowCards(float delay);
    void DoRoll();
    void DoReceive();
    void LightOver(int card);
    void HideLight();
    void PointFinger(engine::Transform* at) const;
    static void HideFinger();
    static int OwnedWeapons();
};
