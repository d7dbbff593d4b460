/*
 * Sets up the island when the scene is created, then answers questions about its machines, profit
 * and positions. Awake fixes the season and finds the stations, and Start relies on both for the
 * music and the gem merchant. The machine queries scan IslandRoster's list afresh on each call, so
 * they follow building and upgrades without a cache. Machines ask for the idle warning during the
 * frame, and LateUpdate works it out once.
 */
#include "Managers/BuildManager.h"

#include <cmath>

#include "Data/CfgChapter.h"
#include "Home/Airport.h"
#include "Home/BattleField.h"
#include "Home/CropOffice.h"
#include "Home/DollPlayerController.h"
#include "Home/GainsHolders.h"
#include "Home/GemMerchant.h"
#include "Home/IslandRoster.h"
#include "Home/OrderOffice.h"
#include "Home/Pier.h"
#include "Home/RefineMachine.h"
#include "Home/SeasonLook.h"
#include "Home/SmithHouse.h"
#include "Home/Submarine.h"
#include "Home/Terrain.h"
#include "Managers/AudioManager.h"
#include "Managers/HomeManager.h"
#include "Managers/ObjectPoolManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/SaveManager.h"
#include "Managers/Storage.h"
#include "Managers/TechManager.h"
#include "Tools/Number.h"
#include "UI/TxtPence.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObjects.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Canvas.h"

namespace {

constexpr int kMerchantStarLevel = 2;
constexpr int kLastMachine = 13;      // the fourteenth machine, when the chapter adds none
constexpr int kLeaveLevel = 230;      // later islands ask for one level step of the last machine
constexpr float kAroundDistance = 4;  // GetPlayerAroundPos
constexpr float kAroundReach = 0.1f;
constexpr int kAroundDraws = 100;
constexpr int kIdleTexts = 10;
constexpr int kGapStack = 12;         // GetAllMachineGaps counts against this stack
const engine::Vector3 kBelowIsland(0, -100, 0);

template <class T>
T* Below(engine::GameObject* root) {
    return root->GetComponentInChildren<T>(true);
}

// The island's built machines making `type`, in registry order.
std::vector<RefineMachine*> BuiltMachines(GainsType type) {
    std::vector<RefineMachine*> built;
    for (const auto& ref : IslandRoster::Current().refineMachines) {
        auto* machine = dynamic_cast<RefineMachine*>(ref.get());
        // Stage 0 means not yet built; such a machine is in the list but takes no part in counts
        // or rankings.
        if (machine && machine->stage > 0 && machine->produceType() == type) built.push_back(machine);
    }
    return built;
}

}  // namespace

void BuildManager::Awake() {
    Singleton::Awake();
    // The world canvas is looked for first because PrepareTexts shows a text, and ShowTxt puts it
    // under this canvas, or under this object if there is none.
    for (engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>(true)) {
        if (canvas->renderMode() == engine::RenderMode::WorldSpace) {
            worldCanvas = canvas;
            break;
        }
    }
    PrepareTexts();
    InitBuild();
    FindStations();
}

void BuildManager::PrepareTexts() {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    if (!pool || !txtPence) return;
    std::vector<engine::GameObject*> copies;
    // All ten are taken before any goes back. Recycling inside this loop could hand out the same
    // copy again and leave the pool with fewer than ten.
    for (int i = 0; i < kIdleTexts; ++i) copies.push_back(pool->GetObj(*txtPence, transform()));
    for (engine::GameObject* copy : copies) pool->RecycleObj(copy);
    ShowTxt(100, kBelowIsland);
}

void BuildManager::ShowTxt(const engine::BigDecimal& earn, engine::Vector3 pos) {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    if (!pool || !txtPence) return;
    engine::Transform* parent = worldCanvas ? worldCanvas->transform() : transform();
    engine::GameObject* text = pool->GetObj(*txtPence, parent);
    if (auto* income = text ? text->GetComponent<TxtPence>() : nullptr) income->Init(Number::Numdispose(earn), pos);
}

// However many requests came in this frame, the flag allows one scan, and clearing it lets the
// next request count again.
void BuildManager::LateUpdate() {
    if (!machineCheckDue_) return;
    machineCheckDue_ = false;
    CheckMachineEmpty();
}

