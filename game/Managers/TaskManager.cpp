/*
 * Runs the player's task list: InitTask adds a task with its starting progress, CheckTask adds to
 * it, TaskComplete pays the reward and brings in what follows, and DoNavigate leads the player to
 * the place where a task is done. Progress and target are kept as text in tasks and parsed for
 * each comparison, while type, target and reward come from the task table by id. Starting a
 * station task can also open its building site, and a stage task its stage. Changes are passed on
 * to the panel, the open task layer and the two red marks.
 */
#include "Managers/TaskManager.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "Controller/CameraHomeController.h"
#include "Data/CfgTask.h"
#include "Home/Airport.h"
#include "Home/BattleField.h"
#include "Home/BattleGate.h"
#include "Home/BattleStage.h"
#include "Home/Builder.h"
#include "Home/CropOffice.h"
#include "Home/IslandRoster.h"
#include "Home/LayerTrigger.h"
#include "Home/Pier.h"
#include "Home/RefineMachine.h"
#include "Home/SlimeField.h"
#include "Home/RobotController.h"
#include "Home/SmithHouse.h"
#include "Home/Worker.h"
#include "Home/WorkerOffice.h"
#include "Managers/BattleManager.h"
#include "Managers/BuildManager.h"
#include "Managers/ClothManager.h"
#include "Managers/GuideManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/OrderManager.h"
#include "Managers/PartnerManager.h"
#include "Managers/SaveManager.h"
#include "UI/FeatureIds.h"
#include "UI/GuideArrow.h"
#include "UI/BoxLayer.h"
#include "UI/ShopLayer.h"
#include "UI/TaskLayer.h"
#include "UI/TaskPanel.h"
#include "UI/UIHomeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/i18n/Localization.h"
#include "Home/DollPlayerController.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Tween.h"

using engine::BigDecimal;

