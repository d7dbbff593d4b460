/*
 * Moves the game's progress between the key-value store and the live managers and island
 * buildings. Tables of bindings pair saved fields with manager members: a Both entry is loaded and
 * saved, a Written entry is only saved, its reading left to other code. OnEnable loads the groups
 * in a fixed order, then starts the autosave; pausing and quitting save too. LoadHome runs first
 * because it works out offlineSeconds, which later groups use to move their timers on. Records
 * held as members between load and save keep what no live object supplies. A save fills one batch
 * and commits it once.
 */
#include "Managers/SaveManager.h"

#include <algorithm>

#include "Data/CfgTask.h"
#include "Home/Airport.h"
#include "Home/BattleField.h"
#include "Home/Builder.h"
#include "Home/CropOffice.h"
#include "Home/GemMerchant.h"
#include "Home/OrderOffice.h"
#include "Home/IslandRoster.h"
#include "Home/Pier.h"
#include "Home/RefineMachine.h"
#include "Home/RobotController.h"
#include "Home/SlimeField.h"
#include "Home/SmithHouse.h"
#include "Home/WareHouse.h"
#include "Home/Worker.h"
#include "Home/WorkerOffice.h"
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
#include "Managers/SaveBinding.h"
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
#include "engine/core/SceneObjects.h"
#include "engine/storage/SaveStore.h"
#include "engine/tween/DOTween.h"

using engine::BigDecimal;
using engine::SaveBatch;
using engine::SaveStore;

