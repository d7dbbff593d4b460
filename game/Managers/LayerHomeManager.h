// The home scene's screen router. Every home screen is built into the scene disabled; opening one
// enables it and hands it its arguments, and a counted screen raises `layerCount` first, which
// holds the avatar still until every counted screen has closed again (each lowers it once from
// its own close). Some openings close the building screens first; the station screens look at
// their station.
//
// It also drives the transition covers of the home scene (the cloud cover, the loading overlay
// and the circle wipe, a child of the router's own object) and opens the circle transition into a
// battle, keeping its own object alive into the battle scene, whose start destroys it. The scene
// "Loading" holds one too, for its cloud cover, with no screens.
//
// When it starts it takes over from the scene it arrived from (the first scene's fade cover fades
// out; covers a battle router carried over are removed while the router's own cover opens), and
// 1.7 s later decides whether to show the offline earnings and whether a daily pack reward is due.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Managers/ClothMeta.h"
#include "Managers/EngineMeta.h"
#include "Managers/PartnerMeta.h"
#include "Managers/PropMeta.h"
#include "Managers/Singleton.h"
#include "Managers/WeaponMeta.h"
#include "UI/AdBoxLayer.h"
#include "UI/AirplaneRewardLayer.h"
#include "UI/BoxLayer.h"
#include "UI/ChallengeLayer.h"
#include "UI/ChapterLayer.h"
#include "UI/CircleLayer.h"
#include "UI/ClothComposeLayer.h"
#include "UI/ClothDownFrame.h"
#include "UI/ClothFrame.h"
#include "UI/ClothReceiveFrame.h"
#include "UI/CloudLayer.h"
#include "UI/ComicLayer.h"
#include "UI/CustomerLayer.h"
#include "UI/CustomerRewardLayer.h"
#include "UI/DiamondFrame.h"
#include "UI/DialogLayer.h"
#include "UI/DropLayer.h"
#include "UI/EmpireLayer.h"
#include "UI/EngineComposeLayer.h"
#include "UI/EngineDownFrame.h"
#include "UI/EngineFrame.h"
#include "UI/EngineReceiveFrame.h"
#include "UI/EquipLayer.h"
#include "UI/FeatureIds.h"
#include "UI/FundLayer.h"
#include "UI/IdleLayer.h"
#include "UI/LevelStarUpLayer.h"
#include "UI/LevelUpLayer.h"
#include "UI/LoadingLayer.h"
#include "UI/MachineLayer.h"
#include "UI/NewChapterLayer.h"
#include "UI/NewEffectLayer.h"
#include "UI/NewFeatureLayer.h"
#include "UI/NewPackLayer.h"
#include "UI/NewUnlockLayer.h"
#include "UI/NoAdLayer.h"
#include "UI/OfficeLayer.h"
#include "UI/OfflineLayer.h"
#include "UI/OrderEventLayer.h"
#include "UI/OrderLayer.h"
#include "UI/PackFrame.h"
#include "UI/PartnerFrame.h"
#include "UI/PartnerLayer.h"
#include "UI/ProfitLayer.h"
#include "UI/ResourseFrame.h"
#include "UI/RewardLayer.h"
#include "UI/SettingLayer.h"
#include "UI/SettingPanel.h"
#include "UI/ShopLayer.h"
#include "UI/ShortageLayer.h"
#include "UI/SmithLayer.h"
#include "UI/TaskLayer.h"
#include "UI/TechLayer.h"
#include "UI/TradeLayer.h"
#include "UI/VipLayer.h"
#include "UI/WeaponHomeFrame.h"
#include "UI/WokerLayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Clock.h"
#include "engine/core/Ref.h"

class LayerTrigger;
class RefineMachine;

class LayerHomeManager : public Singleton<LayerHomeManager> {
public:
    static constexpr float kFaderSeconds = 0.5f;
    static constexpr float kMusicFadeDelay = 0.5f;
    static constexpr float kMusicFadeSeconds = 1.f;
    static constexpr float kBattleLoadDelay = 3.f;  // after the music starts fading
    static constexpr float kOverlayRemovalDelay = 0.5f;
    static constexpr float kStartCheckDelay = 1.7f;
    static constexpr double kOfflineMinutes = 10;
    static constexpr float kPackClaimDelay = 0.5f;
    static constexpr int kPackFrames = 4;
    static constexpr int kStarterPackFrame = 2;
    static constexpr float kHarvesterAnnounceDelay = 0.6f;