namespace {

// Task types with a fixed meaning here.
constexpr int kUpgradeMiner = 4;
constexpr int kUpgradeRefiner = 106;
constexpr int kRecruitBuddy = 21;    // 21-28: partners of level type - 20
constexpr int kLastBuddyLevel = 28;
constexpr int kEquipGear = 117;
constexpr int kBuyCropOffice = 11;
constexpr int kBuyWorkerOffice = 12;
constexpr int kBuyAirport = 14;
constexpr int kComplete = 15;
constexpr int kOpenFreeChest = 6;
constexpr int kFirstSpeedUp = 50;
constexpr int kFirstUpgrade = 52;
constexpr int kFirstBuy = 49;
constexpr int kCompleteGuide = 105;
constexpr int kBuyPier = 111;
constexpr int kBuySmith = 112;
constexpr int kRaiseStar = 110;
constexpr int kBuyRobotBase = 134;  // 135-138: the robot of WorkerType type - 134
constexpr int kClaimAdvancement = 131;
constexpr int kLastLeaveType = 103;

// Unreadable text counts as 0 here. IsDone parses for itself because it has to tell unreadable
// text from a real 0.
BigDecimal Parse(const std::string& text) { return BigDecimal::TryParse(text).value_or(BigDecimal()); }

HomeManager* Home() { return HomeManager::Instance(); }
// Without a HomeManager the first island is assumed: circulate 0 and map 1.
int Circulate() { return Home() ? Home()->circulate : 0; }
int Map() { return Home() ? Home()->map : 1; }

// A hidden layer counts as absent, so callers pass it changes only while it is on screen.
TaskLayer* OpenTaskLayer() {
    LayerHomeManager* router = LayerHomeManager::Instance();
    TaskLayer* layer = router ? router->taskLayer.get() : nullptr;
    return layer && layer->gameObject()->activeInHierarchy() ? layer : nullptr;
}

TaskPanel* Panel() {
    UIHomeManager* hud = UIHomeManager::Instance();
    return hud ? hud->taskPanel.get() : nullptr;
}

bool Built(int stage) { return stage >= BuildStage::Built; }

// Station tasks of the refine machines: which machine each buy, upgrade and speed type is about.
struct MachineTask {
    GainsType gains;
    int index;
    enum Kind { Buy, Upgrade, Speed } kind;
};

// Gain2 has scattered codes, while Gain3, Gain4 and Gain5 share one layout: four buy types
// followed by four upgrade types, from 54, 62 and 70. Type 67 falls in the second half of the
// group that starts at 62, so it is the upgrade of Gain4 machine 67 - 62 - 4 = 1. A type that
// concerns no single machine gives nullopt.
std::optional<MachineTask> MachineTaskOf(int type) {
    using G = GainsType;
    if (type == 49) return MachineTask{G::Gain2, 0, MachineTask::Buy};
    if (type == 51) return MachineTask{G::Gain2, 1, MachineTask::Buy};
    if (type == 52 || type == 53) return MachineTask{G::Gain2, type - 52, MachineTask::Upgrade};
    if (type == 50) return MachineTask{G::Gain2, 0, MachineTask::Speed};
    if (type == 121) return MachineTask{G::Gain2, 1, MachineTask::Speed};
    if (type == 107) return MachineTask{G::Gain3, 0, MachineTask::Speed};
    // Machine 0 of this line has type 107, so 118 begins at index 1.
    if (type >= 118 && type <= 120) return MachineTask{G::Gain3, type - 117, MachineTask::Speed};
    if (type >= 122 && type <= 125) return MachineTask{G::Gain4, type - 122, MachineTask::Speed};
    if (type >= 126 && type <= 129) return MachineTask{G::Gain5, type - 126, MachineTask::Speed};
    const std::array<std::pair<int, G>, 3> groups{{{54, G::Gain3}, {62, G::Gain4}, {70, G::Gain5}}};
    for (const auto& [first, gains] : groups) {
        if (type >= first && type < first + 4) return MachineTask{gains, type - first, MachineTask::Buy};
        if (type >= first + 4 && type < first + 8) return MachineTask{gains, type - first - 4, MachineTask::Upgrade};
    }
    return std::nullopt;
}

RefineMachine* Machine(GainsType gains, int index) {
    BuildManager* build = BuildManager::Instance();
    return build ? build->GetRefineMachine(gains, index) : nullptr;
}

Worker* Robot(int type) {
    BuildManager* build = BuildManager::Instance();
    return build ? build->GetWorker(static_cast<WorkerType>(type)) : nullptr;
}

// A robot that is missing, or is not a RobotController, counts as level 0.
BigDecimal RobotLevel(WorkerType type) {
    const auto* robot = dynamic_cast<RobotController*>(Robot(static_cast<int>(type)));
    return robot ? BigDecimal(robot->level) : BigDecimal();
}

// The site of a station that a new task asks for, opened with its camera scene.
void OpenSite(engine::Component* station) {
    if (!station) return;
    if (Builder* site = station->GetComponent<Builder>()) site->OpenBuild(true, false);
}

engine::Component* SiteOf(int type) {
    BuildManager* build = BuildManager::Instance();
    // Type 137 asks for robot 3. The base 134 is kept out of the range because it is the tech
    // task, which FindTarget answers with a screen.
    if (type > kBuyRobotBase && type <= kBuyRobotBase + 4) return Robot(type - kBuyRobotBase);
    if (!build) return nullptr;
    if (type == kBuyAirport) return build->airport.get();
    if (type == kBuySmith) return build->smithHouse.get();
    if (type == kBuyCropOffice) return IslandRoster::Current().cropOffice.get();
    if (type == kBuyWorkerOffice) return engine::FindObjectOfType<WorkerOffice>(true);
    if (type == kBuyPier) return build->pier.get();
    return nullptr;
}

// The first island's upgrade pads wait for the first upgrade task: the camera shows the first
// machine while every built machine shows its pad and widget.
void ShowUpgradeReveal() {
    RefineMachine* first = Machine(GainsType::Gain2, 0);
    // The first machine's widget stands for all of them: once it is active the reveal has been
    // done, and a further request does nothing.
    if (!first || !first->uiSets[2] || first->uiSets[2]->activeSelf()) return;
    // The callback runs after a delay, in which the machine may be destroyed; the Ref then reads
    // as null.
    engine::Ref<RefineMachine> machine(first);
    engine::DOTween::Sequence()
        .AppendInterval(TaskManager::kRevealDelay)
        .AppendCallback([machine] {
            if (!machine) return;
            CameraHomeController* camera = engine::FindObjectOfType<CameraHomeController>();
            if (camera) camera->WatchTarget(*machine->transform(), 1.f);
            for (const auto& entry : IslandRoster::Current().refineMachines) {
                auto* each = dynamic_cast<RefineMachine*>(entry.get());
                if (!each || !Built(each->stage)) continue;
                if (each->triggerUpgrade) each->triggerUpgrade->gameObject()->SetActive(true);
                if (each->uiSets[2]) each->uiSets[2]->SetActive(true);
            }
        })
        .AppendInterval(TaskManager::kRevealHold)
        .AppendCallback([] {
            // Gives the camera back to the player after the hold; without this step it would stay
            // on the machine.
            if (CameraHomeController* camera = engine::FindObjectOfType<CameraHomeController>()) camera->WatchPlayer(1.f);
        })
        .SetTarget(first);
}

// The first stage's gate opens at once; a later stage is uncovered in its camera scene.
void OpenStage(int num) {
    if (num > 1) {
        if (BattleManager* battle = BattleManager::Instance()) battle->OpenStage(num);
        return;
    }
    const BuildManager* build = BuildManager::Instance();
    const BattleField* field = build ? build->battleField.get() : nullptr;
    const BattleStage* first = field ? field->Stage(0) : nullptr;
    if (first && first->gate) first->gate->DoOpen(false);
}

std::string Term(const std::string& term) { return engine::Localization::Instance().Get(term); }

std::string WithArg(const std::string& term, const std::string& arg) {
    std::string text = Term(term);
    // The search goes on behind the inserted text, so an argument that itself contains the
    // placeholder is not replaced again and the loop comes to an end.
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + arg.size())) {
        text.replace(at, 3, arg);
    }
    return text;
}