namespace {

using namespace save_binding;

// The save stamp and the time away are both taken from this clock, so they can be subtracted from
// each other.
engine::DateTime Now() { return engine::Clock::Current().Now(); }

// A record array as the manager holds it, from a saved one (unset reads as empty).
template <class T, std::size_t N>
std::vector<T> Items(const SaveArray<T, N>& saved) {
    return saved ? *saved : std::vector<T>{};
}

// ---- what each group saves, in load order ----

// Loaded only when "pence" is there.
constexpr auto kHome = Fields<HomeManager>(
    Both(SaveKeys::pence, &HomeManager::pence), Both(SaveKeys::copper, &HomeManager::copper),
    Both(SaveKeys::honor, &HomeManager::honor), Both(SaveKeys::diamond, &HomeManager::diamond),
    Both(SaveKeys::leaf, &HomeManager::leaf), Both(SaveKeys::ticket, &HomeManager::weaponTicket),
    Both(SaveKeys::adCard, &HomeManager::adCard), Both(SaveKeys::machinePrint, &HomeManager::machinePrint),
    Both(SaveKeys::circulate, &HomeManager::circulate), Both(SaveKeys::exp, &HomeManager::exp),
    Both(SaveKeys::level, &HomeManager::level), Both(SaveKeys::expAdv, &HomeManager::expAdv),
    Both(SaveKeys::levelAdv, &HomeManager::levelAdv), Both(SaveKeys::map, &HomeManager::map),
    Both(SaveKeys::vip, &HomeManager::isVip), Both(SaveKeys::express, &HomeManager::isExpress),
    Both(SaveKeys::isNoAd, &HomeManager::isNoAd), Both(SaveKeys::is2x, &HomeManager::is2x),
    Both(SaveKeys::fundPay, &HomeManager::fundPay), Both(SaveKeys::fundReceived, &HomeManager::fundReceived),
    Both(SaveKeys::timeMerchant, &HomeManager::timeMerchant),
    // Read by the drop group, less the seconds away.
    Written(SaveKeys::bonusDurations, &HomeManager::bonusDurations));

// The audio manager reads its switches itself, when it wakes.
constexpr auto kAudio =
    Fields<AudioManager>(Written(SaveKeys::sound, &AudioManager::sound), Written(SaveKeys::music, &AudioManager::music));

// Entry 0 of "office"; its stage and site pence come from the office as a building. Entries 1
// and 2 are the worker office and the order office, which keep only those.
constexpr std::size_t kWorkerOfficeEntry = 1;
// Also the lowest size officeDatas must exceed before this entry may be touched: loading tests for
// it, saving resizes the array first.
constexpr std::size_t kOrderOfficeEntry = 2;
constexpr auto kMineOffice =
    Fields<CropOffice>(Both(&OfficeMeta::speedLv, &CropOffice::speedLv), Both(&OfficeMeta::cdLv, &CropOffice::cdLv));

// The list is Written because LoadTask filters it task by task; as a Both entry, the saved list
// would replace the filtered one when TakeEach runs.
constexpr auto kTask = Fields<TaskManager>(Written(&TaskmentMeta::tasks, &TaskManager::tasks),  // kept or made anew, below
                                           Both(&TaskmentMeta::maxId, &TaskManager::maxId));

// These go both ways unchanged: LoadTask does not apply the time away to them.
constexpr auto kEmpire = Fields<EmpireManager>(
    Both(&EmpireMeta::level, &EmpireManager::level), Both(&EmpireMeta::exp, &EmpireManager::exp),
    Both(&EmpireMeta::tasks, &EmpireManager::tasks), Both(&EmpireMeta::refreshTime, &EmpireManager::refreshTime),
    Both(&EmpireMeta::isPass, &EmpireManager::isPass), Both(&EmpireMeta::passStartTime, &EmpireManager::passStartTime),
    Both(&EmpireMeta::rewardReceived, &EmpireManager::rewardReceived));

// Loaded only into a manager with no cloths and saved only while FabManager's isClothChanged is
// set, so code that changes one of these fields must raise that flag for the change to be written.
constexpr auto kCloth = Fields<ClothManager>(
    Both(&ClothmentMeta::cloths, &ClothManager::cloths), Both(&ClothmentMeta::blueprints, &ClothManager::blueprints),
    Both(&ClothmentMeta::lowTokens, &ClothManager::lowTokens), Both(&ClothmentMeta::highTokens, &ClothManager::highTokens),
    Both(&ClothmentMeta::superTokens, &ClothManager::superTokens));

// Works as the cloth table does, with isEngineChanged as the flag that lets it be written.
constexpr auto kEngine = Fields<EngineManager>(
    Both(&EnginementMeta::engines, &EngineManager::engines), Both(&EnginementMeta::blueprints, &EngineManager::blueprints),
    Both(&EnginementMeta::lowTokens, &EngineManager::lowTokens),
    Both(&EnginementMeta::highTokens, &EngineManager::highTokens),
    Both(&EnginementMeta::superTokens, &EngineManager::superTokens));

// The claims' countdowns run on by the seconds away, below.
constexpr auto kPartner = Fields<PartnerManager>(Both(SaveKeys::partner, &PartnerManager::partners));

// The visitors are put back and their timers run on by the seconds away, below.
constexpr auto kCustomer = Fields<OrderManager>(
    Written(&CustomerMeta::goods, [](auto& order) -> auto& { return order.customer.goods; }),
    Written(&CustomerMeta::goodsMax, [](auto& order) -> auto& { return order.customer.goodsMax; }),
    Written(&CustomerMeta::gainType, [](auto& order) -> auto& { return order.customer.gainType; }),
    Both(&CustomerMeta::customState, &OrderManager::customState),
    Written(&CustomerMeta::customTime, &OrderManager::customTime),
    Written(&CustomerMeta::workerTime, &OrderManager::workerTime),
    Both(&CustomerMeta::isAdAchive, [](auto& order) -> auto& { return order.isAdAchive[0]; }));

// Its stage and site pence come from the airport itself.
constexpr auto kAirport = Fields<OrderManager>(
    Written(&AirportMeta::gainType, [](auto& order) -> auto& { return order.trader.gainType; }),
    Written(&AirportMeta::goods, [](auto& order) -> auto& { return order.trader.goods; }),
    Written(&AirportMeta::goodsMax, [](auto& order) -> auto& { return order.trader.goodsMax; }),
    Both(&AirportMeta::tradeState, &OrderManager::tradeState),
    Written(&AirportMeta::tradeTime, &OrderManager::tradeTime),
    Both(&AirportMeta::isAdAchive, [](auto& order) -> auto& { return order.isAdAchive[1]; }));

// A third record out of the same OrderManager, under its own key. That key is not among
// kIslandKeys, so the event carries over to a new island while the customer and airport records do
// not.
constexpr auto kOrderEvent = Fields<OrderManager>(
    Both(&OrderEventMeta::eventName, &OrderManager::eventName), Both(&OrderEventMeta::eventLevel, &OrderManager::eventLevel),
    Both(&OrderEventMeta::eventExp, &OrderManager::eventExp),
    Both(&OrderEventMeta::eventRechieved, &OrderManager::eventRechieved),
    Both(&OrderEventMeta::eventStartTime, &OrderManager::eventStartTime),
    Both(&OrderEventMeta::eventRankRechieved, &OrderManager::eventRankRechieved),
    Both(&OrderEventMeta::rankRefreshTime, &OrderManager::rankRefreshTime),
    Both(&OrderEventMeta::rankeDatas, &OrderManager::rankeDatas), Both(&OrderEventMeta::eventRank, &OrderManager::eventRank));

// receiveTime and fastAdTime stay unset.
constexpr auto kSettle = Fields<SettleManager>(
    Both(&SettleMeta::startTime, &SettleManager::startTime), Both(&SettleMeta::checkTime, &SettleManager::checkTime),
    Both(&SettleMeta::props, &SettleManager::propNums), Both(&SettleMeta::fastCount, &SettleManager::fastCount),
    Both(&SettleMeta::fastTime, &SettleManager::fastTime));

constexpr auto kDrop = Fields<DropManager>(
    Both(&DropMeta::effectiveTimes, &DropManager::effectiveTimes), Both(&DropMeta::dailys, &DropManager::dailys),
    // The boosts come back less the seconds away, below.
    Written(&DropMeta::lastDurations, [](const DropManager& drops) {
        // The order here must match the boosts array in LoadDrop: a saved number is tied to its
        // boost by position alone, so reordering one list without the other would hand, say, the
        // battery's time to the shoes.
        return std::array{drops.speakerDuration, drops.batteryDuration, drops.shoesDuration, drops.expressDuration};
    }));

constexpr auto kWeapon = Fields<WeaponManager>(Both(&WeaponmentMeta::weapons, &WeaponManager::weapons),
                                               // Only the slots of owned weapons are taken back, below.
                                               Written(&WeaponmentMeta::weaponEquiped, &WeaponManager::weaponEquiped));

// Taken as saved first; LoadTech then lowers researchTime by the time away and may set
// researchState to done.
constexpr auto kTech = Fields<TechManager>(
    Both(&TechMeta::techLevel, &TechManager::techLevel), Both(&TechMeta::researchState, &TechManager::researchState),
    Both(&TechMeta::researchTime, &TechManager::researchTime));

// Stored directly under its own key, not inside a record, so it goes through LoadEach and
// SaveEach. UpCirculate deletes the key, so a new island starts without it.
constexpr auto kBattle = Fields<BattleField>(Both(SaveKeys::battle, &BattleField::status));

// Separate from the battle field's status: this key is not deleted on a move to a new island, so
// the levels and keys reached there are kept.
constexpr auto kChallenge = Fields<BattleManager>(
    Both(&ChallengeMeta::levels, &BattleManager::levels), Both(&ChallengeMeta::keys, &BattleManager::keys),
    Both(&ChallengeMeta::refreshTime, &BattleManager::refreshTime));

// A record of `key` taken into `owner` by `fields`; false, with nothing taken, when the key is
// missing.
template <class Meta, class Owner, class Fields>
bool LoadRecord(const SaveStore& s, const SaveKey<Meta>& key, const Fields& fields, Meta& saved, Owner& owner) {
    // Callers use the false result to skip their follow-up work, such as timers and red marks,
    // when there was nothing to load.
    if (!key.Exists(s)) return false;
    // The record is handed back through the parameter because Written entries are not taken into
    // the owner; callers read those from it and correct them first.
    saved = key.Load(s);
    TakeEach(fields, saved, owner);
    return true;
}

// `owner`'s fields into `saved` (a new record or the kept one) and the record into the batch.
template <class Meta, class Owner, class Fields>
void SaveRecord(SaveBatch& batch, const SaveKey<Meta>& key, const Fields& fields, const Owner& owner, Meta saved = {}) {
    // Only bound members are overwritten. The others keep what the passed record holds, or the
    // defaults of a new record when none is passed.
    GiveEach(fields, owner, saved);
    key.Save(batch, saved);
}

// The keys that belong to the island left behind.
constexpr std::string_view kIslandKeys[] = {SaveKeys::slimeField.name(), SaveKeys::customer.name(),
                                            SaveKeys::airport.name(), SaveKeys::pier.name(),
                                            SaveKeys::battle.name()};

// The island's machines in registry order.
std::vector<RefineMachine*> IslandMachines() {
    // An entry that is not a RefineMachine becomes null but keeps its place, since machineData is
    // matched to this list by index. Callers therefore test each pointer.
    std::vector<RefineMachine*> machines;
    for (const engine::Ref<GainsRefiner>& machine : IslandRoster::Current().refineMachines)
        machines.push_back(dynamic_cast<RefineMachine*>(machine.get()));
    return machines;
}

// A pence-built building takes its saved stage, and at a site the pence paid into it.
void RestoreSite(Building* building, int stage, const std::string& penceCollect) {
    // A null building is accepted, so callers can pass a lookup's result straight in. The paid
    // pence are parsed only for a building site; at other stages the text is ignored.
    if (!building) return;
    building->stage = stage;
    if (stage != BuildStage::BuildSite) return;
    if (auto* site = building->GetComponent<Builder>()) site->InitPence(BigDecimal::Parse(penceCollect));
}

// The building's stage into its record, and at a site the pence paid so far.
void KeepSite(const Building* building, int& stage, std::string& penceCollect) {
    // At any stage but a building site the old amount stays in the record, which does no harm
    // because RestoreSite does not read it then. A missing building leaves the whole record as it
    // was.
    if (!building) return;
    stage = building->stage;
    const Builder* site = building->GetComponent<Builder>();
    // Nothing paid is written as no amount, as a record made before the site opened holds it.
    if (site && stage == BuildStage::BuildSite)
        penceCollect = site->penceCollect.IsZero() ? std::string() : site->penceCollect.ToString();
}

// Saves from before the order office kept its stage hold an empty entry there, which reads as
// locked: only a built office or a site with pence paid in is an entry of the office.
bool KeepsOrderOffice(const OfficeMeta& entry) {
    // A building site with an empty amount gives false, the same site with "250" gives true, and a
    // built office gives true whatever its amount.
    return entry.stage == BuildStage::Built || !entry.penceCollect.empty();
}

// Null when the roster has no warehouse or holds one of another type, so callers must check.
WareHouse* IslandWareHouse() { return dynamic_cast<WareHouse*>(IslandRoster::Current().wareHouse.get()); }

// Null when there is no BuildManager or it has no battle field; loading and saving then skip the
// field's status.
BattleField* IslandBattleField() {
    const BuildManager* build = BuildManager::Instance();
    return build ? build->battleField.get() : nullptr;
}

}  // namespace

