/*
 * Opens the home scene's screens and handles the covers shown between scenes. Most openings go
 * through Enable, which turns away a screen already up where asked, closes the building screens,
 * counts the new one and activates it; the caller then fills it or points it at its building.
 * Shortly after the start, the time since the last save decides whether the offline screen opens,
 * and a due pack reward then runs at once or waits in HomeManager's queue behind that screen.
 * Ground pads lead to the same openings by their type number, and the circle wipe leads out to a
 * battle scene.
 */
#include "Managers/LayerHomeManager.h"

#include "Home/CropOffice.h"
#include "Home/DollPlayerController.h"
#include "Home/IslandRoster.h"
#include "Home/LayerTrigger.h"
#include "Home/Pier.h"
#include "Home/RefineMachine.h"
#include "Home/Worker.h"
#include "Home/WorkerOffice.h"
#include "Managers/AudioManager.h"
#include "Managers/BuildManager.h"
#include "Managers/FabManager.h"
#include "Managers/HomeManager.h"
#include "Managers/OrderManager.h"
#include "Managers/SaveManager.h"
#include "SceneFader.h"
#include "UI/SaveArrayEntry.h"
#include "UI/TaskPanel.h"
#include "UI/UIHomeManager.h"
#include "Home/Airport.h"
#include "Home/OrderOffice.h"
#include "Scenes/SceneNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/DOTween.h"

namespace {

engine::GameObject* ParentObject(const engine::Component& component) {
    engine::Transform* parent = component.transform()->parent();
    return parent ? parent->gameObject() : nullptr;
}

// Reads the object's own active flag, not that of its parents. A missing screen counts as closed.
bool IsEnabled(const engine::Behaviour* screen) { return screen && screen->gameObject()->activeSelf(); }

// The day of a three-day pack that is due: the day after the last claimed one, once the calendar
// day has turned since that claim; -1 when none is due.
int DueDay(const SaveArray<engine::DateTime, 3>& claims) {
    // With day 0 claimed on Monday at 23:50 and day 1 unclaimed, the answer is 1 from Tuesday
    // 00:00 and -1 until then, because dates are compared, not hours passed. With day 0 itself
    // unclaimed nothing is due.
    const engine::DateTime never = engine::DateTime::MinValue();
    const engine::DateTime today = engine::Clock::Current().Now().Date();
    for (int day = 1; day < PackFrame::kDays; ++day) {
        const engine::DateTime previous = EntryOf(claims, static_cast<std::size_t>(day - 1));
        if (previous != never && EntryOf(claims, static_cast<std::size_t>(day)) == never) {
            return previous.Date() != today ? day : -1;
        }
    }
    return -1;
}

}  // namespace

// The steps every opening shares, in the table's order: the open test, the building screens
// closed first, the count, then the screen enabled. Null when the screen is missing or the open
// test stops it.
template <class T>
static T* Enable(LayerHomeManager& router, engine::Ref<T>& screen, bool openTest, bool closesFirst, bool counted) {
    T* layer = screen.get();
    // Null also means the screen was already up, so callers that fill a screen only on a non-null
    // result leave the open one as it is.
    if (!layer || (openTest && IsEnabled(layer))) return nullptr;
    if (closesFirst) router.CloseLayers();
    if (counted) router.AddLayerCount();
    // Activation comes last, so anything the screen reads as it opens must be set before Enable is
    // called; Init by the caller comes after.
    layer->gameObject()->SetActive(true);
    return layer;
}

void LayerHomeManager::Start() {
    TakeOverFromPreviousScene();
    const FabManager* record = FabManager::Instance();
    // Taken now, so the delayed check judges by how this scene was entered even if the record
    // changes in between.
    isBattled_ = record && record->isBattled;
    engine::DOTween::DelayedCall(kStartCheckDelay, [this] { CheckStart(); }).SetTarget(this);
}

void LayerHomeManager::Update() { LayerBase::HandleBackKey(); }

