#include "Managers/SaveManager.h"

#include <algorithm>

#include "Data/CfgTask.h"
#include "Home/Airport.h"
#include "Home/BattleField.h"
#include "Home/Builder.h"
#include "Home/CropOffice.h"
#include "Home/GemMerchant.h"
#include "Home/IslandRoster.h"
#include "Home/RefineMachine.h"
#include "Home/SlimeField.h"
#include "Home/SmithHouse.h"
#include "Home/WareHouse.h"
#include "Home/Worker.h"
#include "Managers/AudioManager.h"
#include "Managers/BattleManager.h"
#include "Managers/BuildManager.h"
#include "Managers/ClothManager.h"
#include "Managers/DropManager.h"
#include "Managers/EmpireManager.h"
#include "Managers/EngineManager.h"
#include "Managers/FabManager.h"
#include "Managers/HomeManager.h"
#include "Managers/OrderManager.h"
#include "Managers/PartnerManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/SettleManager.h"
#include "Managers/Storage.h"
#include "Managers/TaskManager.h"
#include "Managers/TechManager.h"
#include "Managers/WeaponManager.h"
#include "Scenes/SceneNames.h"
#include "UI/OrderEventPanel.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/storage/SaveStore.h"
#include "engine/tween/DOTween.h"

using engine::BigDecimal;
using engine::SaveBatch;
using engine::SaveStore;

namespace {

engine::DateTime Now() { return engine::Clock::Current().Now(); }

// A record array as the manager holds it, from a saved one (unset reads as empty).
template <class T, std::size_t N>
std::vector<T> Items(const SaveArray<T, N>& saved) {
    return saved ? *saved : std::vector<T>{};
}

template <class Container>
void CopyInto(const std::vector<typename Container::value_type>& from, Container& to) {
    std::copy_n(from.begin(), std::min(from.size(), to.size()), to.begin());
}

// A manager's fixed array as a saved one.
template <class T, std::size_t N>
std::vector<T> Listed(const std::array<T, N>& items) {
    return std::vector<T>(items.begin(), items.end());
}

// The card and token counts by part of a cloth or engine record into its manager.
template <class Meta, class Manager>
void CopyGearParts(const Meta& saved, Manager& manager) {
    CopyInto(Items(saved.blueprints), manager.blueprints);
    CopyInto(Items(saved.lowTokens), manager.lowTokens);
    CopyInto(Items(saved.highTokens), manager.highTokens);
    CopyInto(Items(saved.superTokens), manager.superTokens);
}

// The keys that belong to the island left behind.
constexpr std::string_view kIslandKeys[] = {SaveKeys::slimeField.name(), SaveKeys::customer.name(),
                                            SaveKeys::airport.name(), SaveKeys::pier.name(),
                                            SaveKeys::battle.name()};

// The island's machines in registry order.
std::vector<RefineMachine*> IslandMachines() {
    std::vector<RefineMachine*> machines;
    for (const engine::Ref<GainsRefiner>& machine : IslandRoster::Current().refineMachines)
        machines.push_back(dynamic_cast<RefineMachine*>(machine.get()));
    return machines;
}

// A pence-built building takes its saved stage, and at a site the pence paid into it.
void RestoreSite(Building* building, int stage, const std::string& penceCollect) {
    if (!building) return;
    building->stage = stage;
    if (stage != BuildStage::BuildSite) return;
    if (auto* site = building->GetComponent<Builder>()) site->InitPence(BigDecimal::Parse(penceCollect));
}

// The building's stage into its record, and at a site the pence paid so far.
void KeepSite(const Building* building, int& stage, std::string& penceCollect) {
    if (!building) return;
    stage = building->stage;
    const Builder* site = building->GetComponent<Builder>();
    if (site && stage == BuildStage::BuildSite) penceCollect = site->penceCollect.ToString();
}

WareHouse* IslandWareHouse() { return dynamic_cast<WareHouse*>(IslandRoster::Current().wareHouse.get()); }

}  // namespace

bool SaveManager::IsGuideRunning() {
    const SaveManager* save = Instance();
    return save && save->guide.isGuide;
}