// Reads the live guide, not guideData, so the answer changes as soon as the tutorial ends and not
// at the next save. Without a SaveManager it is false.
bool SaveManager::IsGuideRunning() {
    const SaveManager* save = Instance();
    return save && save->guide.isGuide;
}

// A store set on this manager takes precedence over the game's own. Loading, saving and clearing
// all ask here, which keeps them on the same store.
SaveStore& SaveManager::Store() { return store ? *store : GameSaveStore(); }

void SaveManager::OnEnable() {
    // Must come before the autosave is scheduled: the first one is due with no delay, and a save
    // writes whatever the managers hold, so unloaded managers could replace good data with their
    // starting values.
    Load();
    InvokeRepeating("SaveData", [this] { SaveData(); }, 0.f, kAutosaveSeconds);
}

// The name must be the one given to InvokeRepeating, or the autosave would go on running after the
// manager is disabled.
void SaveManager::OnDisable() { CancelInvoke("SaveData"); }

void SaveManager::OnApplicationPause(bool paused) {
    // Saves only on the way into the pause; coming back just restores the normal frame rate.
    if (paused) SaveData();
    engine::Application::set_targetFrameRate(paused ? kPausedFrameRate : kFrameRate);
}

// Passes the same checks as the autosave, so quitting during the tutorial or before the island is
// built writes nothing.
void SaveManager::OnApplicationQuit() { SaveData(); }