void LayerHomeManager::TakeOverFromPreviousScene() {
    if (SceneFader* fader = engine::FindObjectOfType<SceneFader>()) fader->FadeOut(kFaderSeconds);

    // Our own covers are disabled at the start, so an enabled one came with the previous scene.
    if (LoadingLayer* overlay = engine::FindObjectOfType<LoadingLayer>()) {
        // The previous overlay has been found by now; searching after this call could find our own
        // cover, which it activates. The old one stays until the delay ends, while ours is already
        // up and closing.
        CloseLoadingLayer();
        // Held as a Ref because the old router may be gone before the delay is over.
        engine::Ref<engine::GameObject> previousRouter(ParentObject(*overlay));
        engine::DOTween::DelayedCall(kOverlayRemovalDelay, [previousRouter] {
            if (previousRouter) engine::Destroy(previousRouter.get());
        }).SetTarget(this);
    } else if (CircleLayer* wipe = engine::FindObjectOfType<CircleLayer>()) {
        engine::GameObject* owner = ParentObject(*wipe);
        // The wipe's parent may be this very router, which must not destroy itself. Unlike the
        // loading overlay, a foreign owner is destroyed without delay.
        if (owner && owner != gameObject()) engine::Destroy(owner);
        CloseCircleLayer();
    }
}

void LayerHomeManager::CheckStart() {
    const SaveManager* save = SaveManager::Instance();
    if (!save) return;
    // A game never saved has been away no time at all.
    const engine::DateTime now = engine::Clock::Current().Now();
    // A clock at or behind the save time ends the check here, so neither offline income nor a pack
    // is offered.
    if (save->saveTime == engine::DateTime::MinValue() || !(now > save->saveTime)) return;
    const double awayMinutes = (now - save->saveTime).TotalMinutes();
    // The offline screen is opened before the pack check, since RunOrQueue looks at whether it is
    // up. A running guide or a return from battle rules it out, but not the packs.
    if (!SaveManager::IsGuideRunning() && awayMinutes >= kOfflineMinutes && !isBattled_) OpenOfflineLayer();
    CheckTrippleDay();
}

// The queued step starts only when DoCallBack is called on HomeManager. Without a HomeManager the
// step runs at once, even over the offline screen.
void LayerHomeManager::RunOrQueue(std::function<void()> step) {
    HomeManager* home = HomeManager::Instance();
    if (home && IsEnabled(offlineLayer.get())) home->AddCallBack(std::move(step));
    else step();
}

void LayerHomeManager::CheckTrippleDay() {
    const SaveManager* save = SaveManager::Instance();
    if (!save) return;
    const int day = DueDay(save->payMeta.trippleDayTime);
    if (day < 0) {
        // The attack pack is looked at from here only when the first pack has no day due, so the
        // two do not open together.
        CheckTrippleDayAtk();
        return;
    }
    // The step may wait in HomeManager's queue, so it holds a Ref and tests it again both when it
    // starts and when the claim is made.
    engine::Ref<LayerHomeManager> self(this);
    RunOrQueue([self, day] {
        if (!self) return;
        self->OpenPackFrame(kStarterPackFrame);
        // The frame is opened first and the reward claimed after a pause, with the frame looked up
        // again in case it has gone.
        engine::DOTween::DelayedCall(kPackClaimDelay, [self, day] {
            if (!self) return;
            if (PackFrame* frame = self->packFrames[kStarterPackFrame].get()) frame->GetDailyReward(day);
        }).SetTarget(self.get());
    });
}

void LayerHomeManager::CheckTrippleDayAtk() {
    const SaveManager* save = SaveManager::Instance();
    if (!save) return;
    const int day = DueDay(save->payMeta.trippleAtkDayTime);
    if (day < 0) return;
    engine::Ref<LayerHomeManager> self(this);
    RunOrQueue([self, day] {
        if (!self) return;
        PackFrame* frame = self->packFrames[kStarterPackFrame].get();
        if (!frame) return;
        // Both packs share one frame. If it is already up, the reward is taken straight away;
        // otherwise the frame is opened first and then turned to tab 1.
        if (IsEnabled(frame)) {
            frame->GetAtkReward(day);
        } else {
            self->OpenPackFrame(kStarterPackFrame);
            frame->ChangeTab(1);
        }
    });
}

// Counting.

void LayerHomeManager::AddLayerCount() {
    // Taking a place in the count also stops the avatar, by turning its nav agent off.
    // RemoveLayerCount does not turn it on again, so that has to happen elsewhere.
    layerCount += 1;
    const HomeManager* home = HomeManager::Instance();
    Worker* avatar = home ? static_cast<Worker*>(home->player.get()) : nullptr;
    if (avatar && avatar->agent && avatar->agent->enabled()) avatar->agent->set_enabled(false);
}