SaveStore& SaveManager::Store() { return store ? *store : GameSaveStore(); }

void SaveManager::OnEnable() {
    Load();
    InvokeRepeating("SaveData", [this] { SaveData(); }, 0.f, kAutosaveSeconds);
}

void SaveManager::OnDisable() { CancelInvoke("SaveData"); }

void SaveManager::OnApplicationPause(bool paused) {
    if (paused) SaveData();
    engine::Application::set_targetFrameRate(paused ? kPausedFrameRate : kFrameRate);
}

void SaveManager::OnApplicationQuit() { SaveData(); }

// ---- loading ----

void SaveManager::Load() {
    const SaveStore& s = Store();
    LoadHome(s);
    LoadGuide(s);
    LoadBuild(s);
    LoadTask(s);
    LoadGear(s);
    LoadPartner(s);
    LoadCustomer(s);
    LoadSettle(s);
    LoadDrop(s);
    LoadWeapon(s);
    LoadTech(s);
    LoadBattle(s);
}

void SaveManager::LoadHome(const SaveStore& s) {
    if (HomeManager* home = HomeManager::Instance(); home && SaveKeys::pence.Exists(s)) {
        SaveKeys::pence.LoadInto(s, home->pence);
        SaveKeys::copper.LoadInto(s, home->copper);
        SaveKeys::honor.LoadInto(s, home->honor);
        SaveKeys::diamond.LoadInto(s, home->diamond);
        SaveKeys::leaf.LoadInto(s, home->leaf);
        SaveKeys::ticket.LoadInto(s, home->weaponTicket);
        SaveKeys::adCard.LoadInto(s, home->adCard);
        SaveKeys::machinePrint.LoadInto(s, home->machinePrint);
        SaveKeys::circulate.LoadInto(s, home->circulate);
        SaveKeys::exp.LoadInto(s, home->exp);
        SaveKeys::level.LoadInto(s, home->level);
        SaveKeys::expAdv.LoadInto(s, home->expAdv);
        SaveKeys::levelAdv.LoadInto(s, home->levelAdv);
        SaveKeys::map.LoadInto(s, home->map);
        SaveKeys::vip.LoadInto(s, home->isVip);
        SaveKeys::express.LoadInto(s, home->isExpress);
        SaveKeys::isNoAd.LoadInto(s, home->isNoAd);
        SaveKeys::is2x.LoadInto(s, home->is2x);
        CopyInto(Items(SaveKeys::fundPay.Load(s)), home->fundPay);
        CopyInto(Items(SaveKeys::fundReceived.Load(s)), home->fundReceived);
        SaveKeys::timeMerchant.LoadInto(s, home->timeMerchant);
    }
    if (FabManager* fab = FabManager::Instance()) SaveKeys::roleId.LoadInto(s, fab->roleId);
    if (SaveKeys::pay.LoadInto(s, payMeta)) {
        HomeManager* home = HomeManager::Instance();
        if (home && home->isVip && payMeta.vipPurchaseTime.AddDays(kVipDays) < Now()) home->isVip = false;
    }
    SaveKeys::smith.LoadInto(s, smithMeta);
    saveTime = engine::DateTime::MinValue();
    // A save from the future (the clock set back) counts as just made, so that nothing completes
    // by itself; a game never saved stays away since the beginning of time.
    if (SaveKeys::saveTime.LoadInto(s, saveTime) && Now() < saveTime) saveTime = Now();
    offlineSeconds = static_cast<float>((Now() - saveTime).TotalSeconds());
}

void SaveManager::LoadGuide(const SaveStore& s) {
    if (SaveKeys::guide.LoadInto(s, guideData)) guide = guideData;
}