// ---- loading ----

void SaveManager::Load() {
    // The order matters. LoadHome sets offlineSeconds for the timers of partners, customers, drops
    // and research, and reads smithMeta, which LoadBuild puts on the smith house. LoadDrop
    // shortens the merchant's timer that LoadHome has just taken in.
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
    // The presence of the pence key stands for the whole group. UpCirculate therefore writes a
    // zero amount and does not delete the key, so level, diamonds and the rest still load on the
    // next island.
    if (HomeManager* home = HomeManager::Instance(); home && SaveKeys::pence.Exists(s)) LoadEach(kHome, s, *home);
    if (FabManager* fab = FabManager::Instance()) SaveKeys::roleId.LoadInto(s, fab->roleId);
    // The expiry test has to follow the home group, which brings back isVip. It compares strictly:
    // bought at T, the status still holds at exactly T plus kVipDays and ends after that. The next
    // save then writes the lapsed flag.
    if (SaveKeys::pay.LoadInto(s, payMeta)) {
        HomeManager* home = HomeManager::Instance();
        if (home && home->isVip && payMeta.vipPurchaseTime.AddDays(kVipDays) < Now()) home->isVip = false;
    }
    // Only read here; LoadBuild applies it once the buildings are being restored.
    SaveKeys::smith.LoadInto(s, smithMeta);
    saveTime = engine::DateTime::MinValue();
    // A save from the future (the clock set back) counts as just made, so that nothing completes
    // by itself; a game never saved stays away since the beginning of time.
    if (SaveKeys::saveTime.LoadInto(s, saveTime) && Now() < saveTime) saveTime = Now();
    // Saved at 12:00 and loaded at 12:10, this is 600. With the clock set back to 11:50, saveTime
    // has been moved to now and it is 0, so it does not go negative and lengthen the countdowns.
    offlineSeconds = static_cast<float>((Now() - saveTime).TotalSeconds());
}

void SaveManager::LoadGuide(const SaveStore& s) {
    // guideData stays as the stored copy while guide is the live one; WriteAll compares them to
    // decide whether the guide needs writing. The recovery below sets only guide, so a difference
    // from guideData gets it written at the next save.
    if (SaveKeys::guide.LoadInto(s, guideData)) guide = guideData;
    // An island was saved, so the tutorial was over: a lost guide record must not replay it.
    else if (SaveKeys::slimeField.Exists(s)) guide = GuideMeta{false, GuideMeta::kOver};
}

void SaveManager::LoadBuild(const SaveStore& s) {
    // The slime field key marks a saved island. After UpCirculate it is gone, so the new island is
    // left as built, even though the warehouse, machine, office and worker records are not deleted
    // and may still be in the store.
    if (!SaveKeys::slimeField.Exists(s)) return;
    const BuildManager* build = BuildManager::Instance();
    IslandRoster& roster = IslandRoster::Current();
    if (SlimeField* field = roster.slimeField.get()) field->LoadMeta(SaveKeys::slimeField.Load(s));
    WareHouseMeta ware;
    // All three conditions are needed before the list may be read: a warehouse, a stored record,
    // and a goods list that is set in it.
    if (WareHouse* house = IslandWareHouse(); house && SaveKeys::wareHouse.LoadInto(s, ware) && ware.gainTypes) {
        house->GenerateRaw(*ware.gainTypes);
    }
    // Kept in the member, not a local, because WriteBuild reuses the array for machines it cannot
    // ask.
    machineData = Items(SaveKeys::machine.Load(s));
    const std::vector<RefineMachine*> machines = IslandMachines();
    // Counts down from the last index both lists share: 3 machines and 5 records give 2, 1, 0.
    // Extra machines stay as built and extra records are not applied. The decrement inside the
    // test keeps the unsigned index from wrapping when either list is empty.
    for (std::size_t i = std::min(machines.size(), machineData.size()); i-- > 0;) {
        if (machines[i]) machines[i]->LoadMeta(machineData[i]);
    }
    // smithMeta comes from LoadHome, while the pier's record is read on the next line and applied
    // only if its key exists.
    if (build) RestoreSite(build->smithHouse.get(), smithMeta.stage, smithMeta.penceCollect);
    if (build && SaveKeys::pier.LoadInto(s, pierMeta)) RestoreSite(build->pier.get(), pierMeta.stage, pierMeta.penceCollect);
    officeDatas = Items(SaveKeys::office.Load(s));
    // The two levels go through the table, then the stage and site pence through RestoreSite. An
    // empty array leaves the office as the scene made it.
    if (CropOffice* office = roster.cropOffice.get(); office && !officeDatas.empty()) {
        TakeEach(kMineOffice, officeDatas[0], *office);
        RestoreSite(office, officeDatas[0].stage, officeDatas[0].penceCollect);
    }
    // The size test covers a short array: with one saved entry only the crop office is restored.
    if (officeDatas.size() > kWorkerOfficeEntry) {
        RestoreSite(engine::FindObjectOfType<WorkerOffice>(true), officeDatas[kWorkerOfficeEntry].stage,
                    officeDatas[kWorkerOfficeEntry].penceCollect);
    }
    // The entry is applied only if it says something about the order office; an empty old one
    // would otherwise set a stage that was never really saved.
    if (const OfficeMeta* order = officeDatas.size() > kOrderOfficeEntry ? &officeDatas[kOrderOfficeEntry] : nullptr;
        build && order && KeepsOrderOffice(*order))
        RestoreSite(build->orderOffice.get(), order->stage, order->penceCollect);
    // Entry 0 is the avatar, for which only the bag is restored here; robots load their whole
    // record in the loop below.
    workerData = Items(SaveKeys::workers.Load(s));
    bool bagsLoaded = false;
    if (!workerData.empty() && workerData[0].bagGains) {
        if (Worker* avatar = roster.GetWorker(WorkerType::Player)) {
            avatar->GenerateGain(*workerData[0].bagGains);
            bagsLoaded = true;
        }
    }
    // Robots by their places in the worker list, the avatar's place being entry 0.
    for (std::size_t i = 1; i < std::min(roster.workers.size(), workerData.size()); ++i) {
        // Workers that are not robots are passed over, but the index still moves on, so each robot
        // reads the entry of its own place.
        if (auto* robot = dynamic_cast<RobotController*>(roster.workers[i].get())) {
            robot->LoadMeta(workerData[i]);
            bagsLoaded = true;
        }
    }
    // Until the refill has run, the live bags do not yet show what was saved. WriteBuild checks
    // this flag, so an autosave in that gap, the first being due at once, does not store them as
    // empty.
    if (bagsLoaded) {
        // Made after the carriers' refill with the same delay, so it ends right after it.
        bagsRestoring_ = true;
        // Tied to this manager as its target because the callback writes one of its members.
        engine::DOTween::DelayedCall(Worker::kRestoreDelay, [this] { bagsRestoring_ = false; }).SetTarget(this);
    }
}