void LayerHomeManager::RemoveLayerCount() {
    // Zero is the floor, so an extra close cannot make the count negative. Only screens opened
    // with counted set have a place to give back.
    if (layerCount > 0) layerCount -= 1;
}

// Only these screens give way to an announcement; other open ones stay. Each is closed through its
// own Close, not just deactivated.
void LayerHomeManager::CloseLayers() {
    if (IsEnabled(taskLayer.get())) taskLayer->Close();
    if (IsEnabled(machineLayer.get())) machineLayer->Close();
    if (IsEnabled(wokerLayer.get())) wokerLayer->Close();
    if (IsEnabled(officeLayer.get())) officeLayer->Close();
}

// Opening.

void LayerHomeManager::OpenComicLayer() { Enable(*this, comicLayer, false, false, false); }

void LayerHomeManager::OpenDialogLayer(int id, engine::Transform* target) {
    // A dialog asked for while one is up is dropped, not queued: Enable returns null and Init does
    // not run.
    if (DialogLayer* layer = Enable(*this, dialogLayer, true, true, true)) layer->Init(id, target);
}

void LayerHomeManager::OpenDialogLayerWithWords(const std::string& str, const std::string& titleText, int id,
                                                int figureId) {
    if (DialogLayer* layer = Enable(*this, dialogLayer, true, true, true)) layer->InitWords(str, titleText, id, figureId);
}

// Building screens stay open beneath it, as closesFirst is false.
void LayerHomeManager::OpenLevelStarUpLayer() { Enable(*this, levelStarUpLayer, true, false, true); }

void LayerHomeManager::OpenRewardLayer(const std::vector<PropMeta>& props) {
    RewardLayer* layer = rewardLayer.get();
    if (!layer) return;
    // The result is ignored on purpose: if the screen is already up, Enable stops before counting
    // it again, and the new props still go to OpenRewards.
    Enable(*this, rewardLayer, true, false, true);
    layer->OpenRewards(props);
}

void LayerHomeManager::OpenProfitLayer() { Enable(*this, profitLayer, true, false, true); }

void LayerHomeManager::OpenMineLayer() {
    OfficeLayer* layer = officeLayer.get();
    // May be null on an island without a crop office; the screen still opens, but the view is not
    // moved.
    CropOffice* office = IslandRoster::Current().cropOffice.get();
    // The screen reads its office as it opens.
    if (layer && !IsEnabled(layer)) layer->office = office;
    if (!Enable(*this, officeLayer, true, false, true)) return;
    if (office) layer->LookAt(office->transform()->position());
}

// A null machine is passed on to Init and only the camera move is skipped. If the screen is
// already up for another machine, it keeps that one.
void LayerHomeManager::OpenMachineLayer(RefineMachine* machine) {
    MachineLayer* layer = Enable(*this, machineLayer, true, false, true);
    if (!layer) return;
    layer->Init(machine);
    if (machine) layer->LookAt(machine->transform()->position());
}

void LayerHomeManager::OpenWokerLayer() {
    WokerLayer* layer = wokerLayer.get();
    // The search includes inactive objects, so an office not yet shown is found as well.
    WorkerOffice* office = engine::FindObjectOfType<WorkerOffice>(true);
    // The screen reads its office as it opens.
    if (layer && !IsEnabled(layer)) layer->office = office;
    if (!Enable(*this, wokerLayer, true, false, true)) return;
    if (office) layer->LookAt(office->transform()->position());
}

void LayerHomeManager::OpenEquipLayer() {
    if (EquipLayer* layer = Enable(*this, equipLayer, true, false, true)) layer->Init(0);
}

void LayerHomeManager::OpenPartnerLayer() { Enable(*this, partnerLayer, true, false, true); }
void LayerHomeManager::OpenIdleLayer() { Enable(*this, idleLayer, true, false, true); }

void LayerHomeManager::OpenClothInfo(const ClothMeta& data) {
    // Opened uncounted: a frame like this leaves layerCount and the avatar's agent alone, so
    // closing it must not take a place from the count.
    if (ClothFrame* frame = Enable(*this, clothFrame, true, false, false)) frame->Init(data);
}

void LayerHomeManager::OpenClothInfo(int cfgId, int quality) {
    if (ClothFrame* frame = Enable(*this, clothFrame, true, false, false)) frame->Init(cfgId, quality);
}

