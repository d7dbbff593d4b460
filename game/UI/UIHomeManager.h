// The home scene's HUD: the wallet counters, the star and adventure level bars and the income
// bonus; the island's feature buttons with their unlock rules and lock tips; the top bar's
// counter set for the screen that is open (halving the music under a screen); the offer buttons
// and the shop's red mark; the slots of the drop and event bars; the slide-away of its buttons
// under building screens and cut scenes; the guide buttons that walk the avatar; the tips; the
// reward fly-in; and, in a debug build, the test buttons. The wallet writes the counters after
// its own delay; features switch their own red marks.
#pragma once

#include <array>
#include <string>

#include "Managers/Singleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/BigDecimal.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}  // namespace engine

class GuideArrow;
class OrderEventPanel;
class TaskPanel;

class UIHomeManager : public Singleton<UIHomeManager> {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    using TextRef = engine::Ref<engine::Text>;
    using ImageRef = engine::Ref<engine::Image>;
    using TransformRef = engine::Ref<engine::Transform>;

    static constexpr int kResSlots = 6;  // pence, copper, smith tickets, honor, leaf, diamonds
    static constexpr int kPacks = 4;
    static constexpr int kPackTimers = 3;
    static constexpr float kMoveSeconds = 0.3f;
    static constexpr float kPanelSeconds = 0.2f;
    static constexpr float kSideShift = 200;
    static constexpr float kRowDrop = 250;
    static constexpr float kTopRise = 250;
    static constexpr float kShopCheckSeconds = 60;
    static constexpr float kTopBarAlpha = 0.3f;
    // Lock tip levels of the locked features.
    static constexpr int kLockEquip = 3;
    static constexpr int kLockChapter = 5;
    static constexpr int kLockTech = 13;
    static constexpr int kProfitSorting = 4;

    TextRef txtPence, txtCopper, txtDiamond, txtSmith, txtHonor, txtLeaf;
    TextRef txtLevel, txtBonus;
    ImageRef strip;
    TextRef txtExp;
    ObjectRef txtMax;
    TextRef txtAdvLevel;
    ImageRef stripAdv;
    TransformRef resNode;
    ObjectRef starNode, advNode;
    ObjectRef joyStickPanel;
    engine::Ref<OrderEventPanel> orderEventPanel;
    engine::Ref<TaskPanel> taskPanel;    // the task banner
    engine::Ref<GuideArrow> guideArrow;  // the ground arrow of the first island
    ObjectRef btnSetting, btnV;
    TransformRef showNode;
    ImageRef imgPence, imgDiamond, imgCopper, imgStar, imgSmith, imgAdCard, imgHonor, imgExp, imgLeaf, imgLeaf2,
        imgEngine, imgCloth, imgEventExp, imgEmpire;
    ObjectRef btnShop, btnTask, btnFund, btnAd, btnVip, btn2x, btnAdvance, btnEquip, btnPartner, btnChapter, btnTech;
    std::array<ObjectRef, kPacks> btnPacks;
    std::array<TextRef, kPackTimers> txtPacks;
    ObjectRef btnExpress, btnEmpire, btnChallenge;
    ObjectRef snow;
    TextRef txtTech, txt2x;
    std::array<ImageRef, 3> strip2x;
    std::array<ObjectRef, 3> bgBtns;
    const engine::Prefab* rewardVfx = nullptr;  // the fly-in's arrival effect
    TransformRef topNode, bottomNode;
    std::array<TransformRef, 2> upperNodes;
    TransformRef dropNode;
    ObjectRef finger, fingerSlide;
    ObjectRef markRedPartner, markRedWeapon, markRedEngine, markRedCloth, markRedShop, markRedTask, markRedFundStar,
        markRedFundAdv, markRedTech, markRed2x, markRedChapter, markRedAdvance, markRedDaily, markRedEmpire,
        markRedChallenge;
    // Slots of the drop boosts' bars (0 hot sale, 1 energy cell, 2 runners, 3 market worker,
    // 4 express) and of the event bars (0 customer ship, 1 trade plane, 3 idle machine, 4 blueprint).
    std::array<ObjectRef, 5> dropBars;
    std::array<ObjectRef, 5> eventBars;
    ObjectRef vfxNew;
    ObjectRef mask;
    int resIndex = 0;
    std::array<float, 7> originX{};
    float topY = 0;
    float bottomY = 0;
    engine::Ref<engine::CanvasGroup> powerTip;
    TextRef txtPowerDelta;
    float tipY = 0;
    engine::Ref<engine::CanvasGroup> lockTip;
    TextRef txtLock;
    engine::Sequence seqTip;
    engine::AudioClipPtr coinSound, expSound, diamondSound, penceSound;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Counters.
    void UpdatePence(const engine::BigDecimal& pence);
    void UpdateCopper(const engine::BigDecimal& copper);
    void UpdateHonor(double honor);
    void UpdateDiamond(double diamond);
    void UpdateLeaf(double leaf);
    void UpdateSmith(int ticket);
    // Every counter, level bar and the bonus from the wallet as it is.
    void RefreshAll();

    // Levels and bonus.
    void UpdateSchedule(int exp, int level);
    void UpdateAdventureSchedule(int exp, int level, float duration);
    void UpdateBonus();

    void RefreshRes(int index);

    // Bars: type 0 a drop bar, any other an event bar.
    void AddBar(int type, int id);
    void RemoveBar(int id);

    // Layout moves; none in review mode.
    void HideBottomBtns();
    void ShowBottomBtns();
    void HideAllUI();
    void ShowBtns();

    void ShowLockTip(int level);
    void ShowPowerTip(int delta);

    static void SetBtnAvailable(engine::GameObject* btn, bool available);
    static bool GetBtnAvailable(const engine::GameObject* btn);

    // Feature buttons.
    void OpenEquip();
    void OpenPartner();
    void OpenChapter();
    void OpenShop();
    void OpenTech();
    void OpenTask();
    void OpenIdle();
    void OpenNoAd();
    void OpenVip();
    void OpenFund();
    void OpenOrderEvent();
    void OpenEmpire();
    void OpenChallenge();
    void OpenExpress();
    void OpenPackFrame(int id);
    void OpenProfit();
    void OpenSetting();
    void OpenStage();

    // Guide buttons: walk the avatar to its target, if there is one.
    void GuideToCustomer();
    void GuideToAirport();
    void GuideToEmptyMachine();
    void GuideToConstruction();

    // Debug buttons; nothing unless the home manager's isDebug is set.
    void TestCopper();
    void TestPence();
    void TestDiamond();
    void TestHonor();
    void TestLeaf();
    void TestSmith();
    void TestClear();
    void UpdateTimeScale();

    // Offers and rewards.
    void CheckPack();
    void CheckShop();
    // The fly-in of a reward type from pos, a local position under showNode.
    void ShowReward(int type, engine::Vector3 pos);

private:
    void RecordLayout(bool withTip);
    void ApplyUnlockRules();
    void BindButtons();
    void PlayTip(engine::CanvasGroup* tip);
    void PreparePools();
    void WalkAvatarTo(const engine::Transform* target);
};