void SaveManager::LoadTask(const SaveStore& s) {
    if (TaskManager* tasks = TaskManager::Instance(); tasks && SaveKeys::task.Exists(s)) {
        const TaskmentMeta saved = SaveKeys::task.Load(s);
        for (const TaskMeta& task : Items(saved.tasks)) {
            // A task whose id has no row in the table is dropped. For the rest, take a saved max
            // of 10: a row still at 10 keeps the saved task as it is, a row now at 12 makes
            // InitTask create it again.
            const TaskData* row = CfgTask::Instance().GetData(task.taskId);
            if (!row) continue;
            // A target changed since the save restarts the task; the map task keeps its own.
            if (row->type == TaskManager::kMapTaskType || row->num == task.max) {
                tasks->tasks.push_back(task);
            } else {
                tasks->InitTask(task.taskId);
            }
        }
        // After the tasks made anew, which raise it.
        TakeEach(kTask, saved, *tasks);
    }
    EmpireMeta empire;
    // The local record is only a carrier here, since nothing in it needs correcting after the
    // fields are taken.
    if (EmpireManager* manager = EmpireManager::Instance()) LoadRecord(s, SaveKeys::empire, kEmpire, empire, *manager);
}

void SaveManager::LoadGear(const SaveStore& s) {
    // A manager that already holds cloths keeps them and the stored record is not read; the
    // engines below follow the same rule.
    if (ClothManager* cloth = ClothManager::Instance(); cloth && cloth->cloths.empty()) {
        ClothmentMeta saved;
        LoadRecord(s, SaveKeys::cloth, kCloth, saved, *cloth);
    }
    if (EngineManager* engines = EngineManager::Instance(); engines && engines->engines.empty()) {
        EnginementMeta saved;
        LoadRecord(s, SaveKeys::engine, kEngine, saved, *engines);
    }
}

void SaveManager::LoadPartner(const SaveStore& s) {
    PartnerManager* partners = PartnerManager::Instance();
    // Stopping here when no partners are stored also skips the figures and the red mark.
    if (!partners || !SaveKeys::partner.Exists(s)) return;
    LoadEach(kPartner, s, *partners);
    for (PartnerMeta& partner : partners->partners) {
        // With 500 seconds left, 200 away leave 300 and 600 away leave 0. The clamp makes a claim
        // that ran out in the meantime read exactly as zero.
        if (partner.awardTime > 0) partner.awardTime = std::max(0.f, partner.awardTime - offlineSeconds);
    }
    // Both calls come after the countdowns are moved on, so they work from the present state and
    // not from that of the last save.
    partners->ShowSavedFigures();
    partners->CheckPartnerRedMark();
}

void SaveManager::LoadCustomer(const SaveStore& s) {
    OrderManager* order = OrderManager::Instance();
    if (!order) return;
    // Puts one visitor back; type 0 is the customer and type 1 the airport's trader. In state 1
    // with 3 of 5 goods it returns still waiting for the rest; with 5 of 5, or in state 2 whatever
    // its goods, it goes to the cashier with the full 5. Another state, or a goodsMax of 0, brings
    // nobody back.
    const auto putBack = [order](int type, int state, int goods, int goodsMax, GainsType gainType) {
        // State 2: served, its payment not claimed yet; it waits in the queue to be paid again.
        if ((state != 1 && state != 2) || goodsMax <= 0) return;
        if (goods == goodsMax || state == 2) {
            order->GenerateCustomerInCashier(type, goodsMax, gainType);
        } else {
            order->GenerateCustomer(type, goods, goodsMax, gainType);
        }
    };
    // The visitor's goods are read from the record, not from the order manager, because those
    // entries are only written by the table.
    if (CustomerMeta saved; LoadRecord(s, SaveKeys::customer, kCustomer, saved, *order)) {
        putBack(0, saved.customState, saved.goods, saved.goodsMax, saved.gainType);
        // This timer counts up, so the time away is added, where the worker's remaining hire below
        // has it subtracted.
        order->customTime = saved.customTime + offlineSeconds;
        // The summoned market worker comes back for what is left of its hire.
        order->RestoreWorker(saved.workerTime - offlineSeconds);
    }
    // Loaded into the member because WriteCustomer fills the same record again, and the airport's
    // stage and pence in it must survive when there is no airport to ask.
    if (LoadRecord(s, SaveKeys::airport, kAirport, airportData, *order)) {
        putBack(1, airportData.tradeState, airportData.goods, airportData.goodsMax, airportData.gainType);
        order->tradeTime = airportData.tradeTime + offlineSeconds;
        RestoreSite(BuildManager::Instance() ? BuildManager::Instance()->airport.get() : nullptr, airportData.stage,
                    airportData.penceCollect);
    }
    if (OrderEventMeta saved; LoadRecord(s, SaveKeys::orderEvent, kOrderEvent, saved, *order)) {
        // Init waits until the event's fields are in the order manager, and does not run when no
        // event was saved.
        if (order->orderEventPanel) order->orderEventPanel->Init();
    }
}