void LayerHomeManager::OpenClothDown(const ClothMeta& data) {
    if (ClothDownFrame* frame = Enable(*this, clothDownFrame, true, false, false)) frame->Init(data);
}

void LayerHomeManager::OpenClothCompose() { Enable(*this, clothComposeLayer, true, false, false); }

void LayerHomeManager::OpenClothReceiveFrame(int type, const std::vector<ClothMeta>& cloths,
                                             const std::vector<PropMeta>& props) {
    if (ClothReceiveFrame* frame = Enable(*this, clothReceiveFrame, true, false, false)) frame->Init(type, cloths, props);
}

void LayerHomeManager::OpenEngineInfo(const EngineMeta& data) {
    if (EngineFrame* frame = Enable(*this, engineFrame, true, false, false)) frame->Init(data);
}

void LayerHomeManager::OpenEngineDown(const EngineMeta& data) {
    if (EngineDownFrame* frame = Enable(*this, engineDownFrame, true, false, false)) frame->Init(data);
}

void LayerHomeManager::OpenEngineCompose() { Enable(*this, engineComposeLayer, true, false, false); }

void LayerHomeManager::OpenEngineReceiveFrame(int type, const std::vector<EngineMeta>& engines,
                                              const std::vector<PropMeta>& props) {
    if (EngineReceiveFrame* frame = Enable(*this, engineReceiveFrame, true, false, false))
        frame->Init(type, engines, props);
}

void LayerHomeManager::OpenSmithLayer() { Enable(*this, smithLayer, true, false, true); }

void LayerHomeManager::OpenPartnerFrame(const PartnerMeta& data) {
    if (PartnerFrame* frame = Enable(*this, partnerFrame, true, false, false)) frame->Init(data);
}

void LayerHomeManager::OpenCustomerLayer() {
    CustomerLayer* layer = Enable(*this, customerLayer, true, false, true);
    const BuildManager* build = BuildManager::Instance();
    // The view moves only when this call opened the screen; a repeated request leaves the camera
    // where it is.
    if (layer && build && build->customPoint) layer->LookAt(build->customPoint->position());
}

void LayerHomeManager::OpenTradeLayer() {
    TradeLayer* layer = Enable(*this, tradeLayer, true, false, true);
    const BuildManager* build = BuildManager::Instance();
    if (layer && build && build->airport) layer->LookAt(build->airport->transform()->position());
}

void LayerHomeManager::OpenOrderLayer() {
    OrderLayer* layer = Enable(*this, orderLayer, true, false, true);
    const BuildManager* build = BuildManager::Instance();
    if (layer && build && build->orderOffice) layer->LookAt(build->orderOffice->transform()->position());
}

void LayerHomeManager::OpenChapter() {
    // Not once the farewell at the pier has begun.
    const BuildManager* build = BuildManager::Instance();
    if (build && build->pier && build->pier->isGoUp >= 0) return;
    Enable(*this, chapterLayer, true, false, true);
}
void LayerHomeManager::OpenTaskLayer() { Enable(*this, taskLayer, true, false, true); }
void LayerHomeManager::OpenLevelUpLayer() { Enable(*this, levelUpLayer, true, false, true); }

void LayerHomeManager::OpenNewFeatureLayer(FeatureIds id) {
    // One asked for while another shows waits for it, effects and all.
    if (IsEnabled(newFeatureLayer.get())) return newFeatureLayer->Queue(id);
    if (NewFeatureLayer* layer = Enable(*this, newFeatureLayer, true, true, true)) layer->Init(id);
}

void LayerHomeManager::OpenNewPackLayer(int id) {
    // Unlike a new feature, a second pack announcement is not kept while the first is showing.
    if (NewPackLayer* layer = Enable(*this, newPackLayer, true, true, true)) layer->Init(id);
}

void LayerHomeManager::OpenNewEffectLayer(int id) {
    if (NewEffectLayer* layer = Enable(*this, newEffectLayer, true, true, true)) layer->Init(id);
}

void LayerHomeManager::OpenNewChapterLayer() { Enable(*this, newChapterLayer, true, true, true); }
void LayerHomeManager::OpenNewUnlockLayer() { Enable(*this, newUnlockLayer, true, true, true); }