void SaveManager::LoadBuild(const SaveStore& s) {
    if (!SaveKeys::slimeField.Exists(s)) return;
    const BuildManager* build = BuildManager::Instance();
    IslandRoster& roster = IslandRoster::Current();
    if (SlimeField* field = roster.slimeField.get()) field->LoadMeta(SaveKeys::slimeField.Load(s));
    WareHouseMeta ware;
    if (WareHouse* house = IslandWareHouse(); house && SaveKeys::wareHouse.LoadInto(s, ware) && ware.gainTypes) {
        house->GenerateRaw(*ware.gainTypes);
    }
    machineData = Items(SaveKeys::machine.Load(s));
    const std::vector<RefineMachine*> machines = IslandMachines();
    for (std::size_t i = std::min(machines.size(), machineData.size()); i-- > 0;) {
        if (machines[i]) machines[i]->LoadMeta(machineData[i]);
    }
    if (build) RestoreSite(build->smithHouse.get(), smithMeta.stage, smithMeta.penceCollect);
    officeDatas = Items(SaveKeys::office.Load(s));
    if (CropOffice* office = roster.cropOffice.get(); office && !officeDatas.empty()) {
        office->speedLv = officeDatas[0].speedLv;
        office->cdLv = officeDatas[0].cdLv;
    }
    workerData = Items(SaveKeys::workers.Load(s));
    if (!workerData.empty() && workerData[0].bagGains) {
        if (Worker* avatar = roster.GetWorker(WorkerType::Player)) {
            avatar->GenerateGain(*workerData[0].bagGains);
            // Made after the carrier's refill with the same delay, so it ends right after it.
            bagsRestoring_ = true;
            engine::DOTween::DelayedCall(Worker::kRestoreDelay, [this] { bagsRestoring_ = false; }).SetTarget(this);
        }
    }
}

void SaveManager::LoadTask(const SaveStore& s) {
    if (TaskManager* tasks = TaskManager::Instance(); tasks && SaveKeys::task.Exists(s)) {
        const TaskmentMeta saved = SaveKeys::task.Load(s);
        for (const TaskMeta& task : Items(saved.tasks)) {
            const TaskData* row = CfgTask::Instance().GetData(task.taskId);
            if (!row) continue;
            // A target changed since the save restarts the task; the map task keeps its own.
            if (row->type == TaskManager::kMapTaskType || row->num == task.max) {
                tasks->tasks.push_back(task);
            } else {
                tasks->InitTask(task.taskId);
            }
        }
        tasks->maxId = saved.maxId;
    }
    if (EmpireManager* empire = EmpireManager::Instance(); empire && SaveKeys::empire.Exists(s)) {
        const EmpireMeta saved = SaveKeys::empire.Load(s);
        empire->level = saved.level;
        empire->exp = saved.exp;
        empire->tasks = Items(saved.tasks);
        empire->refreshTime = saved.refreshTime;
        empire->isPass = saved.isPass;
        empire->passStartTime = saved.passStartTime;
        CopyInto(Items(saved.rewardReceived), empire->rewardReceived);
    }
}

void SaveManager::LoadGear(const SaveStore& s) {
    if (ClothManager* cloth = ClothManager::Instance(); cloth && cloth->cloths.empty() && SaveKeys::cloth.Exists(s)) {
        const ClothmentMeta saved = SaveKeys::cloth.Load(s);
        cloth->cloths = Items(saved.cloths);
        CopyGearParts(saved, *cloth);
    }
    if (EngineManager* engines = EngineManager::Instance();
        engines && engines->engines.empty() && SaveKeys::engine.Exists(s)) {
        const EnginementMeta saved = SaveKeys::engine.Load(s);
        engines->engines = Items(saved.engines);
        CopyGearParts(saved, *engines);
    }
}

void SaveManager::LoadPartner(const SaveStore& s) {
    PartnerManager* partners = PartnerManager::Instance();
    if (!partners || !SaveKeys::partner.Exists(s)) return;
    const std::vector<PartnerMeta> saved = Items(SaveKeys::partner.Load(s));
    for (std::size_t j = 0; j < saved.size() && j < partners->partners.size(); ++j) {
        PartnerMeta& partner = partners->partners[j];
        partner = saved[j];
        if (partner.awardTime > 0) partner.awardTime = std::max(0.f, partner.awardTime - offlineSeconds);
    }
}