void BuildManager::CheckMachineEmpty() {
    // While the guide runs, the warning keeps its last value; it is neither raised nor cleared.
    if (SaveManager::IsGuideRunning()) return;
    isMachineEmpty = false;
    for (const engine::Ref<GainsRefiner>& machine : IslandRoster::Current().refineMachines) {
        // A machine with another before it in line doesn't count, so the warning concerns just the
        // head of a line that is built, idle and without raw goods.
        if (machine && machine->stage > 0 && !machine->IsWorking() && machine->RawCount() == 0 &&
            !machine->GetPrevRefiner()) {
            isMachineEmpty = true;
            return;
        }
    }
}

// Must run once per scene object, since season is both input and result. A preset 3 forces season
// 2; with 0, island counter 6 gives 6 % 4 = 2. A second run would take that 2 as a preset and turn
// it into 1.
void BuildManager::InitBuild() {
    const int counter = SaveKeys::circulate.Load(store ? *store : GameSaveStore());
    for (Terrain* piece : gameObject()->GetComponentsInChildren<Terrain>(true)) {
        piece->gameObject()->SetActive(piece->ShownOn(counter));
    }
    season = season != 0 ? season - 1 : counter % kSeasons;
    // The other lands are hidden first and the chosen one shown last. The list may be shorter than
    // four or have empty entries; then no land is shown for that season.
    for (int i = 0; i < static_cast<int>(seaonLands.size()); ++i) {
        if (i != season && seaonLands[i]) seaonLands[i]->SetActive(false);
    }
    if (season < static_cast<int>(seaonLands.size()) && seaonLands[season]) seaonLands[season]->SetActive(true);
    for (SeasonLook* look : gameObject()->GetComponentsInChildren<SeasonLook>(true)) look->Show(season);
}

// Searches inactive children too, so a station that is switched off at this point, as the gem
// merchant may be, is still found. A station the island lacks stays null, and users have to test
// for it.
void BuildManager::FindStations() {
    engine::GameObject* root = gameObject();
    customPoint = transform()->Find("CustomPoint");
    enterGate = transform()->Find("EnterGate");
    IslandRoster::Current().monsterBoat = transform()->Find("MonsterBoat");
    smithHouse = Below<SmithHouse>(root);
    airport = Below<Airport>(root);
    orderOffice = Below<OrderOffice>(root);
    submarine = Below<Submarine>(root);
    pier = Below<Pier>(root);
    gemMerchant = Below<GemMerchant>(root);
    battleField = Below<BattleField>(root);
}

// The cast drops list entries that are empty or are another kind of refiner.
RefineMachine* BuildManager::GetRefineMachine(GainsType type, int index) const {
    for (const auto& ref : IslandRoster::Current().refineMachines) {
        auto* machine = dynamic_cast<RefineMachine*>(ref.get());
        if (machine && machine->produceType() == type && machine->index == index) return machine;
    }
    return nullptr;
}

Worker* BuildManager::GetWorker(WorkerType type) const { return IslandRoster::Current().GetWorker(type); }

RefineMachine* BuildManager::GetMostProduceRefineMachine(GainsType type) const {
    RefineMachine* most = nullptr;
    for (RefineMachine* machine : BuiltMachines(type))
        if (!most || machine->ProduceCount() >= most->ProduceCount()) most = machine;
    return most;
}

int BuildManager::GetAllMachineGaps(GainsType type) const {
    int gaps = 0;
    // Raw counts of 5 and 10 give gaps of 7 and 2, so 9 in all.
    for (const RefineMachine* machine : BuiltMachines(type)) gaps += kGapStack - machine->RawCount();
    return gaps;
}

// Chapters are numbered from 1 and the island counter from 0, hence the + 1. The chapter's machine
// slots are tried from the third down, and the first one set wins: newMac3 = 0 and newMac2 = 8
// give machine 8.
RefineMachine* BuildManager::GetLastMechine() const {
    const auto& machines = IslandRoster::Current().refineMachines;
    const HomeManager* home = HomeManager::Instance();
    const ChapterData* chapter = CfgChapter::Instance().GetData((home ? home->circulate : 0) + 1);
    int number = kLastMachine + 1;
    if (chapter) {
        for (int newMachine : {chapter->newMac3, chapter->newMac2, chapter->newMac1}) {
            if (newMachine >= 1) {
                number = newMachine;
                break;
            }
        }
    }
    if (number > static_cast<int>(machines.size())) return nullptr;
    // Machine numbers start at 1, so number 8 is entry 7. The size check above keeps the index in
    // range.
    return dynamic_cast<RefineMachine*>(machines[number - 1].get());
}

