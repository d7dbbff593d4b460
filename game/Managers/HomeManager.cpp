/*
 * Applies changes to the home scene's wallet and levels and runs its one-second tick. A wallet
 * change takes effect at once, then reaches the HUD through a delayed callback and, for some
 * currencies, the task and empire trackers. The tick looks for a new day, counts down the boosts
 * and the merchant timer and drives the smith house. When a boost runs out, the income rate is
 * rebuilt from the durations that remain. Other managers are looked up at each use and may be
 * absent, in which case their step is skipped.
 */
#include "Managers/HomeManager.h"

#include <cmath>

#include "Controller/CameraHomeController.h"
#include "Data/CfgChapter.h"
#include "Data/CfgHero.h"
#include "Data/CfgStar.h"
#include "Home/DollPlayerController.h"
#include "Home/GemMerchant.h"
#include "Home/IslandRoster.h"
#include "Home/SmithHouse.h"
#include "Home/Submarine.h"
#include "Home/Worker.h"
#include "Managers/BuildManager.h"
#include "Managers/ClothManager.h"
#include "Managers/DropManager.h"
#include "Managers/EmpireManager.h"
#include "Managers/EngineManager.h"
#include "Managers/FabManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/PartnerManager.h"
#include "Managers/SaveManager.h"
#include "Managers/SettleManager.h"
#include "Managers/TaskManager.h"
#include "Managers/TechManager.h"
#include "Managers/WeaponManager.h"
#include "UI/UIHomeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/tween/DOTween.h"

using engine::BigDecimal;

namespace {

constexpr float kLevelUpDelay = 1.f;
constexpr int kVipLevel = 8;     // the star level that shows the VIP button
constexpr int kStarFlyIn = 5;    // the HUD fly-in of a star
// The daily reset is looked at once a minute of ticks.
constexpr float kDailyCheckTicks = 60.f;
// Combat power.
constexpr int kHeroRow = 1;
constexpr int kTechHealth = 2;      // the tech value added to the hero's health
constexpr int kPartnerHealth = 34;  // the partner duty whose rate raises it, in percent
constexpr int kHealthWeight = 5;
constexpr int kWeaponWeight = 2;

void ReportTask(int type, const BigDecimal& delta) {
    if (TaskManager* tasks = TaskManager::Instance()) tasks->CheckTask(type, delta);
}

void ReportEmpire(int taskId, int delta) {
    if (EmpireManager* empire = EmpireManager::Instance()) empire->CheckTask(taskId, delta);
}

// The HUD shows a counter after the change's delay, read from the wallet when it runs, so several
// changes inside one delay show the latest total. A delay of 0 shows it on the next update.
template <typename Show>
void ShowOnHud(HomeManager* home, float delayTime, Show show) {
    // The callback can run after the scene has gone, so it holds a Ref and tests both the manager
    // and the HUD before drawing.
    engine::Ref<HomeManager> owner(home);
    engine::DOTween::DelayedCall(delayTime, [owner, show] {
        UIHomeManager* hud = UIHomeManager::Instance();
        if (owner && hud) show(*hud, *owner);
    }).SetTarget(home);
}

void RefreshTopBar() {
    if (UIHomeManager* hud = UIHomeManager::Instance()) hud->RefreshRes(hud->resIndex);
}

}  // namespace

void HomeManager::Awake() {
    Singleton::Awake();
    player = engine::FindObjectOfType<DollPlayerController>(true);
}

void HomeManager::OnEnable() {
    dailyResetDate = engine::Clock::Current().Today();
    InvokeRepeating("UpdateTime", &HomeManager::UpdateTime, 0.f, 1.f);
}

void HomeManager::OnDisable() { CancelInvoke("UpdateTime"); }

void HomeManager::Start() {
    engine::Time::set_timeScale(timeScale);
    // While the guide runs, the scene starts with an empty purse, whatever pence held before.
    if (SaveManager::IsGuideRunning()) pence = BigDecimal();
    UpdateBonus();
    UpdateTime();
    ArriveOnNewIsland();
}