void SaveManager::LoadCustomer(const SaveStore& s) {
    OrderManager* order = OrderManager::Instance();
    if (!order) return;
    const auto putBack = [order](int type, int state, int goods, int goodsMax, GainsType gainType) {
        if (state != 1 || goodsMax <= 0) return;
        if (goods == goodsMax) {
            order->GenerateCustomerInCashier(type, goodsMax, gainType);
        } else {
            order->GenerateCustomer(type, goods, goodsMax, gainType);
        }
    };
    if (SaveKeys::customer.Exists(s)) {
        const CustomerMeta saved = SaveKeys::customer.Load(s);
        putBack(0, saved.customState, saved.goods, saved.goodsMax, saved.gainType);
        order->customState = saved.customState;
        order->customTime = saved.customTime + offlineSeconds;
        order->isAdAchive[0] = saved.isAdAchive;
        // The summoned market worker comes back for what is left of its hire.
        order->RestoreWorker(saved.workerTime - offlineSeconds);
    }
    if (SaveKeys::airport.LoadInto(s, airportData)) {
        putBack(1, airportData.tradeState, airportData.goods, airportData.goodsMax, airportData.gainType);
        order->tradeState = airportData.tradeState;
        order->tradeTime = airportData.tradeTime + offlineSeconds;
        order->isAdAchive[1] = airportData.isAdAchive;
        RestoreSite(BuildManager::Instance() ? BuildManager::Instance()->airport.get() : nullptr, airportData.stage,
                    airportData.penceCollect);
    }
    if (SaveKeys::orderEvent.Exists(s)) {
        const OrderEventMeta saved = SaveKeys::orderEvent.Load(s);
        order->eventName = saved.eventName;
        order->eventLevel = saved.eventLevel;
        order->eventExp = saved.eventExp;
        order->eventRechieved = saved.eventRechieved;
        order->eventStartTime = saved.eventStartTime;
        order->eventRankRechieved = saved.eventRankRechieved;
        order->rankRefreshTime = saved.rankRefreshTime;
        order->rankeDatas = Items(saved.rankeDatas);
        order->eventRank = saved.eventRank;
        if (order->orderEventPanel) order->orderEventPanel->Init();
    }
}

void SaveManager::LoadSettle(const SaveStore& s) {
    SettleManager* settle = SettleManager::Instance();
    if (!settle || !SaveKeys::settle.Exists(s)) return;
    const SettleMeta saved = SaveKeys::settle.Load(s);
    settle->startTime = saved.startTime;
    settle->checkTime = saved.checkTime;
    settle->propNums = Items(saved.props);
    settle->fastCount = saved.fastCount;
    settle->fastTime = saved.fastTime;
}

void SaveManager::LoadDrop(const SaveStore& s) {
    HomeManager* home = HomeManager::Instance();
    DropManager* drops = DropManager::Instance();
    if (drops && SaveKeys::drop.LoadInto(s, dropMeta)) {
        CopyInto(Items(dropMeta.effectiveTimes), drops->effectiveTimes);
        CopyInto(Items(dropMeta.dailys), drops->dailys);
        const std::vector<float> last = Items(dropMeta.lastDurations);
        float* boosts[] = {&drops->speakerDuration, &drops->batteryDuration, &drops->shoesDuration,
                           &drops->expressDuration};
        for (std::size_t k = 0; k < std::size(boosts) && k < last.size(); ++k) {
            const float left = last[k] - offlineSeconds;
            if (left <= 0) continue;
            *boosts[k] = left;
            if (boosts[k] == &drops->batteryDuration) drops->SetBatteryActive(true);
        }
        const std::vector<float> bonus = Items(SaveKeys::bonusDurations.Load(s));
        for (std::size_t k = 0; home && k < bonus.size() && k < home->bonusDurations.size(); ++k) {
            const float left = bonus[k] - offlineSeconds;
            if (left > 0) home->bonusDurations[k] = left;
        }
        drops->CheckDaily();
    }
    if (!home) return;
    home->timeMerchant -= offlineSeconds;
    const BuildManager* build = BuildManager::Instance();
    if (home->isNoAd && home->timeMerchant <= 0 && build && build->gemMerchant) build->gemMerchant->DoReady();
}