void SaveManager::LoadSettle(const SaveStore& s) {
    SettleMeta saved;
    // The fields are taken exactly as saved; offlineSeconds is not applied to them here.
    if (SettleManager* settle = SettleManager::Instance()) LoadRecord(s, SaveKeys::settle, kSettle, saved, *settle);
}

void SaveManager::LoadDrop(const SaveStore& s) {
    HomeManager* home = HomeManager::Instance();
    DropManager* drops = DropManager::Instance();
    // dropMeta is the kept copy that WriteRest fills again on saving.
    if (drops && LoadRecord(s, SaveKeys::drop, kDrop, dropMeta, *drops)) {
        const std::vector<float> last = Items(dropMeta.lastDurations);
        float* boosts[] = {&drops->speakerDuration, &drops->batteryDuration, &drops->shoesDuration,
                           &drops->expressDuration};
        // Stops at the shorter of the two lists, so a saved array with fewer entries leaves the
        // remaining boosts alone.
        for (std::size_t k = 0; k < std::size(boosts) && k < last.size(); ++k) {
            // With 300 seconds left and 200 away, 100 are given back. After 300 or more away the
            // boost is over and the manager's own duration is not touched.
            const float left = last[k] - offlineSeconds;
            if (left <= 0) continue;
            *boosts[k] = left;
            // The battery has to be switched on besides getting its time; the other three need
            // only the duration.
            if (boosts[k] == &drops->batteryDuration) drops->SetBatteryActive(true);
        }
        // These durations have a key of their own but are read inside this branch, so without a
        // drop record they are not restored. An expired one is skipped, as with the boosts.
        const std::vector<float> bonus = Items(SaveKeys::bonusDurations.Load(s));
        for (std::size_t k = 0; home && k < bonus.size() && k < home->bonusDurations.size(); ++k) {
            const float left = bonus[k] - offlineSeconds;
            if (left > 0) home->bonusDurations[k] = left;
        }
        // Runs last in this branch, with the saved dailys and effective times already in place.
        drops->CheckDaily();
    }
    if (!home) return;
    // Applies with or without a drop record. The result may fall below zero, which the test after
    // it counts as due; the merchant is then made ready only if the player has no ads and the
    // merchant exists.
    home->timeMerchant -= offlineSeconds;
    const BuildManager* build = BuildManager::Instance();
    if (home->isNoAd && home->timeMerchant <= 0 && build && build->gemMerchant) build->gemMerchant->DoReady();
}

void SaveManager::LoadWeapon(const SaveStore& s) {
    WeaponManager* weapons = WeaponManager::Instance();
    // Weapons already held by the manager are not replaced by the stored ones.
    if (!weapons || !weapons->weapons.empty()) return;
    WeaponmentMeta saved;
    if (!LoadRecord(s, SaveKeys::weapon, kWeapon, saved, *weapons)) return;
    const std::vector<int> equiped = Items(saved.weaponEquiped);
    for (std::size_t slot = 0; slot < equiped.size() && slot < weapons->weaponEquiped.size(); ++slot) {
        // Looks among the weapons just loaded, so it depends on LoadRecord having run. A slot
        // saved with id 7 keeps it if some weapon has cfgId 7 and becomes 0 if none has.
        const bool owned = std::any_of(weapons->weapons.begin(), weapons->weapons.end(),
                                       [&](const WeaponMeta& weapon) { return weapon.cfgId == equiped[slot]; });
        weapons->weaponEquiped[slot] = owned ? equiped[slot] : 0;
    }
    // Called once the slots are settled, so that the mark reflects the slots as cleaned up.
    weapons->CheckWeaponRedMark();
}

void SaveManager::LoadTech(const SaveStore& s) {
    TechManager* tech = TechManager::Instance();
    TechMeta saved;
    if (!tech || !LoadRecord(s, SaveKeys::tech, kTech, saved, *tech)) return;
    // With 100 seconds left, 250 away give -150 and the research is marked done; 40 away leave 60
    // and the state as saved. A time already at or below zero is skipped, so the state is not
    // changed again on later loads.
    if (tech->researchTime > 0) {
        tech->researchTime -= offlineSeconds;
        if (tech->researchTime <= 0) tech->researchState = TechManager::kResearchDone;
    }
}

void SaveManager::LoadBattle(const SaveStore& s) {
    if (BattleField* field = IslandBattleField()) {
        LoadEach(kBattle, s, *field);
        // Runs even when no status was stored, and after the status is in place, so that the field
        // sets itself up from it.
        field->Init();
    }
    ChallengeMeta saved;
    if (BattleManager* battle = BattleManager::Instance()) LoadRecord(s, SaveKeys::challenge, kChallenge, saved, *battle);
}

