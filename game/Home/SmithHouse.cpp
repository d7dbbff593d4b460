/*
 * Runs the smith's house from building site to ticket producer. The saved ticketTime is the source
 * of truth for production: UpdateTime turns the time since then into a pile count, UpdateYard
 * shows that count, and CollectTicket moves ticketTime forward as it pays out. Finishing the
 * building starts that clock and plays a camera tour, while the widget stays hidden until
 * OpenUISet pops it up. Delayed steps hold Refs and test them, since their objects may be gone
 * when they run.
 */
#include "Home/SmithHouse.h"

#include <algorithm>
#include <cmath>

#include "Controller/CameraHomeController.h"
#include "Data/CfgTask.h"
#include "Home/BattleField.h"
#include "Home/BattleStage.h"
#include "Home/Cage.h"
#include "Home/StripSmith.h"
#include "Home/TicketObject.h"
#include "Managers/AudioManager.h"
#include "Managers/BuildManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/SaveManager.h"
#include "Managers/TaskManager.h"
#include "UI/UIHomeManager.h"
#include "UI/WorldWidget.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/DOTween.h"

namespace {

// Points into the save manager's own record, so writing through it changes what will be saved;
// null without a manager, which callers must check.
SmithMeta* Record() {
    SaveManager* save = SaveManager::Instance();
    return save ? &save->smithMeta : nullptr;
}

CameraHomeController* HomeCamera() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->gameObject()->GetComponent<CameraHomeController>() : nullptr;
}

}  // namespace

// It stands built on every island after the first; on the first it becomes a site once the
// chain's first open task asks for it.
void SmithHouse::Start() {
    MakeStrip();
    const HomeManager* home = HomeManager::Instance();
    const TaskManager* tasks = TaskManager::Instance();
    if (home && home->circulate > 0) {
        // This branch comes first, so on later islands the task list has no say in the stage.
        SetStage(BuildStage::Built);
    } else if (tasks && !tasks->tasks.empty()) {
        const TaskData* first = CfgTask::Instance().GetData(tasks->tasks.front().taskId);
        if (first && first->type == kOpenTaskType) SetStage(BuildStage::BuildSite);
    }
    // The base start runs last, when the strip exists and the stage is settled.
    SiteBuilding::Start();
}

void SmithHouse::MakeStrip() {
    if (!uiSet) {
        engine::GameObject* strip =
            MakeOnWorldCanvas(StripSmith::Template(), transform()->position() + engine::Vector3::up() * stripHeight);
        if (!strip) return;
        stripSmith = strip->AddComponent<StripSmith>();
        uiSet = strip;
    }
    // The strip's normal size is kept because OpenUISet shrinks it to zero and needs a size to
    // grow back to.
    uiScale = uiSet->transform()->localScale().x;
}

void SmithHouse::ShowStageParts() {
    if (uiSet) uiSet->SetActive(stage > 0);
    if (forgeSet) forgeSet->SetActive(stage > 0);
}

void SmithHouse::UpdateTime() {
    const SmithMeta* record = Record();
    if (!record) return;
    const double seconds = (engine::Clock::Current().Now() - record->ticketTime).TotalSeconds();
    // Only whole piles count: 2.5 times kPileSeconds gives 2. The clamp also turns a ticketTime
    // later than now into 0 piles.
    const int piles = std::clamp(static_cast<int>(std::floor(seconds / kPileSeconds)), 0, kMaxPiles);
    if (stripSmith) stripSmith->UpdateTime(static_cast<float>(seconds), piles);
    // The strip above is refreshed on every call, but the yard is laid out again only when the
    // count changes.
    if (piles == pileCount) return;
    pileCount = piles;
    UpdateYard();
}

// Each pile is a layer of six tickets, three by two, 0.1 above the last; from the sixth pile on
// the yard looks full while the count goes on.
void SmithHouse::UpdateYard() {
    if (!yard) return;
    yard->SetActive(pileCount > 0);
    // Child 0 of the yard is not a ticket, so ticket a is child a + 1.
    for (int a = 0; a < kMaxPiles && a + 1 < yard->childCount(); ++a) {
        engine::GameObject* ticket = yard->GetChild(a + 1);
        const bool shown = a / kTicketsPerLayer < pileCount;
        ticket->SetActive(shown);
        if (!shown) continue;
        engine::Transform* at = ticket->transform();
        // Ticket 7 lies in the second layer and appears from two piles on, at x 0, y 0.15, z 0.35.
        // Setting the whole pose again puts back a ticket that was moved since the last layout.
        at->set_localPosition(engine::Vector3(0.5f - static_cast<float>(a % 3) * 0.5f,
                                              static_cast<float>(a / kTicketsPerLayer) * 0.1f + 0.05f,
                                              a % kTicketsPerLayer < 3 ? 0.35f : -0.35f));
        at->set_localRotation(engine::Quaternion());
        at->set_localScale(engine::Vector3::one());
    }
}