// The number is the one shown to the player and counts from 1, so GetDesc passes the machine's
// index plus one.
std::string MachineName(GainsType gains, int number) {
    return Term("Machine" + std::to_string(static_cast<int>(gains))) + std::to_string(number);
}

// Of the built machines, the one with the lowest pending cost above 0 (entry 0 level, 1 speed);
// a tie keeps the earlier one.
RefineMachine* Cheapest(const std::vector<RefineMachine*>& machines, int entry) {
    RefineMachine* best = nullptr;
    for (RefineMachine* machine : machines) {
        if (!machine || !Built(machine->stage)) continue;
        const BigDecimal& cost = machine->nextCosts[static_cast<std::size_t>(entry)];
        // A cost of 0 would otherwise beat every real price. With pending costs of 0, 500 and 300
        // the machine at 300 is chosen.
        if (cost.sign() <= 0) continue;
        if (!best || cost < best->nextCosts[static_cast<std::size_t>(entry)]) best = machine;
    }
    return best;
}

// The list may hold nulls for machines the island lacks; Cheapest skips them.
std::vector<RefineMachine*> Group(GainsType gains, int from) {
    std::vector<RefineMachine*> machines;
    for (int i = from; i < 4; ++i) machines.push_back(Machine(gains, i));
    return machines;
}

std::vector<RefineMachine*> AllMachines() {
    std::vector<RefineMachine*> machines;
    // An entry of another class turns into null and stays in the list, so users of the list must
    // test each pointer.
    for (const auto& entry : IslandRoster::Current().refineMachines) machines.push_back(dynamic_cast<RefineMachine*>(entry.get()));
    return machines;
}

engine::Transform* Widget(RefineMachine* machine) {
    if (!machine) return nullptr;
    // The widget is preferred as the place to walk to; a machine that has none is approached
    // itself.
    return machine->uiSets[2] ? machine->uiSets[2]->transform() : machine->transform();
}

// An office's widget: its pad and sign.
engine::Transform* OfficeWidget(OfficeBuilding* office) {
    if (!office) return nullptr;
    return office->uiSet ? office->uiSet->transform() : office->transform();
}

// Takes the button as a member pointer, so the HUD is looked up and tested in one place. Without a
// HUD the button counts as unavailable.
bool Available(const UIHomeManager::ObjectRef UIHomeManager::*button) {
    UIHomeManager* hud = UIHomeManager::Instance();
    return hud && UIHomeManager::GetBtnAvailable((hud->*button).get());
}

}  // namespace

// A missing row gives 0, for which GetDesc returns an empty text.
int TaskManager::TypeOf(int taskId) {
    const TaskData* row = CfgTask::Instance().GetData(taskId);
    return row ? row->type : 0;
}

// Unreadable text on either side means not done. Going through Parse would turn two unreadable
// numbers into 0 and 0, and the task would pass as complete.
bool TaskManager::IsDone(const TaskMeta& task) {
    const auto max = BigDecimal::TryParse(task.max);
    const auto current = BigDecimal::TryParse(task.current);
    return max && current && *current >= *max;
}

void TaskManager::Start() {
    // A list that is already filled is shown as it stands. Only an empty one begins at task 1, and
    // not while the tutorial runs.
    if (!tasks.empty()) {
        if (TaskPanel* panel = Panel()) panel->Init();
        const int type = TypeOf(tasks.front().taskId);
        // With isGo false this points the arrow without moving the avatar. The first leave task is
        // kept out because FindTarget may open the chapter screen for it even when isGo is false.
        if (Circulate() == 0 && type != kLeaveTaskBase) DoNavigate(type, false);
    } else if (!SaveManager::IsGuideRunning()) {
        InitTask(1);
    }
    CheckTaskRedMark();
    CheckChapterRedMark();
}

void TaskManager::OnDestroy() {
    tasks.clear();
    rewardList.clear();
    Singleton<TaskManager>::OnDestroy();
}

// Prints each number once, however often it is asked for. Callers that look for a leave task pass
// its type instead of an id.
void TaskManager::ReportMissingRow(int taskId) {
    if (std::find(missingRows_.begin(), missingRows_.end(), taskId) != missingRows_.end()) return;
    missingRows_.push_back(taskId);
    std::fprintf(stderr, "task table: no row %d\n", taskId);
}