// ---- saving ----

bool SaveManager::SaveData() {
    // During the tutorial, or before the island stands, the managers do not hold a full game, so
    // the stored one is left alone. The caller gets false, as it does when the commit fails.
    if (IsGuideRunning() || !islandBuilt) return false;
    SaveBatch batch = Store().Begin();
    WriteAll(batch);
    return batch.Commit();
}

void SaveManager::WriteAll(SaveBatch& batch) {
    // Only fills the batch; the caller commits. SaveData does so at once, while UpCirculate first
    // adds its own deletions and writes.
    WriteHome(batch);
    // An unchanged guide costs no write. guideData is brought up to date together with the record,
    // so the next comparison is against what was last handed over.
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
    if (const HomeManager* home = HomeManager::Instance()) SaveEach(kHome, batch, *home);
    // Written without any check, from the copy LoadHome read or from what was changed in it since.
    SaveKeys::pay.Save(batch, payMeta);
    // Belongs in the same batch as the countdowns: the next load subtracts the time since this
    // stamp from them, which is right only if both are from the same moment.
    SaveKeys::saveTime.Save(batch, Now());
    if (const AudioManager* audio = AudioManager::Instance()) SaveEach(kAudio, batch, *audio);
}

void SaveManager::WriteBuild(SaveBatch& batch) {
    IslandRoster& roster = IslandRoster::Current();
    const SlimeField* field = roster.slimeField.get();
    // Written even without a field, as an empty list, because the key itself tells LoadBuild and
    // LoadGuide that an island was saved.
    SaveKeys::slimeField.Save(batch, field ? field->SaveMeta() : SlimeFieldMeta{std::vector<SlimeMeta>{}});
    // A short array read from the file grows to its four entries.
    if (officeDatas.size() < kOffices) officeDatas.resize(kOffices);
    if (const CropOffice* office = roster.cropOffice.get()) {
        GiveEach(kMineOffice, *office, officeDatas[0]);
        KeepSite(office, officeDatas[0].stage, officeDatas[0].penceCollect);
    }
    // With no worker office found, the entry keeps the stage and pence it was loaded with.
    KeepSite(engine::FindObjectOfType<WorkerOffice>(true), officeDatas[kWorkerOfficeEntry].stage,
             officeDatas[kWorkerOfficeEntry].penceCollect);
    // A reference into officeDatas, so the array must not be resized between here and the save of
    // the office key.
    OfficeMeta& order = officeDatas[kOrderOfficeEntry];
    const BuildManager* build = BuildManager::Instance();
    const OrderOffice* orderOffice = build ? build->orderOffice.get() : nullptr;
    // A locked office leaves an entry it did not read as it stands.
    if (orderOffice && (orderOffice->stage != BuildStage::Locked || KeepsOrderOffice(order)))
        KeepSite(orderOffice, order.stage, order.penceCollect);
    SaveKeys::office.Save(batch, SaveArray<OfficeMeta>(officeDatas));
    // Without a warehouse the key is not put in the batch, and the stored record stands.
    if (const WareHouse* house = IslandWareHouse()) SaveKeys::wareHouse.Save(batch, house->SaveMeta());
    const std::vector<RefineMachine*> machines = IslandMachines();
    // A different count means that the old records no longer match the machines by index, so they
    // all start blank. With equal counts, a null machine keeps its earlier record.
    if (machineData.size() != machines.size()) machineData.assign(machines.size(), MachineMeta{});
    for (std::size_t i = 0; i < machines.size(); ++i) {
        if (machines[i]) machineData[i] = machines[i]->SaveMeta();
    }
    SaveKeys::machine.Save(batch, SaveArray<MachineMeta>(machineData));
    // The avatar's line below writes to entry 0, so the array must not be empty. A loaded array
    // keeps its size.
    if (workerData.empty()) workerData.resize(kWorkers);
    const Worker* avatar = roster.GetWorker(WorkerType::Player);
    // A bag still being restored is written as it was loaded.
    if (avatar && !bagsRestoring_) workerData[0].bagGains = avatar->BagKinds();
    // The flag sits in the loop condition, so while bags are being restored no robot's record is
    // replaced and the loaded ones are written out again.
    for (std::size_t i = 1; !bagsRestoring_ && i < std::min(roster.workers.size(), workerData.size()); ++i) {
        if (const auto* robot = dynamic_cast<const RobotController*>(roster.workers[i].get()))
            workerData[i] = robot->SaveMeta();
    }
    SaveKeys::workers.Save(batch, SaveArray<WorkerMeta>(workerData));
    // Without a smith house the record goes out as it was loaded; the pier's record, in contrast,
    // is written only when there is a pier.
    if (build) KeepSite(build->smithHouse.get(), smithMeta.stage, smithMeta.penceCollect);
    SaveKeys::smith.Save(batch, smithMeta);
    if (build && build->pier) {
        KeepSite(build->pier.get(), pierMeta.stage, pierMeta.penceCollect);
        SaveKeys::pier.Save(batch, pierMeta);
    }
}