void SmithHouse::CollectTicket() {
    SmithMeta* record = Record();
    if (!record) return;
    if (yard) {
        for (int i = 1; i < yard->childCount(); ++i) {
            engine::GameObject* ticket = yard->GetChild(i);
            if (!ticket->activeSelf()) continue;
            if (auto* flying = ticket->GetComponent<TicketObject>()) flying->DoCollect();
        }
    }
    // Below the cap the part of a pile already grown stays; at the cap the time beyond it is lost.
    const int piles = pileCount;
    const engine::DateTime now = engine::Clock::Current().Now();
    // After 2.5 piles' worth of time, two are paid and ticketTime advances by two, so half a pile
    // is already grown.
    record->ticketTime = piles >= kMaxPiles ? now : record->ticketTime + engine::TimeSpan::FromSeconds(piles * kPileSeconds);
    pileCount = 0;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(audio->colletSound);
    const engine::Ref<SmithHouse> self(this);
    engine::DOTween::DelayedCall(kRewardDelay, [self, piles] {
        if (!self) return;
        self->rewardList.clear();
        self->rewardList.push_back(PropMeta{PropType::SmithCard, 0, 0, engine::BigDecimal(piles * kTicketsPerPile)});
        if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenRewardLayer(self->rewardList);
        // The yard is hidden here and not at the click, so the tickets stay visible during the
        // delay. UpdateTime would not hide it: with the count already 0, it returns early while no
        // new pile has grown.
        if (self->yard) self->yard->SetActive(false);
    }).SetTarget(this);
}

void SmithHouse::OpenUISet() {
    if (uiSet) {
        uiSet->SetActive(true);
        uiSet->transform()->set_localScale(engine::Vector3::zero());
        engine::DOScale(uiSet->transform(), uiScale, kUiPopSeconds).SetTarget(this);
    }
    if (HomeManager* home = HomeManager::Instance()) home->UpdateExp(kBuildExp, true);
    // This is the task type Start looks for when it opens the site, and it is counted here, not
    // when building ends.
    if (TaskManager* tasks = TaskManager::Instance()) tasks->CheckTask(kOpenTaskType, 1);
    if (UIHomeManager* hud = UIHomeManager::Instance()) hud->RefreshRes(0);
}

void SmithHouse::SetStage(int value) {
    stage = value;
    // The live stage and the saved one change together, so other code should set the stage through
    // here.
    if (SmithMeta* record = Record()) record->stage = value;
}

// Ticket production counts from now; the house's widget waits for the forge's announcement.
void SmithHouse::OnBuilt() {
    // Without this, elapsed time would be measured from whatever the record held before, and piles
    // could appear at once.
    if (SmithMeta* record = Record()) record->ticketTime = engine::Clock::Current().Now();
    if (uiSet) uiSet->SetActive(false);
    VisitFirstStage();
}

// The camera shows the island's first battle stage, then comes back for the smith's dialog.
void SmithHouse::VisitFirstStage() {
    const BuildManager* build = BuildManager::Instance();
    const BattleField* field = build ? build->battleField.get() : nullptr;
    engine::Transform* firstStage = field ? field->stages[0].get() : nullptr;
    CameraHomeController* camera = HomeCamera();
    if (camera && firstStage) camera->WatchTarget(*firstStage, kWatchSeconds);
    const engine::Ref<SmithHouse> self(this);
    const engine::Ref<BattleStage> stage(field ? field->Stage(0) : nullptr);
    // Remembered so that the camera is sent back to the player only if it was sent away.
    const bool watched = camera && firstStage;
    // Each interval starts after the previous step, so the cage shows at kStageOpenDelay +
    // kCageDelay. A step whose object is absent does nothing, but its wait still passes and the
    // dialog keeps its time.
    engine::DOTween::Sequence()
        .AppendInterval(kStageOpenDelay)
        .AppendCallback([stage] {
            if (stage) stage->DoOpen();
        })
        .AppendInterval(kCageDelay)
        .AppendCallback([stage] {
            if (stage && stage->cage) stage->cage->Show();
        })
        .AppendInterval(kReturnDelay)
        .AppendCallback([watched] {
            // The camera is looked up again because the one found at the start may no longer be
            // the main one.
            CameraHomeController* home = HomeCamera();
            if (home && watched) home->WatchPlayer(kWatchSeconds);
        })
        .AppendInterval(kDialogDelay)
        .AppendCallback([self] {
            LayerHomeManager* router = LayerHomeManager::Instance();
            if (self && router) router->OpenDialogLayer(kBuiltDialog, self->transform());
        })
        .SetTarget(this);
}