// Works out what a new task has already achieved, so that levels, buildings and stages reached
// earlier count and a task may be complete from the start. It also has side effects: it opens
// sites, stages, feature screens or a guide step, so it must run once per new task and not as a
// mere query. The raw num is passed beside the target because a stage task reads it as a stage
// number.
BigDecimal TaskManager::StartProgress(int type, const BigDecimal& target, const std::string& num) {
    HomeManager* home = Home();
    IslandRoster& roster = IslandRoster::Current();
    const auto queue = [home](std::function<void()> step) {
        // Without a HomeManager the step is dropped.
        if (home) home->AddCallBack(std::move(step));
    };
    if (type == 1 || type == 2) return BigDecimal(1);
    if (type == kUpgradeMiner) return RobotLevel(WorkerType::Miner);
    if (type == kUpgradeRefiner) return RobotLevel(WorkerType::Refiner);
    if (type == 5) return roster.cropOffice ? BigDecimal(roster.cropOffice->speedLv) : BigDecimal();
    if (type >= kRecruitBuddy && type <= kLastBuddyLevel) {
        PartnerManager* partners = PartnerManager::Instance();
        // Type 23 counts the unlocked partners of level 3.
        return BigDecimal(partners ? partners->GetUnlockedCount(type - 20) : 0);
    }
    if (type == kEquipGear) {
        ClothManager* cloths = ClothManager::Instance();
        return BigDecimal(cloths ? cloths->GetEquipedCount() : 0);
    }
    // Starting at its own target makes this task claimable at once.
    if (type == kComplete) return target;
    if (type == kOpenFreeChest) {
        if (!Available(&UIHomeManager::btnShop)) queue([] {
            if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenNewFeatureLayer(FeatureIds::Shop);
        });
        return BigDecimal();
    }
    if (type == kBuyCropOffice || type == kBuyWorkerOffice || type == kBuyAirport || type == kBuyPier ||
        type == kBuySmith || (type > kBuyRobotBase && type <= kBuyRobotBase + 4)) {
        // Robots share this branch but need not be buildings, hence the cast, which gives null for
        // them.
        const auto* building = dynamic_cast<Building*>(SiteOf(type));
        // Only the two offices start at 1 when they are already built; the other stations start at
        // 0 and go on to OpenSite.
        if (building && Built(building->stage) && (type == kBuyCropOffice || type == kBuyWorkerOffice)) return BigDecimal(1);
        // The queued step may run after the station is gone, so it holds a Ref and tests it again
        // in OpenSite.
        engine::Ref<engine::Component> site(SiteOf(type));
        if (site) queue([site] { OpenSite(site.get()); });
        return BigDecimal();
    }
    if (type == kMapTaskType) {
        const int stage = std::atoi(num.c_str());
        // A stage counts as cleared when the map has moved past it: stage 2 needs map 3 or higher.
        if (Map() > stage) return BigDecimal(1);
        if (stage > 1) {
            queue([stage] {
                OpenStage(stage);
                // An open task layer would lie over the stage's camera scene.
                if (TaskLayer* layer = OpenTaskLayer()) layer->Close();
            });
        } else {
            OpenStage(stage);
        }
        return BigDecimal();
    }
    // Type 87 starts complete once circulate has reached 87 - 77 = 10.
    if (type >= kLeaveTaskBase && type <= kLastLeaveType) return BigDecimal(Circulate() >= type - 77 ? 1 : 0);
    if (type == kRaiseStar) return BigDecimal(home ? home->level : 1);
    if (const std::optional<MachineTask> task = MachineTaskOf(type)) {
        RefineMachine* machine = Machine(task->gains, task->index);
        const bool built = machine && Built(machine->stage);
        if (task->kind == MachineTask::Speed) {
            // The first speed task needs the 2x button, so the feature is introduced if the button
            // is not available yet.
            if (type == kFirstSpeedUp && !Available(&UIHomeManager::btn2x)) queue([] {
                if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenNewFeatureLayer(FeatureIds::DoubleProfit);
            });
            if (built) return BigDecimal(machine->speedLv);
            // A machine that is not built yet counts as speed level 1, except in the first speed
            // task, which starts at 0.
            return BigDecimal(type == kFirstSpeedUp ? 0 : 1);
        }
        // Both types ask for the reveal, since either may come first; ShowUpgradeReveal ignores
        // the request when the pads are already visible.
        if ((type == kFirstBuy || type == kFirstUpgrade) && Circulate() == 0) queue(ShowUpgradeReveal);
        return built ? BigDecimal(machine->level) : BigDecimal();
    }
    if (type == kCompleteGuide) {
        GuideManager::SetStep(GuideStep::CompleteGuide);
        if (GuideManager* guide = GuideManager::Instance()) guide->DoGuide();
    }
    return BigDecimal();
}

// Adds the task at the end of the list. The id must not be in the list yet, as nothing here looks
// for a duplicate. An id without a row is reported and leaves the list unchanged, which lets
// UpCirculate try rows that may not exist.
void TaskManager::InitTask(int taskId) {
    const TaskData* row = CfgTask::Instance().GetData(taskId);
    if (!row) {
        ReportMissingRow(taskId);
        return;
    }
    const BigDecimal target = Parse(row->num);
    const BigDecimal progress = StartProgress(row->type, target, row->num);
    // The num of a stage task names the stage, so it cannot serve as the amount to reach: for num
    // 3 the target is 1, one stage cleared.
    const TaskMeta meta{taskId, row->type == kMapTaskType ? "1" : target.ToString(), progress.ToString()};
    // The list has to hold the task before the red marks are checked below, because they are
    // worked out from the list.
    tasks.push_back(meta);
    if (TaskPanel* panel = Panel()) panel->Init();
    if (Circulate() == 0 && row->type != kLeaveTaskBase) DoNavigate(row->type, false);
    if (TaskLayer* layer = OpenTaskLayer()) layer->AddTask(meta);
    CheckTaskRedMark();
    CheckChapterRedMark();
}