void SaveManager::LoadWeapon(const SaveStore& s) {
    WeaponManager* weapons = WeaponManager::Instance();
    if (!weapons || !weapons->weapons.empty() || !SaveKeys::weapon.Exists(s)) return;
    const WeaponmentMeta saved = SaveKeys::weapon.Load(s);
    weapons->weapons = Items(saved.weapons);
    const std::vector<int> equiped = Items(saved.weaponEquiped);
    for (std::size_t slot = 0; slot < equiped.size() && slot < weapons->weaponEquiped.size(); ++slot) {
        const bool owned = std::any_of(weapons->weapons.begin(), weapons->weapons.end(),
                                       [&](const WeaponMeta& weapon) { return weapon.cfgId == equiped[slot]; });
        weapons->weaponEquiped[slot] = owned ? equiped[slot] : 0;
    }
}

void SaveManager::LoadTech(const SaveStore& s) {
    TechManager* tech = TechManager::Instance();
    if (!tech || !SaveKeys::tech.Exists(s)) return;
    const TechMeta saved = SaveKeys::tech.Load(s);
    tech->techLevel = saved.techLevel;
    tech->researchState = saved.researchState;
    tech->researchTime = saved.researchTime;
    if (tech->researchTime > 0) {
        tech->researchTime -= offlineSeconds;
        if (tech->researchTime <= 0) tech->researchState = TechManager::kResearchDone;
    }
}

void SaveManager::LoadBattle(const SaveStore& s) {
    const BuildManager* build = BuildManager::Instance();
    if (build && build->battleField) {
        CopyInto(Items(SaveKeys::battle.Load(s)), build->battleField->status);
        build->battleField->Init();
    }
    BattleManager* battle = BattleManager::Instance();
    if (!battle || !SaveKeys::challenge.Exists(s)) return;
    const ChallengeMeta saved = SaveKeys::challenge.Load(s);
    CopyInto(Items(saved.levels), battle->levels);
    CopyInto(Items(saved.keys), battle->keys);
    battle->refreshTime = saved.refreshTime;
}

// ---- saving ----

bool SaveManager::SaveData() {
    if (IsGuideRunning()) return false;
    SaveBatch batch = Store().Begin();
    WriteAll(batch);
    return batch.Commit();
}

void SaveManager::WriteAll(SaveBatch& batch) {
    WriteHome(batch);
    if (guide != guideData) {
        guideData = guide;
        SaveKeys::guide.Save(batch, guideData);
    }
    WriteBuild(batch);
    WriteCustomer(batch);
    WriteProgress(batch);
    WriteGear(batch);
    WriteRest(batch);
}

void SaveManager::WriteHome(SaveBatch& batch) {
    if (const HomeManager* home = HomeManager::Instance()) {
        SaveKeys::pence.Save(batch, home->pence);
        SaveKeys::copper.Save(batch, home->copper);
        SaveKeys::honor.Save(batch, home->honor);
        SaveKeys::diamond.Save(batch, home->diamond);
        SaveKeys::leaf.Save(batch, home->leaf);
        SaveKeys::ticket.Save(batch, home->weaponTicket);
        SaveKeys::adCard.Save(batch, home->adCard);
        SaveKeys::machinePrint.Save(batch, home->machinePrint);
        SaveKeys::circulate.Save(batch, home->circulate);
        SaveKeys::exp.Save(batch, home->exp);
        SaveKeys::level.Save(batch, home->level);
        SaveKeys::expAdv.Save(batch, home->expAdv);
        SaveKeys::levelAdv.Save(batch, home->levelAdv);
        SaveKeys::map.Save(batch, home->map);
        SaveKeys::vip.Save(batch, home->isVip);
        SaveKeys::express.Save(batch, home->isExpress);
        SaveKeys::isNoAd.Save(batch, home->isNoAd);
        SaveKeys::is2x.Save(batch, home->is2x);
        SaveKeys::fundPay.Save(batch, SaveArray<bool, 3>(Listed(home->fundPay)));
        SaveKeys::fundReceived.Save(batch, SaveArray<int, 6>(Listed(home->fundReceived)));
        SaveKeys::bonusDurations.Save(batch, SaveArray<float, 3>(Listed(home->bonusDurations)));
        SaveKeys::timeMerchant.Save(batch, home->timeMerchant);
    }
    SaveKeys::pay.Save(batch, payMeta);
    SaveKeys::saveTime.Save(batch, Now());
    if (const AudioManager* audio = AudioManager::Instance()) {
        SaveKeys::sound.Save(batch, audio->sound);
        SaveKeys::music.Save(batch, audio->music);
    }
}