void SaveManager::WriteCustomer(SaveBatch& batch) {
    OrderManager* order = OrderManager::Instance();
    if (!order) return;
    // Has to stay ahead of both visitor records, since they are read out of the order manager
    // right after it.
    order->KeepVisitors();
    SaveRecord(batch, SaveKeys::customer, kCustomer, *order);
    // The stage and pence come from the building and the rest from the order manager, both into
    // the kept record. With no airport the first two stay as loaded.
    if (const BuildManager* build = BuildManager::Instance()) KeepSite(build->airport.get(), airportData.stage, airportData.penceCollect);
    GiveEach(kAirport, *order, airportData);
    SaveKeys::airport.Save(batch, airportData);
    SaveRecord(batch, SaveKeys::orderEvent, kOrderEvent, *order);
}

void SaveManager::WriteProgress(SaveBatch& batch) {
    // The task list goes out whole here; sorting out tasks that no longer fit the table is left to
    // the next load.
    if (const TaskManager* tasks = TaskManager::Instance()) SaveRecord(batch, SaveKeys::task, kTask, *tasks);
    if (const EmpireManager* empire = EmpireManager::Instance()) SaveRecord(batch, SaveKeys::empire, kEmpire, *empire);
}

void SaveManager::WriteGear(SaveBatch& batch) {
    // Gear is written only when its changed flag is up, and each flag is lowered once its data is
    // in the batch. The flags live in FabManager, so without it none of the four groups is saved.
    FabManager* fab = FabManager::Instance();
    if (!fab) return;
    if (const ClothManager* cloth = ClothManager::Instance(); cloth && fab->isClothChanged) {
        SaveRecord(batch, SaveKeys::cloth, kCloth, *cloth);
        fab->isClothChanged = false;
    }
    if (const EngineManager* engines = EngineManager::Instance(); engines && fab->isEngineChanged) {
        SaveRecord(batch, SaveKeys::engine, kEngine, *engines);
        fab->isEngineChanged = false;
    }
    if (const PartnerManager* partners = PartnerManager::Instance(); partners && fab->isPartnerChanged) {
        // Partners are stored under their own key without a record around them, hence SaveEach
        // where the other three use SaveRecord.
        SaveEach(kPartner, batch, *partners);
        fab->isPartnerChanged = false;
    }
    if (const WeaponManager* weapons = WeaponManager::Instance(); weapons && fab->isWeaponChanged) {
        SaveRecord(batch, SaveKeys::weapon, kWeapon, *weapons);
        fab->isWeaponChanged = false;
    }
}

void SaveManager::WriteRest(SaveBatch& batch) {
    if (const SettleManager* settle = SettleManager::Instance()) SaveRecord(batch, SaveKeys::settle, kSettle, *settle);
    if (const DropManager* drops = DropManager::Instance()) {
        // Goes into the kept record, so members the table does not bind still hold what was
        // loaded.
        GiveEach(kDrop, *drops, dropMeta);
        SaveKeys::drop.Save(batch, dropMeta);
    }
    if (const TechManager* tech = TechManager::Instance()) SaveRecord(batch, SaveKeys::tech, kTech, *tech);
    // On a move to a new island this entry is put in the batch too, and UpCirculate then deletes
    // its key.
    if (const BattleField* field = IslandBattleField()) SaveEach(kBattle, batch, *field);
    if (const BattleManager* battle = BattleManager::Instance()) {
        SaveRecord(batch, SaveKeys::challenge, kChallenge, *battle);
    }
}

// ---- scene changes ----

void SaveManager::UpCirculate() {
    // Shared with Clear: whichever runs first lowers it, so a repeated call, or the other one,
    // cannot start a second scene change or count the island twice.
    if (!loadable) return;
    loadable = false;
    // The tasks and the guide are changed before WriteAll, so that the save made below already
    // holds their new state.
    if (TaskManager* tasks = TaskManager::Instance()) tasks->UpCirculate();
    guide.isGuide = false;
    if (FabManager* fab = FabManager::Instance()) {
        fab->isUp = true;
        fab->isBattled = false;
        fab->result = false;
    }
    // The whole save, the island's keys gone and the new island's counter, as one step.
    if (islandBuilt) {
        // Does not go through SaveData, because the deletions and the new counter have to be in
        // the same batch as the rest.
        SaveBatch batch = Store().Begin();
        WriteAll(batch);
        // Must follow WriteAll, which has just put these same keys in the batch; the other way
        // round the old island would be written back.
        for (std::string_view key : kIslandKeys) batch.Delete(key);
        SaveKeys::pence.Save(batch, BigDecimal());
        const HomeManager* home = HomeManager::Instance();
        // WriteAll has stored the present count and this later write replaces it: at 4 the store
        // ends with 5. The live manager's own count is not raised, so the new number is seen once
        // the home group is loaded again.
        SaveKeys::circulate.Save(batch, (home ? home->circulate : 0) + 1);
        batch.Commit();
    }
    // Happens even if the island was not built; in that case nothing is written or deleted
    // beforehand.
    engine::SceneManager::Current().LoadScene(SceneNames::loading);
}

void SaveManager::Clear() {
    // Uses the same latch as UpCirculate, so a reset cannot start while a move to a new island is
    // under way.
    if (!loadable) return;
    loadable = false;
    // Empties the entire store, where UpCirculate removes only the island's keys.
    Store().Clear();
    // Cloths and weapons load only into empty managers, so live ones would carry the old gear into
    // the new game. FabManager goes too, and with it the changed flags and battle results it
    // holds.
    if (ClothManager* cloth = ClothManager::Instance()) engine::Destroy(cloth->gameObject());
    if (FabManager* fab = FabManager::Instance()) engine::Destroy(fab->gameObject());
    if (WeaponManager* weapons = WeaponManager::Instance()) engine::Destroy(weapons->gameObject());
    engine::SceneManager::Current().LoadScene(SceneNames::openning);
}