// Adds delta to every unfinished task of this type and tells whether at least one was finished by
// it. With 3 of 5 done, a delta of 2 gives 5 and returns true; a further call skips the task and
// returns false for it.
bool TaskManager::CheckTask(int type, const BigDecimal& delta) {
    bool completed = false;
    for (TaskMeta& task : tasks) {
        const TaskData* row = CfgTask::Instance().GetData(task.taskId);
        if (!row || row->type != type || IsDone(task)) continue;
        // The map must be raised before this is called: the task for stage 2 gains nothing until
        // the map is 3.
        if (type == kMapTaskType && std::atoi(row->num.c_str()) >= Map()) continue;
        const BigDecimal current = Parse(task.current) + delta;
        const BigDecimal max = Parse(task.max);
        task.current = current.ToString();
        if (TaskPanel* panel = Panel()) panel->UpdateProgress(task.taskId, current, max);
        if (TaskLayer* layer = OpenTaskLayer()) layer->UpdateProgress(task.taskId, current, max);
        if (current >= max) {
            completed = true;
            if (TaskPanel* panel = Panel()) panel->Init();
        }
    }
    CheckTaskRedMark();
    CheckChapterRedMark();
    return completed;
}

namespace {

// The item a claim pays, or none for the boxes and bags, which the shop opens.
std::optional<PropMeta> RewardItem(const TaskData& row) {
    const BigDecimal reward = Parse(row.reward);
    switch (row.rewardType) {
        case 1: return PropMeta::Of(PropType::Pence, reward);
        case 2: return PropMeta::Of(PropType::Diamond, reward);
        case 3: return PropMeta::Of(PropType::Honor, reward);
        case 5: return PropMeta::Of(PropType::Copper, reward);
        case 6: return PropMeta::Of(PropType::SmithCard, reward);
        case 7: {
            // Here the reward text is a partner's id, not an amount, and one card is paid. Reward
            // 20 gives partner 20 with the last value 1, since 20 lies between 16 and 26.
            const int partner = std::atoi(row.reward.c_str());
            return PropMeta::Of(PropType::PartnerCard, BigDecimal(1), partner, partner < 16 ? 0 : partner <= 26 ? 1 : 2);
        }
        case 8: return PropMeta::Of(PropType::AdCard, reward);
        case 12: return PropMeta::Of(PropType::Leaf, reward);
        // Partner boxes and gear bags: the shop opens them.
        case 4: case 9: case 10: case 11: return std::nullopt;
        // An unlisted reward type still pays its amount, as Copper.
        default: return PropMeta::Of(PropType::Copper, reward);
    }
}

// The boxes and bags a claim pays open at once, on the box screen.
void OpenRewardBoxes(const TaskData& row) {
    const LayerHomeManager* router = LayerHomeManager::Instance();
    ShopLayer* shop = router ? router->shopLayer.get() : nullptr;
    if (!shop) return;
    const int count = std::atoi(row.reward.c_str());
    // These four types are the ones for which RewardItem gives none. The two switches must stay in
    // step, or a reward would be both listed and opened, or be lost.
    switch (row.rewardType) {
        case 4: shop->OpenPartnerBox(0, count, false, false); break;
        case 9: shop->OpenPartnerBox(1, count, false, false); break;
        case 10: shop->OpenClothBag(0, count, false, false); break;
        case 11: shop->OpenEngineBag(0, count, false, false); break;
        default: break;
    }
}

}  // namespace