void LayerHomeManager::OpenShortageLayer(const std::vector<PropMeta>& props) {
    if (ShortageLayer* frame = Enable(*this, shortageLayer, true, false, false)) frame->Init(props);
}

void LayerHomeManager::OpenShopLayer() { Enable(*this, shopLayer, true, false, true); }

void LayerHomeManager::OpenDropLayer(int id) {
    if (DropLayer* layer = Enable(*this, dropLayer, true, false, true)) layer->Init(id);
}

void LayerHomeManager::OpenAdBoxLayer() { Enable(*this, adBoxLayer, true, false, true); }
// While this screen is up, RunOrQueue holds back the pack steps.
void LayerHomeManager::OpenOfflineLayer() { Enable(*this, offlineLayer, true, false, true); }

void LayerHomeManager::OpenWeaponFrame(const WeaponMeta& weaponMeta) {
    if (WeaponHomeFrame* frame = Enable(*this, weaponHomeFrame, true, false, false)) frame->Init(weaponMeta);
}

void LayerHomeManager::OpenCustomerRewardLayer() { Enable(*this, customerRewardLayer, true, false, true); }
void LayerHomeManager::OpenAirplaneRewardLayer() { Enable(*this, airplaneRewardLayer, true, false, true); }

void LayerHomeManager::OpenBoxLayer(std::vector<PropMeta>& list, int type, int index, int repeat, bool isBuy,
                                    bool isDelay) {
    // No open test, so a box already up is filled again by Init, as a repeated opening needs. The
    // list goes on by non-const reference, so Init can change the caller's vector.
    if (BoxLayer* layer = Enable(*this, boxLayer, false, false, false)) layer->Init(list, type, index, repeat, isBuy, isDelay);
}

void LayerHomeManager::OpenNoAdLayer() { Enable(*this, noAdLayer, true, false, true); }
void LayerHomeManager::OpenVipLayer() { Enable(*this, vipLayer, true, false, true); }
void LayerHomeManager::OpenFundLauer() { Enable(*this, fundLayer, true, false, true); }

void LayerHomeManager::OpenTechLayer() {
    if (TechLayer* layer = Enable(*this, techLayer, true, false, true)) layer->Init(0);
}

void LayerHomeManager::OpenOrderEventLayer() { Enable(*this, orderEventLayer, true, false, true); }
void LayerHomeManager::OpenEmpireLayer() { Enable(*this, empireLayer, true, false, true); }
void LayerHomeManager::OpenChallengeLayer() { Enable(*this, challengeLayer, true, false, true); }
void LayerHomeManager::OpenSettingPanel() { Enable(*this, settingPanel, true, false, true); }
void LayerHomeManager::OpenSettingLayer() { Enable(*this, settingLayer, true, false, true); }
void LayerHomeManager::OpenDiamondFrame() { Enable(*this, diamondFrame, true, false, false); }

void LayerHomeManager::OpenResourseFrame(int index) {
    if (ResourseFrame* frame = Enable(*this, resourseFrame, true, false, false)) frame->Init(index);
}

void LayerHomeManager::OpenPackFrame(int index) {
    // Valid indexes run from 0 to kPackFrames - 1; others are ignored, which keeps the array
    // access in range.
    if (index < 0 || index >= kPackFrames) return;
    Enable(*this, packFrames[static_cast<std::size_t>(index)], true, false, true);
}