// Does nothing unless the fab record has isUp set and the island has a submarine. The move lock
// taken here is still held on return.
void HomeManager::ArriveOnNewIsland() {
    const FabManager* fab = FabManager::Instance();
    const BuildManager* build = BuildManager::Instance();
    Submarine* submarine = build ? build->submarine.get() : nullptr;
    if (!fab || !fab->isUp || !submarine) return;
    if (engine::Camera* camera = engine::Camera::main()) {
        if (auto* follow = camera->gameObject()->GetComponent<CameraHomeController>()) {
            follow->isDelay = false;
            follow->isLimit = false;
        }
    }
    moveLock = true;
    submarine->gameObject()->SetActive(true);
    submarine->InitPos();
    submarine->DoComeOut();
    // Everyone rides in but the market robot and the snail.
    for (const auto& ref : IslandRoster::Current().workers) {
        Worker* worker = ref.get();
        if (!worker || !worker->gameObject()->activeInHierarchy() || worker->isSnail ||
            worker->workerType == WorkerType::Market)
            continue;
        // The agent goes off before the worker is moved, since an enabled one would keep steering
        // the transform on the nav mesh. Gravity goes off so the body does not fall while it is
        // carried.
        if (worker->agent) worker->agent->set_enabled(false);
        if (auto* body = worker->GetComponent<engine::Rigidbody>()) body->useGravity = false;
        // Parenting without keeping the world position, then zeroing the local one, puts the
        // worker exactly at the submarine's origin, so it moves with it.
        worker->transform()->SetParent(submarine->transform(), false);
        worker->transform()->set_localPosition(engine::Vector3::zero());
    }
    if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenCloudLayer();
}

void HomeManager::OnDestroy() {
    // Queued steps are dropped unrun, so none can fire against a scene being torn down.
    tweenCallbacks.clear();
    CancelInvoke();
    Singleton::OnDestroy();
}

// Only the HUD waits for delayTime; the balance changes now. A spend larger than the balance ends
// at zero: 30 pence with a delta of -50 leaves 0. Gains alone count for the task.
void HomeManager::UpdatePence(const BigDecimal& delta, float delayTime) {
    pence += delta;
    if (pence.sign() < 0) pence = BigDecimal();
    ShowOnHud(this, delayTime, [](UIHomeManager& hud, const HomeManager& home) { hud.UpdatePence(home.pence); });
    if (delta.sign() > 0) ReportTask(kTaskEarnPence, delta);
}

void HomeManager::UpdateCopper(const BigDecimal& delta, float delayTime) {
    copper += delta;
    if (copper.sign() < 0) copper = BigDecimal();
    ShowOnHud(this, delayTime, [](UIHomeManager& hud, const HomeManager& home) { hud.UpdateCopper(home.copper); });
    RefreshTopBar();
    if (const LayerHomeManager* router = LayerHomeManager::Instance(); router && router->partnerLayer && router->partnerLayer->IsOpen())
        router->partnerLayer->RefreshCosts();
    // Red marks are checked on gains and spends alike, because either can change what the player
    // can afford.
    if (const PartnerManager* partners = PartnerManager::Instance()) partners->CheckPartnerRedMark();
    if (const WeaponManager* weapons = WeaponManager::Instance()) weapons->CheckWeaponRedMark();
    if (delta.sign() > 0) {
        ReportTask(kTaskEarnCopper, delta);
        ReportEmpire(kEmpireCopper, static_cast<int>(delta));
    }
}

void HomeManager::UpdateDiamond(double delta, float delayTime) {
    diamond += delta;
    ShowOnHud(this, delayTime, [](UIHomeManager& hud, const HomeManager& home) { hud.UpdateDiamond(home.diamond); });
    // Spending is reported as a positive whole number, the fraction cut off: a delta of -2.5
    // reports 2.
    if (delta < 0) ReportEmpire(kEmpireDiamondSpent, static_cast<int>(-delta));
}