// Pays out a task, takes it off the list, brings in its successor and saves. Call it only for a
// finished task, because IsDone is not tested here.
void TaskManager::TaskComplete(int taskId) {
    const TaskData* row = CfgTask::Instance().GetData(taskId);
    if (!row) {
        ReportMissingRow(taskId);
        return;
    }
    rewardList.clear();
    if (std::optional<PropMeta> item = RewardItem(*row)) rewardList.push_back(*item);
    // Must come before the box layer is tested below, so that a layer opened by this reward is
    // seen.
    OpenRewardBoxes(*row);
    rewardList.push_back(PropMeta::Of(PropType::Star, BigDecimal(kStarExp)));
    // The lambda may run later, and the next claim clears rewardList, so it carries its own copy.
    const std::vector<PropMeta> rewards = rewardList;
    const bool finger = row->type == kClaimAdvancement && Circulate() == 1;
    const auto present = [rewards, finger] {
        if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenRewardLayer(rewards);
        UIHomeManager* hud = UIHomeManager::Instance();
        if (finger && hud && hud->finger) hud->finger->SetActive(true);
    };
    LayerHomeManager* router = LayerHomeManager::Instance();
    BoxLayer* box = router ? router->boxLayer.get() : nullptr;
    // While boxes are on screen the reward screen is queued behind them. Without a HomeManager
    // there is no queue and it opens at once.
    if (box && box->gameObject()->activeInHierarchy() && Home()) {
        Home()->AddCallBack(present);
    } else {
        present();
    }

    maxId = std::max(maxId, taskId);
    int id = maxId;
    // The successor follows the highest id claimed or still listed, so claiming out of order gives
    // no task twice. With 12 as the highest claimed, 13 and 14 listed and 13 claimed now, id
    // becomes 14 and the candidate is 15. This has to be computed before the claimed task is
    // erased.
    for (const TaskMeta& task : tasks) id = std::max(id, task.taskId);
    for (auto it = tasks.rbegin(); it != tasks.rend(); ++it) {
        if (it->taskId == taskId) {
            // The base of a reverse iterator points one element further on; advancing first gives
            // the forward iterator of the task just found.
            tasks.erase(std::next(it).base());
            break;
        }
    }
    if (TaskLayer* layer = OpenTaskLayer()) layer->RemoveTask(taskId);

    const TaskData* current = CfgTask::Instance().GetData(id);
    const TaskData* next = CfgTask::Instance().GetData(id + 1);
    TaskPanel* panel = Panel();
    // New tasks keep coming only within one map.
    if (next && current && next->map == current->map) {
        InitTask(id + 1);
    } else if (next) {
        // The next row belongs to another map. Nothing is added while tasks remain; after the last
        // one the leave task of the current island comes in.
        if (tasks.empty()) {
            const int leaveId = CfgTask::Instance().GetIdByType(Circulate() + kLeaveTaskBase);
            if (leaveId) {
                InitTask(leaveId);
            } else {
                ReportMissingRow(Circulate() + kLeaveTaskBase);
            }
        } else if (panel) {
            panel->Init();
        }
    } else if (!tasks.empty()) {
        if (panel) panel->Init();
    } else if (panel) {
        // The table has no further row and the list is empty, so there is nothing left to show.
        panel->Hide();
    }
    if (TaskLayer* layer = OpenTaskLayer()) layer->RefreshItems();
    CheckTaskRedMark();
    CheckChapterRedMark();
    // Saved last, so that the save holds the list without the claimed task and with its successor.
    if (SaveManager* save = SaveManager::Instance()) save->SaveData();
}

// Judged from the newest task alone, as the furthest point reached in the table; an empty list
// gives false.
bool TaskManager::IsTasked(int type) const {
    if (tasks.empty()) return false;
    return CfgTask::Instance().CheckTaskOver(tasks.back().taskId, type);
}

bool TaskManager::IsTasking(int type) const {
    return std::any_of(tasks.begin(), tasks.end(), [type](const TaskMeta& task) { return TypeOf(task.taskId) == type; });
}

// Replaces the whole list for the change of island: the leave task with its step credited, then
// the two rows after it. This relies on the next island's rows following the leave row in the
// table.
void TaskManager::UpCirculate() {
    tasks.clear();
    const int leaveType = Circulate() + kLeaveTaskBase;
    const int leaveId = CfgTask::Instance().GetIdByType(leaveType);
    if (leaveId == 0) {
        ReportMissingRow(leaveType);
        return;
    }
    InitTask(leaveId);
    // The journey itself is what this task asks for, so its step is added here. The task stays in
    // the list to be claimed.
    CheckTask(leaveType, 1);
    // InitTask skips (and reports) a row the table lacks.
    InitTask(leaveId + 1);
    // Later claims continue from the highest id in the list, so the rows added here are not handed
    // out again.
    InitTask(leaveId + 2);
}

void TaskManager::CheckTaskRedMark() const {
    UIHomeManager* hud = UIHomeManager::Instance();
    if (!hud || !hud->markRedTask) return;
    hud->markRedTask->SetActive(std::any_of(tasks.begin(), tasks.end(), IsDone));
}

void TaskManager::CheckChapterRedMark() {
    UIHomeManager* hud = UIHomeManager::Instance();
    BuildManager* build = BuildManager::Instance();
    HomeManager* home = Home();
    if (!hud || !hud->markRedChapter) return;
    // The leave task must be running and the pence must cover the cost of leaving; having the
    // money alone does not light the mark.
    const bool ready = home && build && IsTasking(home->circulate + kLeaveTaskBase) && build->GetLeaveRequire() <= home->pence;
    hud->markRedChapter->SetActive(ready);
    // The mark follows every check, but the finger is brought out only the first time, which
    // isShowChapter remembers.
    if (ready && !isShowChapter) {
        isShowChapter = true;
        if (hud->finger && hud->btnChapter) {
            hud->finger->SetActive(true);
            hud->finger->transform()->set_position(hud->btnChapter->transform()->position());
        }
    }
}