// The pad's type number chooses the screen. The flash is tested apart from the opening, so it also
// plays on a screen that was already up.
void LayerHomeManager::OpenPadLayer(LayerTrigger& pad, bool flash) {
    const OrderManager* orders = OrderManager::Instance();
    switch (pad.type) {
    case 0:
        OpenMineLayer();
        if (flash && officeLayer) officeLayer->ShowLightning();
        break;
    case 1:
        OpenWokerLayer();
        if (flash && wokerLayer) wokerLayer->ShowLightning();
        break;
    case 2: {
        // The machine sits two levels above its pad. If either level or the component is missing,
        // the screen is opened with a null machine.
        engine::Transform* parent = pad.transform()->parent();
        engine::Transform* grandparent = parent ? parent->parent() : nullptr;
        RefineMachine* machine = grandparent ? grandparent->gameObject()->GetComponent<RefineMachine>() : nullptr;
        OpenMachineLayer(machine);
        if (flash && machineLayer) machineLayer->ShowLightning();
        break;
    }
    case 4:
        // The trade screen opens only in trade state 0, or when there is no OrderManager to ask.
        if (!orders || orders->tradeState == 0) OpenTradeLayer();
        break;
    case 5: {
        HomeManager* home = HomeManager::Instance();
        // The avatar is held still while it gathers, and the delayed callback below releases it
        // before the announcement opens. The lock is a single flag, not a count, so that release
        // also clears a lock set by other code meanwhile.
        if (home) home->AddMoveLock();
        if (home && home->player) static_cast<Worker*>(home->player.get())->BeginGather(true);
        if (const UIHomeManager* hud = UIHomeManager::Instance(); hud && hud->taskPanel) hud->taskPanel->ProgressGuide(3, 1, false);
        // Hiding the parent takes the pad with it, so the pad cannot be stepped on again during
        // the delay.
        if (engine::Transform* parent = pad.transform()->parent()) parent->gameObject()->SetActive(false);
        engine::DOTween::DelayedCall(kHarvesterAnnounceDelay, [this] {
            if (HomeManager* h = HomeManager::Instance()) h->RemoveMoveLock();
            OpenNewFeatureLayer(FeatureIds::Harvester);
        }).SetTarget(this);
        break;
    }
    case 7: OpenSmithLayer(); break;
    case 8: OpenChallengeLayer(); break;
    case 9: OpenTechLayer(); break;
    case 10: OpenExpressLayer(); break;
    case 12: {
        const BuildManager* build = BuildManager::Instance();
        // A pier not yet built opens nothing, and OpenChapter has its own test for a farewell
        // already under way.
        if (build && build->pier && build->pier->stage == BuildStage::Built) OpenChapter();
        break;
    }
    case 13: OpenOrderLayer(); break;
    default: break;  // 3 and 11 open nothing; 6 (drops) comes with its station
    }
}

// Covers.

void LayerHomeManager::ShowCloudLayer() {
    // Uses cloudLayer without a null test; callers make that test first.
    if (!cloudLayer->gameObject()->activeSelf()) cloudLayer->gameObject()->SetActive(true);
}

void LayerHomeManager::OpenCloudLayer() {
    if (!cloudLayer) return;
    // The cover has to be active before its animation starts, as covers begin the scene disabled.
    ShowCloudLayer();
    cloudLayer->DoOpen();
}

void LayerHomeManager::CloseCloudLayer() {
    if (!cloudLayer) return;
    ShowCloudLayer();
    cloudLayer->DoClose();
}

void LayerHomeManager::CloseLoadingLayer() {
    if (!loadingLayer) return;
    // Closing begins by showing the cover: it starts out disabled, and Close needs it in view to
    // uncover the scene.
    loadingLayer->gameObject()->SetActive(true);
    loadingLayer->Close();
}

void LayerHomeManager::CloseCircleLayer() {
    if (!circleLayer) return;
    circleLayer->gameObject()->SetActive(true);
    circleLayer->Close();
}

void LayerHomeManager::OpenCircleLayer() {
    if (circleLayer) circleLayer->gameObject()->SetActive(true);
    // Keeps this router, and the wipe under it, alive through the scene load, so the screen stays
    // covered. The next home router destroys such a leftover in TakeOverFromPreviousScene.
    engine::DontDestroyOnLoad(gameObject());
    if (AudioManager* audio = AudioManager::Instance(); audio && circleSound) audio->PlaySound(circleSound);
    // The intervals add up: the music starts to fade after kMusicFadeDelay, and the load begins
    // kBattleLoadDelay after that.
    engine::DOTween::Sequence()
        .AppendInterval(kMusicFadeDelay)
        .AppendCallback([] {
            if (AudioManager* audio = AudioManager::Instance()) audio->FadeOut(kMusicFadeSeconds);
        })
        .AppendInterval(kBattleLoadDelay)
        .AppendCallback([] {
            const FabManager* record = FabManager::Instance();
            // The mode is read when the load begins, not when the wipe opens. Mode 0 or a missing
            // record leads to the seasons scene, other modes to the deck scene.
            const bool challenge = record && record->mode != 0;
            engine::SceneManager::Current().LoadSceneAsync(challenge ? SceneNames::battleDeck : SceneNames::battleSeasons);
        })
        .SetTarget(this);
}