    engine::Ref<MachineLayer> machineLayer;
    engine::Ref<WokerLayer> wokerLayer;
    engine::Ref<OfficeLayer> officeLayer;
    engine::Ref<DialogLayer> dialogLayer;
    engine::Ref<EquipLayer> equipLayer;
    engine::Ref<PartnerLayer> partnerLayer;
    engine::Ref<IdleLayer> idleLayer;
    engine::Ref<ComicLayer> comicLayer;
    engine::Ref<ClothFrame> clothFrame;
    engine::Ref<ClothDownFrame> clothDownFrame;
    engine::Ref<ClothComposeLayer> clothComposeLayer;
    engine::Ref<ClothReceiveFrame> clothReceiveFrame;
    engine::Ref<EngineFrame> engineFrame;
    engine::Ref<EngineDownFrame> engineDownFrame;
    engine::Ref<EngineComposeLayer> engineComposeLayer;
    engine::Ref<EngineReceiveFrame> engineReceiveFrame;
    engine::Ref<SmithLayer> smithLayer;
    engine::Ref<PartnerFrame> partnerFrame;
    engine::Ref<ShortageLayer> shortageLayer;
    engine::Ref<CustomerLayer> customerLayer;
    engine::Ref<TradeLayer> tradeLayer;
    engine::Ref<OrderLayer> orderLayer;
    engine::Ref<CloudLayer> cloudLayer;
    engine::Ref<LoadingLayer> loadingLayer;
    engine::Ref<CircleLayer> circleLayer;
    engine::Ref<RewardLayer> rewardLayer;
    engine::Ref<ChapterLayer> chapterLayer;
    engine::Ref<TaskLayer> taskLayer;
    engine::Ref<LevelUpLayer> levelUpLayer;
    engine::Ref<LevelStarUpLayer> levelStarUpLayer;
    engine::Ref<NewFeatureLayer> newFeatureLayer;
    engine::Ref<NewPackLayer> newPackLayer;
    engine::Ref<NewEffectLayer> newEffectLayer;
    engine::Ref<NewChapterLayer> newChapterLayer;
    engine::Ref<NewUnlockLayer> newUnlockLayer;
    engine::Ref<ShopLayer> shopLayer;
    engine::Ref<DropLayer> dropLayer;
    engine::Ref<AdBoxLayer> adBoxLayer;
    engine::Ref<ProfitLayer> profitLayer;
    engine::Ref<OfflineLayer> offlineLayer;
    engine::Ref<WeaponHomeFrame> weaponHomeFrame;
    engine::Ref<CustomerRewardLayer> customerRewardLayer;
    engine::Ref<AirplaneRewardLayer> airplaneRewardLayer;
    engine::Ref<BoxLayer> boxLayer;
    engine::Ref<SettingPanel> settingPanel;
    engine::Ref<SettingLayer> settingLayer;
    engine::Ref<NoAdLayer> noAdLayer;
    engine::Ref<VipLayer> vipLayer;
    engine::Ref<FundLayer> fundLayer;
    engine::Ref<TechLayer> techLayer;
    engine::Ref<OrderEventLayer> orderEventLayer;
    engine::Ref<EmpireLayer> empireLayer;
    engine::Ref<ChallengeLayer> challengeLayer;
    engine::Ref<DiamondFrame> diamondFrame;
    engine::Ref<ResourseFrame> resourseFrame;
    std::array<engine::Ref<PackFrame>, kPackFrames> packFrames;
    // Counted screens open now: while above 0 the avatar stands still.
    int layerCount = 0;
    engine::AudioClipPtr circleSound;

    void Start() override;
    // The back key closes the top screen.
    void Update() override;