void SaveManager::WriteBuild(SaveBatch& batch) {
    IslandRoster& roster = IslandRoster::Current();
    const SlimeField* field = roster.slimeField.get();
    SaveKeys::slimeField.Save(batch, field ? field->SaveMeta() : SlimeFieldMeta{std::vector<SlimeMeta>{}});
    if (officeDatas.empty()) officeDatas.resize(kOffices);
    if (const CropOffice* office = roster.cropOffice.get()) {
        officeDatas[0].speedLv = office->speedLv;
        officeDatas[0].cdLv = office->cdLv;
    }
    SaveKeys::office.Save(batch, SaveArray<OfficeMeta>(officeDatas));
    if (const WareHouse* house = IslandWareHouse()) SaveKeys::wareHouse.Save(batch, house->SaveMeta());
    const std::vector<RefineMachine*> machines = IslandMachines();
    if (machineData.size() != machines.size()) machineData.assign(machines.size(), MachineMeta{});
    for (std::size_t i = 0; i < machines.size(); ++i) {
        if (machines[i]) machineData[i] = machines[i]->SaveMeta();
    }
    SaveKeys::machine.Save(batch, SaveArray<MachineMeta>(machineData));
    if (workerData.empty()) workerData.resize(kWorkers);
    const Worker* avatar = roster.GetWorker(WorkerType::Player);
    if (avatar && !bagsRestoring_) workerData[0].bagGains = avatar->BagKinds();
    SaveKeys::workers.Save(batch, SaveArray<WorkerMeta>(workerData));
    const BuildManager* build = BuildManager::Instance();
    if (build) KeepSite(build->smithHouse.get(), smithMeta.stage, smithMeta.penceCollect);
    SaveKeys::smith.Save(batch, smithMeta);
}

void SaveManager::WriteCustomer(SaveBatch& batch) {
    const OrderManager* order = OrderManager::Instance();
    if (!order) return;
    SaveKeys::customer.Save(batch, CustomerMeta{order->customer.goods, order->customer.goodsMax,
                                                order->customer.gainType, order->customState, order->customTime,
                                                order->workerTime, order->isAdAchive[0]});
    airportData.gainType = order->trader.gainType;
    airportData.goods = order->trader.goods;
    airportData.goodsMax = order->trader.goodsMax;
    airportData.tradeState = order->tradeState;
    airportData.tradeTime = order->tradeTime;
    airportData.isAdAchive = order->isAdAchive[1];
    if (const BuildManager* build = BuildManager::Instance()) KeepSite(build->airport.get(), airportData.stage, airportData.penceCollect);
    SaveKeys::airport.Save(batch, airportData);
    SaveKeys::orderEvent.Save(batch, OrderEventMeta{order->eventName, order->eventLevel, order->eventExp,
                                                    order->eventRechieved, order->eventStartTime,
                                                    order->eventRankRechieved, order->rankRefreshTime,
                                                    order->rankeDatas, order->eventRank});
}

void SaveManager::WriteProgress(SaveBatch& batch) {
    if (const TaskManager* tasks = TaskManager::Instance()) {
        SaveKeys::task.Save(batch, TaskmentMeta{tasks->tasks, tasks->maxId});
    }
    if (const EmpireManager* empire = EmpireManager::Instance()) {
        SaveKeys::empire.Save(
            batch, EmpireMeta{empire->level, empire->exp, empire->tasks, empire->refreshTime, empire->isPass,
                              empire->passStartTime, Listed(empire->rewardReceived)});
    }
}