// Looks through the plain terms first, then the stations, then the ranges that take an argument.
// The order matters where ranges meet single codes: 21 has a term of its own, while 22 to 24 share
// one text with the level filled in.
std::string TaskManager::GetDesc(int id) {
    const int type = TypeOf(id);
    const TaskData* row = CfgTask::Instance().GetData(id);
    static const std::array<std::pair<int, const char*>, 27> plain{{
        {3, "GatherSlimes"}, {4, "UpgradeGatherer"}, {5, "UpgradeGatherSpd"}, {6, "OpenFreeChest"},
        {7, "ProduceJuice"}, {8, "ProduceJuice2"}, {9, "ProduceJuice3"}, {10, "EarnCash"},
        {18, "CompleteTravelerOrder"}, {19, "CompleteTradeOrder"}, {21, "RecruitBuddy"},
        {104, "CollectIdleRewards"}, {106, "UpgradePulper"}, {109, "ForgeWeapon"}, {110, "RaiseStar"},
        {113, "DefeatBandits"}, {114, "EnhanceWeapon"}, {115, "EarnCoins"}, {116, "EarnTechCredits"},
        {117, "EquipGear"}, {130, "SellJuiceAmount"}, {131, "ClaimAdvancementReward"},
        {132, "CompleteAllBounties"}, {134, "CompleteTechResearch"}, {139, "EnhanceGear"},
        {140, "AnyMachineTierUp"}, {135, "BuyGatherer"},
    }};
    for (const auto& [code, term] : plain) {
        if (code == type) return Term(term);
    }
    static const std::array<std::pair<int, const char*>, 8> stations{{
        {11, "GatherHut"}, {12, "WorkerHut"}, {13, "TradingHut"}, {14, "TradingPost"},
        {111, "IslandShip"}, {112, "Blacksmith"}, {133, "TechTree"}, {0, nullptr},
    }};
    for (const auto& [code, term] : stations) {
        // The filler entry at the end of the table has no term, so it is passed over before Term
        // could receive a null.
        if (term && code == type) return WithArg("BuyStn", Term(term));
    }
    if (type == 136) return Term("BuyPulper");
    if (type == 137) return Term("BuyProcessor");
    if (type == 138) return Term("BuyCashier");
    // Type 23 is filled in with 3.
    if (type >= 22 && type <= 24) return WithArg("OwnBuddy", std::to_string(type - 20));
    if (type == kMapTaskType) return WithArg("ClearStage", row ? row->num : "");
    // Type 87 uses the term IslandName11, from 87 - 76.
    if (type >= kLeaveTaskBase && type <= 87) return WithArg("Travel2Island", Term("IslandName" + std::to_string(type - 76)));
    if (const std::optional<MachineTask> task = MachineTaskOf(type)) {
        // Indexed by MachineTask::Kind, so the texts must keep the order Buy, Upgrade, Speed.
        static const char* kTerms[] = {"BuyStn", "UpgradeStn", "SpeedUpStn"};
        return WithArg(kTerms[task->kind], MachineName(task->gains, task->index + 1));
    }
    return {};
}