void HomeManager::UpdateHonor(int delta, float delayTime) {
    honor += delta;
    // The stored honor may hold a fraction; only the number drawn is truncated.
    ShowOnHud(this, delayTime,
              [](UIHomeManager& hud, const HomeManager& home) { hud.UpdateHonor(std::trunc(home.honor)); });
    RefreshTopBar();
}

void HomeManager::UpdateTicket(int delta, float delayTime) {
    weaponTicket += delta;
    ShowOnHud(this, delayTime, [](UIHomeManager& hud, const HomeManager& home) { hud.UpdateSmith(home.weaponTicket); });
    if (delta > 0) ReportTask(kTaskEarnTicket, delta);
    RefreshTopBar();
}

void HomeManager::UpdateLeaf(double delta, float delayTime) {
    leaf += delta;
    if (leaf <= 0) leaf = 0;
    ShowOnHud(this, delayTime, [](UIHomeManager& hud, const HomeManager& home) { hud.UpdateLeaf(home.leaf); });
    RefreshTopBar();
    // The balance keeps fractions, but the report does not: a gain of 2.7 leaves adds 2 to the
    // empire task.
    if (delta > 0) ReportEmpire(kEmpireLeaf, static_cast<int>(delta));
}

void HomeManager::UpdateExp(int count, bool isShow) {
    // The next island's row sets the level cap, so with circulate 0 row 2 is read. Without such a
    // row the cap is 0 and no experience is taken. At the cap, count is discarded.
    const ChapterData* next = CfgChapter::Instance().GetData(circulate + 2);
    const int cap = next ? next->starLv : 0;
    if (level >= cap) return;
    exp += count;
    const StarData* row = CfgStar::Instance().GetData(level);
    if (row && exp >= row->exp) {
        // The surplus carries over: with 90 held, a gain of 30 and a row asking 100, the level
        // rises by one and 20 remain. One call raises the level at most once.
        exp -= row->exp;
        level += 1;
        // The level has already changed here; the screen and the task report follow after the same
        // delay as the HUD bar below.
        Invoke("StarUp", [] {
            if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenLevelStarUpLayer();
            ReportTask(kTaskStarUp, 1);
        }, kLevelUpDelay);
        if (SettleManager* settle = SettleManager::Instance()) settle->CheckFundStarRedMark();
        if (level == kVipLevel) {
            if (UIHomeManager* hud = UIHomeManager::Instance()) {
                if (hud->btnVip) hud->btnVip->SetActive(true);
                if (hud->bgBtns[2]) hud->bgBtns[2]->SetActive(true);
            }
        }
    }
    ShowOnHud(this, kLevelUpDelay, [](UIHomeManager& hud, const HomeManager& home) { hud.UpdateSchedule(home.exp, home.level); });
    if (isShow) {
        if (UIHomeManager* hud = UIHomeManager::Instance()) hud->ShowReward(kStarFlyIn, engine::Vector3::zero());
    }
}

// Health is summed, scaled and rounded before weighting. With hero 100, cloth 50 and tech 10, the
// sum is 160; an hpBonus of 0.1 and a partner rate of 20 give a factor of 1.3, so 208. Times 5 is
// 1040, and a CalculateCP of 30 adds 60, making 1100.
int HomeManager::GetPower() const {
    const ClothManager* cloth = ClothManager::Instance();
    const TechManager* tech = TechManager::Instance();
    PartnerManager* partners = PartnerManager::Instance();
    const HeroData* hero = CfgHero::Instance().GetData(kHeroRow);
    const float health =
        static_cast<float>((hero ? hero->hp : 0) + (cloth ? cloth->hp : 0)) + (tech ? tech->values[kTechHealth] : 0.f);
    const float partnerRate = partners ? static_cast<float>(partners->GetRate(kPartnerHealth)) : 0.f;
    const float factor = 1 + (cloth ? cloth->hpBonus : 0.f) + 0.01f * partnerRate;
    // Single precision, rounded half to even.
    const int boosted = static_cast<int>(std::nearbyint(health * factor));
    return boosted * kHealthWeight + (cloth ? cloth->CalculateCP() : 0) * kWeaponWeight;
}