void SaveManager::WriteGear(SaveBatch& batch) {
    FabManager* fab = FabManager::Instance();
    if (!fab) return;
    if (const ClothManager* cloth = ClothManager::Instance(); cloth && fab->isClothChanged) {
        SaveKeys::cloth.Save(batch, ClothmentMeta{cloth->cloths, Listed(cloth->blueprints), Listed(cloth->lowTokens),
                                                  Listed(cloth->highTokens), Listed(cloth->superTokens)});
        fab->isClothChanged = false;
    }
    if (const EngineManager* engines = EngineManager::Instance(); engines && fab->isEngineChanged) {
        SaveKeys::engine.Save(batch, EnginementMeta{engines->engines, Listed(engines->blueprints),
                                                    Listed(engines->lowTokens), Listed(engines->highTokens),
                                                    Listed(engines->superTokens)});
        fab->isEngineChanged = false;
    }
    if (const PartnerManager* partners = PartnerManager::Instance(); partners && fab->isPartnerChanged) {
        SaveKeys::partner.Save(batch, SaveArray<PartnerMeta>(Listed(partners->partners)));
        fab->isPartnerChanged = false;
    }
    if (const WeaponManager* weapons = WeaponManager::Instance(); weapons && fab->isWeaponChanged) {
        SaveKeys::weapon.Save(batch, WeaponmentMeta{weapons->weapons, Listed(weapons->weaponEquiped)});
        fab->isWeaponChanged = false;
    }
}

void SaveManager::WriteRest(SaveBatch& batch) {
    if (const SettleManager* settle = SettleManager::Instance()) {
        SettleMeta saved;
        saved.startTime = settle->startTime;
        saved.checkTime = settle->checkTime;
        saved.props = settle->propNums;
        saved.fastCount = settle->fastCount;
        saved.fastTime = settle->fastTime;
        SaveKeys::settle.Save(batch, saved);
    }
    if (const DropManager* drops = DropManager::Instance()) {
        dropMeta.effectiveTimes = Listed(drops->effectiveTimes);
        dropMeta.dailys = Listed(drops->dailys);
        dropMeta.lastDurations = std::vector<float>{drops->speakerDuration, drops->batteryDuration,
                                                    drops->shoesDuration, drops->expressDuration};
        SaveKeys::drop.Save(batch, dropMeta);
    }
    if (const TechManager* tech = TechManager::Instance()) {
        SaveKeys::tech.Save(batch, TechMeta{tech->techLevel, tech->researchState, tech->researchTime});
    }
    const BuildManager* build = BuildManager::Instance();
    if (build && build->battleField) {
        SaveKeys::battle.Save(batch, SaveArray<int, 6>(Listed(build->battleField->status)));
    }
    if (const BattleManager* battle = BattleManager::Instance()) {
        SaveKeys::challenge.Save(batch, ChallengeMeta{Listed(battle->levels), Listed(battle->keys), battle->refreshTime});
    }
}

// ---- scene changes ----

void SaveManager::UpCirculate() {
    if (!loadable) return;
    loadable = false;
    if (TaskManager* tasks = TaskManager::Instance()) tasks->UpCirculate();
    guide.isGuide = false;
    if (FabManager* fab = FabManager::Instance()) {
        fab->isUp = true;
        fab->isBattled = false;
        fab->result = false;
    }
    // The whole save, the island's keys gone and the new island's counter, as one step.
    SaveBatch batch = Store().Begin();
    WriteAll(batch);
    for (std::string_view key : kIslandKeys) batch.Delete(key);
    SaveKeys::pence.Save(batch, BigDecimal());
    const HomeManager* home = HomeManager::Instance();
    SaveKeys::circulate.Save(batch, (home ? home->circulate : 0) + 1);
    batch.Commit();
    engine::SceneManager::Current().LoadScene(SceneNames::loading);
}

void SaveManager::Clear() {
    if (!loadable) return;
    loadable = false;
    Store().Clear();
    if (ClothManager* cloth = ClothManager::Instance()) engine::Destroy(cloth->gameObject());
    if (FabManager* fab = FabManager::Instance()) engine::Destroy(fab->gameObject());
    if (WeaponManager* weapons = WeaponManager::Instance()) engine::Destroy(weapons->gameObject());
    engine::SceneManager::Current().LoadScene(SceneNames::openning);
}