// Gives the place where a task is done, or an empty target when it is done on a screen or its
// place is missing; DoNavigate then stops. When isGo is set, a task that belongs to a screen opens
// it here if its button or state allows. The tests run from top to bottom and the first match
// wins, so a new type must not fall into an earlier range.
TaskManager::Target TaskManager::FindTarget(int type, bool isGo) {
    BuildManager* build = BuildManager::Instance();
    IslandRoster& roster = IslandRoster::Current();
    LayerHomeManager* router = LayerHomeManager::Instance();
    HomeManager* home = Home();
    OrderManager* orders = OrderManager::Instance();
    // A missing player or target counts as not near.
    const auto near = [home](const engine::Transform* target) {
        return home && home->player && target &&
               (home->player->transform()->position() - target->position()).magnitude() < kNearTarget;
    };
    const auto airport = [build]() -> engine::Transform* {
        return build && build->airport ? build->airport->transform() : nullptr;
    };
    if (type < 4) return {roster.slimeField ? roster.slimeField->transform() : nullptr};
    if (type == kUpgradeMiner || type == 5 || type == kBuyCropOffice) return {OfficeWidget(roster.cropOffice.get())};
    if (type == kBuyWorkerOffice || type == kUpgradeRefiner) return {OfficeWidget(engine::FindObjectOfType<WorkerOffice>(true))};
    if (type == kOpenFreeChest) {
        if (isGo && router && Available(&UIHomeManager::btnShop)) router->OpenShopLayer();
        return {};
    }
    // Entry 1 compares speed costs, so this leads to the cheapest pending speed upgrade among all
    // four machines of the line.
    if (type == 7) return {Widget(Cheapest(Group(GainsType::Gain3, 0), 1))};
    // Gain4 and Gain5 leave machine #0 out of the search.
    if (type == 8) return {Widget(Cheapest(Group(GainsType::Gain4, 1), 1))};
    if (type == 9) return {Widget(Cheapest(Group(GainsType::Gain5, 1), 1))};
    if (type == 10) {
        if (isGo && router) router->OpenProfitLayer();
        return {};
    }
    if (type == kBuyAirport || type == 16 || type == 17) return {airport()};
    if (type == 18 || type == 115) {
        engine::Transform* point = build ? build->customPoint.get() : nullptr;
        // The order screen opens only for a player who already stands at the point. Otherwise the
        // returned point makes the avatar walk there first. Without an OrderManager the state
        // counts as 0.
        if (isGo && router && (!orders || orders->customState == 0) && near(point)) router->OpenCustomerLayer();
        return {point};
    }
    if (type == 19 || type == 116) {
        engine::Transform* target = airport();
        if (isGo && router && (!orders || orders->tradeState == 0) && near(target)) router->OpenTradeLayer();
        return {target};
    }
    if ((type >= 21 && type <= 28) || type == 108) {
        if (isGo && router && Available(&UIHomeManager::btnPartner)) router->OpenPartnerLayer();
        return {};
    }
    if (type == kMapTaskType) {
        BattleField* field = build ? build->battleField.get() : nullptr;
        if (!field) return {};
        for (int i = 0; i < BattleField::kStages; ++i) {
            // The first stage in order with a status below 2 is the target; if there is none, the
            // target is empty.
            if (field->status[static_cast<std::size_t>(i)] < 2) return {field->stages[static_cast<std::size_t>(i)].get()};
        }
        return {};
    }
    if (const std::optional<MachineTask> task = MachineTaskOf(type)) return {Widget(Machine(task->gains, task->index))};
    if (type >= kLeaveTaskBase && type <= kLastLeaveType) {
        // While the pence do not cover the cost of leaving, the chapter screen takes the place of
        // the walk to the pier.
        if (build && home && build->GetLeaveRequire() > home->pence) {
            if (router) router->OpenChapter();
            return {};
        }
        return {build && build->pier && build->pier->uiSet ? build->pier->uiSet->transform() : nullptr};
    }
    if (type == kBuyPier) return {build && build->pier ? build->pier->payPoint.get() : nullptr};
    if (type == 104) {
        UIHomeManager* hud = UIHomeManager::Instance();
        if (isGo && router && hud && hud->btnAdvance && hud->btnAdvance->activeInHierarchy()) router->OpenIdleLayer();
        return {};
    }
    if (type == kBuySmith) return {build && build->smithHouse ? build->smithHouse->transform() : nullptr};
    // The forge's pad stands before the house: walking to the house itself ends behind it.
    if (type == 109) return {build && build->smithHouse && build->smithHouse->forgeSet ? build->smithHouse->forgeSet->transform() : nullptr};
    if (type == kRaiseStar) {
        const std::vector<RefineMachine*> machines = AllMachines();
        RefineMachine* machine = Cheapest(machines, 0);
        // Level upgrades come first; speed upgrades are tried only when no built machine has a
        // level cost pending.
        return {Widget(machine ? machine : Cheapest(machines, 1))};
    }
    if (type == 114 || type == 117 || type == 139) {
        if (isGo && router && Available(&UIHomeManager::btnEquip)) router->OpenEquipLayer();
        return {};
    }
    if (type == 134) {
        if (router && Available(&UIHomeManager::btnTech)) router->OpenTechLayer();
        return {};
    }
    if (type > kBuyRobotBase && type <= kBuyRobotBase + 4) {
        Worker* robot = Robot(type - kBuyRobotBase);
        // Robots bring their own stopping distance, which DoNavigate sets on the avatar's agent.
        return {robot ? robot->transform() : nullptr, kRobotStopDistance};
    }
    if (type == 140) {
        // The last speed cap of each line: Gain2, Gain3, Gain4, Gain5 machines.
        static constexpr std::array<int, 4> kLastCaps{76, 73, 75, 75};
        std::vector<RefineMachine*> capped;
        for (RefineMachine* machine : AllMachines()) {
            if (!machine) continue;
            const int line = static_cast<int>(machine->rawType()) - static_cast<int>(GainsType::Gain1);
            // The distance from Gain1 picks the cap. At distance 0 a machine with speed level 75
            // is still a candidate, and one at 76 is not. Types outside the four lines are left
            // out before the table is read.
            if (line >= 0 && line < 4 && machine->speedLv < kLastCaps[static_cast<std::size_t>(line)]) capped.push_back(machine);
        }
        return {Widget(Cheapest(capped, 1))};
    }
    // The guide spirit and the bounty board: not on the island yet.
    return {};
}

// With isGo false only the arrow turns to the target. With isGo true the avatar also walks there,
// and a pad is opened if the player is already close.
void TaskManager::DoNavigate(int taskType, bool isGo) {
    const Target target = FindTarget(taskType, isGo);
    if (!target.transform) return;
    HomeManager* home = Home();
    if (isGo && home && home->player) {
        navigateTaskType = taskType;
        Worker* avatar = home->player.get();
        if ((avatar->transform()->position() - target.transform->position()).magnitude() < kNearTarget) {
            LayerTrigger* pad = target.transform->gameObject()->GetComponentInChildren<LayerTrigger>();
            // An inactive pad is left alone, so navigation cannot open a screen whose pad is
            // switched off.
            if (pad && pad->gameObject()->activeInHierarchy()) pad->OpenLayer(true);
        }
        if (avatar->agent) {
            avatar->agent->set_enabled(true);
            // Set on every trip, so the distance used for a robot does not carry over to the next
            // target. The agent is enabled before the destination is given.
            avatar->agent->stoppingDistance = target.stoppingDistance;
        }
        avatar->GoDestination(target.transform->position(), 0);
    }
    UIHomeManager* hud = UIHomeManager::Instance();
    // Reached for both values of isGo, so the arrow keeps pointing at the target during the walk.
    if (hud && hud->guideArrow) hud->guideArrow->DoLookAt(target.transform);
}