// The first two islands have fixed sums; from the third on, the price follows the cost table of
// the island's last machine. The sums are parsed from text, and a missing machine gives zero.
engine::BigDecimal BuildManager::GetLeaveRequire() const {
    const HomeManager* home = HomeManager::Instance();
    const int circulate = home ? home->circulate : 0;
    if (circulate == 0) return engine::BigDecimal::Parse("50000000");
    if (circulate == 1) return engine::BigDecimal::Parse("300000000000");
    const RefineMachine* last = GetLastMechine();
    return last ? last->CalculateCost(0, kLeaveLevel) : engine::BigDecimal();
}

// Each source is turned into pence per minute: an office holding 300 pence with a gatherTime of 20
// adds 300 / 20 * 60 = 900. Sources with a time of 0 or less are skipped, which also prevents a
// division by zero.
engine::BigDecimal BuildManager::GetProgressProfit() const {
    IslandRoster& roster = IslandRoster::Current();
    engine::BigDecimal profit;
    if (const CropOffice* office = roster.cropOffice.get(); office && office->gatherTime > 0)
        profit = office->pence / engine::BigDecimal(static_cast<double>(office->gatherTime)) * 60;
    for (const auto& ref : roster.refineMachines) {
        const auto* machine = dynamic_cast<const RefineMachine*>(ref.get());
        if (!machine || machine->stage <= 0 || machine->workInterval <= 0) continue;
        // A product's pay with every boost, at one product per work interval.
        profit += machine->ProductPay() / engine::BigDecimal(static_cast<double>(machine->workInterval)) * 60;
    }
    const TechManager* tech = TechManager::Instance();
    // The tech bonus applies to the whole sum, office and machines alike: 0.5 turns 900 into 1350.
    return profit * engine::BigDecimal(static_cast<double>(1.f + (tech ? tech->values[0] : 0.f)));
}

// Picks a random point on a circle around the avatar and accepts it if the walkable mesh lies
// within 0.1 of it. The position returned is the one on the mesh, so it can differ slightly from
// the point drawn. Without a player the circle is centred on the origin.
engine::Vector3 BuildManager::GetPlayerAroundPos() const {
    const HomeManager* home = HomeManager::Instance();
    const engine::Vector3 centre = home && home->player ? home->player->transform()->position() : engine::Vector3::zero();
    // Bounded, so a player walled in by water still gets an answer: where the avatar stands.
    for (int draw = 0; draw < kAroundDraws; ++draw) {
        const float angle = engine::Random::Range(0.f, 360.f) * engine::Mathf::Deg2Rad;
        const engine::Vector3 point = centre + engine::Vector3(std::cos(angle), 0, std::sin(angle)) * kAroundDistance;
        engine::NavMeshHit hit;
        if (engine::NavMesh::SamplePosition(point, kAroundReach, hit)) return hit.position;
    }
    return centre;
}

void BuildManager::CloseNav() {
    isNav = false;
    // Agents are switched off, inactive ones included, before the mesh they walk on is removed.
    for (engine::NavMeshAgent* agent : engine::FindObjectsOfType<engine::NavMeshAgent>(true)) agent->set_enabled(false);
    engine::NavMesh::RemoveAllNavMeshData();
}

// Runs after Awake, so season is already 0 to 3 and can index the clips. If there is no clip entry
// for the season, the music is left as it is.
void BuildManager::Start() {
    if (AudioManager* audio = AudioManager::Instance();
        audio && season < static_cast<int>(audio->seasonClips.size()))
        audio->PlayMusic(audio->seasonClips[season]);
    if (!gemMerchant) return;
    const HomeManager* home = HomeManager::Instance();
    // The comparison is strict: the merchant appears from level 3, and Init is called just when it
    // is shown.
    const bool shown = home && home->level > kMerchantStarLevel;
    gemMerchant->gameObject()->SetActive(shown);
    if (shown) gemMerchant->Init();
}