void HomeManager::UpdateMachinePrint() { machinePrint += 1; }

// Rebuilt from 1 or 2 each time, so repeated calls do not compound. Factors multiply: is2x with
// the ad boost at an adBonus of 0.5 and the x5 boost gives 2 * 2.5 * 5 = 25. Code that changes
// is2x or a duration must call this for the rate to follow.
void HomeManager::UpdateBonus() {
    bonusRate = is2x ? 2.f : 1.f;
    const float adBonus = EngineManager::Instance() ? EngineManager::Instance()->adProfitBonus : 0.f;
    if (bonusDurations[0] > 0) bonusRate *= 2 + adBonus;
    if (bonusDurations[1] > 0) bonusRate *= 2;
    if (bonusDurations[2] > 0) bonusRate *= 5;
    if (UIHomeManager* hud = UIHomeManager::Instance()) hud->UpdateBonus();
}

int HomeManager::ShownBoost() const {
    for (int k = kBoosts - 1; k >= 0; --k) {
        if (bonusDurations[k] > 0) return k;
    }
    return -1;
}

void HomeManager::UpdateTime() {
    CheckDailyReset();
    TickBoosts();
    TickMerchant();
    const BuildManager* build = BuildManager::Instance();
    if (build && build->smithHouse && build->smithHouse->stage > 0) build->smithHouse->UpdateTime();
}

void HomeManager::CheckDailyReset() {
    timeMinite += 1;
    // The counter has to exceed 60, so the date is compared on the 61st tick and the count starts
    // again from 0.
    if (timeMinite <= kDailyCheckTicks) return;
    timeMinite = 0;
    // Against the day of the last reset, not the minute before: a pause across midnight, or a
    // midnight between two checks, still resets.
    const engine::DateTime today = engine::Clock::Current().Today();
    if (today == dailyResetDate) return;
    dailyResetDate = today;
    if (DropManager* drops = DropManager::Instance()) drops->ResetDaily();
}

void HomeManager::TickBoosts() {
    for (float& seconds : bonusDurations) {
        if (seconds <= 0) continue;
        seconds -= 1;
        // Only the tick that ends a boost rebuilds the rate. If two end on one tick, the first
        // rebuild still counts the later boost, and the second rebuild corrects it.
        if (seconds <= 0) UpdateBonus();
    }
}

void HomeManager::TickMerchant() {
    // A negative timer is idle. From 3, two ticks only count down and the third reaches 0 and
    // calls DoReady.
    if (timeMerchant < 0) return;
    timeMerchant -= 1;
    if (timeMerchant > 0) return;
    const BuildManager* build = BuildManager::Instance();
    if (build && build->gemMerchant) build->gemMerchant->DoReady();
}

// Scales the base rate without storing the result, so calls do not build up: with a base of 1.5, a
// scale of 2 gives 3 and a later scale of 1 gives 1.5 again.
void HomeManager::SetTimeScale(float scale) { engine::Time::set_timeScale(timeScale * scale); }

// Queues only; the step waits until someone calls DoCallBack.
void HomeManager::AddCallBack(std::function<void()> callback) { tweenCallbacks.push_back(std::move(callback)); }

void HomeManager::DoCallBack() {
    if (tweenCallbacks.empty()) return;
    // The step leaves the queue before it runs, so it may add further steps or call DoCallBack
    // itself without running twice.
    auto step = std::move(tweenCallbacks.front());
    tweenCallbacks.pop_front();
    step();
}