    // Counting.
    void AddLayerCount();
    // Never below 0.
    void RemoveLayerCount();
    // Closes the open building screens through their own close: tasks, machine, worker office,
    // mine office.
    void CloseLayers();

    // Opening.
    void OpenComicLayer();
    void OpenDialogLayer(int id, engine::Transform* target);
    void OpenDialogLayerWithWords(const std::string& str, const std::string& titleText, int id, int figureId);
    void OpenLevelStarUpLayer();
    // Always hands the list over; counts only when the popup was closed.
    void OpenRewardLayer(const std::vector<PropMeta>& props);
    void OpenProfitLayer();
    void OpenMineLayer();
    void OpenMachineLayer(RefineMachine* machine);
    void OpenWokerLayer();
    void OpenEquipLayer();
    void OpenPartnerLayer();
    void OpenIdleLayer();
    void OpenClothInfo(const ClothMeta& data);
    void OpenClothInfo(int cfgId, int quality);
    void OpenClothDown(const ClothMeta& data);
    void OpenClothCompose();
    void OpenClothReceiveFrame(int type, const std::vector<ClothMeta>& cloths, const std::vector<PropMeta>& props);
    void OpenEngineInfo(const EngineMeta& data);
    void OpenEngineDown(const EngineMeta& data);
    void OpenEngineCompose();
    void OpenEngineReceiveFrame(int type, const std::vector<EngineMeta>& engines, const std::vector<PropMeta>& props);
    void OpenSmithLayer();
    void OpenPartnerFrame(const PartnerMeta& data);
    void OpenCustomerLayer();
    void OpenTradeLayer();
    void OpenOrderLayer();
    void OpenChapter();
    void OpenTaskLayer();
    void OpenLevelUpLayer();
    void OpenNewFeatureLayer(FeatureIds id);
    void OpenNewPackLayer(int id);
    void OpenNewEffectLayer(int id);
    void OpenNewChapterLayer();
    void OpenNewUnlockLayer();
    void OpenShortageLayer(const std::vector<PropMeta>& props);
    void OpenShopLayer();
    void OpenDropLayer(int id);
    void OpenAdBoxLayer();
    // There is no express screen.
    void OpenExpressLayer() {}
    void OpenOfflineLayer();
    void OpenWeaponFrame(const WeaponMeta& weaponMeta);
    void OpenCustomerRewardLayer();
    void OpenAirplaneRewardLayer();
    // The box screen reveals the items off this very list, which may still be filled after the call.
    void OpenBoxLayer(std::vector<PropMeta>& list, int type, int index, int repeat, bool isBuy, bool isDelay);
    void OpenNoAdLayer();
    void OpenVipLayer();
    void OpenFundLauer();
    void OpenTechLayer();
    void OpenOrderEventLayer();
    void OpenEmpireLayer();
    void OpenChallengeLayer();
    void OpenSettingPanel();
    void OpenSettingLayer();
    void OpenDiamondFrame();
    void OpenResourseFrame(int index);
    void OpenPackFrame(int index);

    // What a screen pad on the island floor opens, by its type; flash lights the screen's
    // upgrade button.
    void OpenPadLayer(LayerTrigger& pad, bool flash);

    // Covers.
    // The clouds part, and the cover then hides itself.
    void OpenCloudLayer();
    // The clouds gather over the screen.
    void CloseCloudLayer();
    void CloseLoadingLayer();
    // Reveals the scene under the circle wipe.
    void CloseCircleLayer();
    // The transition into a battle, once the hand-off record is filled: the wipe closes and the
    // battle scene of the record's mode loads in the background 3.5 s later.
    void OpenCircleLayer();

    // Start-up checks of the three-day starter pack and the attack pack.
    void CheckTrippleDay();
    void CheckTrippleDayAtk();

    // Whether the scene was entered from a battle, as read at start.
    bool isBattled() const { return isBattled_; }

private:
    void TakeOverFromPreviousScene();
    void ShowCloudLayer();
    void CheckStart();
    // Runs the step at once, or behind the offline earnings screen when it is open.
    void RunOrQueue(std::function<void()> step);

    bool isBattled_ = false;
};
