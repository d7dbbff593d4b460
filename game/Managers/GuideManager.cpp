/*
 * Runs the opening tutorial as a state machine whose step is held in the save manager's guide
 * record. DoGuide carries out the stored step and, from GoToRobot to CompleteGuide, stores the
 * next one before it returns, while the delayed shots, arrows and dialogs play out later as
 * tweens. CountSlime and CountProduct check the stored step and turn world events into banner
 * progress. Start puts the player on the submarine at step Non, and Update polls for the boat
 * customer after Produce2. Where a manager, machine or scene object is absent, that part of an
 * action is skipped and the step still moves on.
 */
#include "Managers/GuideManager.h"

#include "Controller/CameraHomeController.h"
#include "Home/Builder.h"
#include "Home/Customer.h"
#include "Home/CustomerBoat.h"
#include "Home/DollPlayerController.h"
#include "Home/GuideSpirit.h"
#include "Home/HomeTrigger.h"
#include "Home/IslandRoster.h"
#include "Home/RefineMachine.h"
#include "Home/Submarine.h"
#include "Managers/AudioManager.h"
#include "Managers/BuildManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/OrderManager.h"
#include "Managers/SaveManager.h"
#include "Tools/DialogBubble.h"
#include "UI/GuideArrow.h"
#include "UI/TaskPanel.h"
#include "UI/UIHomeManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/DOTween.h"

using engine::Vector3;

const Vector3 GuideManager::kEmojiOffset(-0.5f, 1.8f, 2);

namespace {

constexpr int kArrivalDialog = 2;
constexpr int kCustomerDialog = 9;
constexpr int kFarewellDialog = 12;
constexpr int kSecondMachine = 2;  // the registry place of the machine the tutorial opens

CameraHomeController* HomeCamera() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->gameObject()->GetComponent<CameraHomeController>() : nullptr;
}

TaskPanel* Panel() {
    const UIHomeManager* hud = UIHomeManager::Instance();
    return hud ? hud->taskPanel.get() : nullptr;
}

void ShowPanel(int id) {
    if (TaskPanel* panel = Panel()) panel->DoGuide(id);
}

void ReportProgress(int id, int current, bool chained) {
    if (TaskPanel* panel = Panel()) panel->ProgressGuide(id, current, chained);
}

// Gives null for a place past the end or an entry that is not a RefineMachine: with three
// machines, place 2 is looked up and place 3 is null. Only the upper end is tested, so place must
// not be negative.
RefineMachine* MachineAt(int place) {
    const auto& machines = IslandRoster::Current().refineMachines;
    return place < static_cast<int>(machines.size()) ? dynamic_cast<RefineMachine*>(machines[place].get()) : nullptr;
}

// The machine and the pad may be null, but set must be a valid index of uiSets.
engine::Transform* UiSet(const RefineMachine* machine, int set) {
    const engine::GameObject* pad = machine ? machine->uiSets[static_cast<std::size_t>(set)].get() : nullptr;
    return pad ? pad->transform() : nullptr;
}

Customer* BoatCustomer() {
    const OrderManager* orders = OrderManager::Instance();
    return orders && orders->customerBoat ? orders->customerBoat->customer.get() : nullptr;
}

}  // namespace

bool GuideManager::IsGuide() { return SaveManager::IsGuideRunning(); }

// With no save manager the step reads as OpenBattle, for which DoGuide has no action.
GuideStep GuideManager::Step() {
    const SaveManager* save = SaveManager::Instance();
    return save ? static_cast<GuideStep>(save->guide.step) : GuideStep::OpenBattle;
}

void GuideManager::SetStep(GuideStep step) {
    if (SaveManager* save = SaveManager::Instance()) save->guide.step = static_cast<int>(step);
}

void GuideManager::Start() {
    if (const HomeManager* home = HomeManager::Instance()) player = home->player;
    // An arrow already assigned is kept; the HUD's arrow is only the fallback.
    if (const UIHomeManager* hud = UIHomeManager::Instance(); hud && !guideArrow) guideArrow = hud->guideArrow;
    if (!IsGuide()) {
        HideArrow();
        return;
    }
    // Only a tutorial at its very first step boards the submarine; at a later step the player
    // stays where it is.
    if (Step() == GuideStep::Non) StartOnSubmarine();
}

void GuideManager::StartOnSubmarine() {
    if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenComicLayer();
    const BuildManager* build = BuildManager::Instance();
    Submarine* submarine = build ? build->submarine.get() : nullptr;
    // The comic layer has been opened by now, so it shows even when there is no submarine or
    // player to place.
    if (!submarine || !player) return;
    player->transform()->SetParent(submarine->transform(), false);
    // With the parent set, a zero local position puts the player right at the submarine's origin,
    // so it moves along with it.
    player->transform()->set_localPosition(Vector3::zero());
    submarine->InitPos();
}

void GuideManager::Update() {
    if (waitingCustomer_) WaitForCustomer();
}

// Dialog 9 follows the boat customer's arrival at the warehouse.
void GuideManager::WaitForCustomer() {
    const Customer* customer = BoatCustomer();
    if (!customer || customer->stage != Customer::kWaiting) return;
    // Cleared before the delay starts; otherwise each Update in that second would schedule dialog
    // 9 again.
    waitingCustomer_ = false;
    engine::DOTween::DelayedCall(kCustomerDialogDelay, [this] {
        if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenDialogLayer(kCustomerDialog, SpiritTransform());
    }).SetTarget(this);
}

engine::Transform* GuideManager::SpiritTransform() const { return spirit ? spirit->transform() : nullptr; }

void GuideManager::PointAt(engine::Transform* target) {
    if (guideArrow && target) guideArrow->DoLookAt(target);
}

void GuideManager::HideArrow() {
    if (guideArrow) guideArrow->Hide();
}

// Call it once per finished step, since a second call would run the following step. Non and
// GoOutSubmarine do not store a successor here, so they need a SetStep before the next call. The
// running flag is not tested; only the stored step selects the action.
void GuideManager::DoGuide() {
    LayerHomeManager* router = LayerHomeManager::Instance();
    if (router && router->machineLayer && router->machineLayer->IsOpen()) router->machineLayer->Close();
    HomeManager* home = HomeManager::Instance();
    CameraHomeController* camera = HomeCamera();
    // The delayed callbacks hold this reference and test it, because the manager may be gone by
    // the time they run.
    const engine::Ref<GuideManager> self(this);
    switch (Step()) {
    case GuideStep::Non: {
        // Both camera flags go off for the submarine scene; GoOutSubmarine turns isDelay back on
        // and GoToRobot turns isLimit back on.
        if (camera) camera->isDelay = camera->isLimit = false;
        if (home) home->AddMoveLock();
        const BuildManager* build = BuildManager::Instance();
        if (Submarine* submarine = build ? build->submarine.get() : nullptr) {
            submarine->gameObject()->SetActive(true);
            submarine->DoComeOut();
        }
        break;
    }
    case GuideStep::GoOutSubmarine:
        if (camera) camera->isDelay = true;
        if (player) {
            player->gameObject()->SetActive(true);
            player->ComeOutFromSubmarine();
        }
        break;
    case GuideStep::GoToRobot: {
        if (camera) camera->isLimit = true;
        ReportProgress(2, 1, false);
        engine::DOTween::DelayedCall(kDialogDelay, [self] {
            LayerHomeManager* r = LayerHomeManager::Instance();
            if (self && r) r->OpenDialogLayer(kArrivalDialog, self->SpiritTransform());
        }).SetTarget(this);
        HideArrow();
        if (engine::Transform* at = SpiritTransform()) {
            if (camera) camera->WatchTarget(*at, kShotSeconds);
            if (player) engine::DOLookAt(player->transform(), at->position(), kTurnSeconds);
        }
        if (const UIHomeManager* hud = UIHomeManager::Instance(); hud && hud->fingerSlide) hud->fingerSlide->SetActive(false);
        // Stored at once, so the step is already CollectWeapon when the dialog opens 0.3 seconds
        // later.
        SetStep(GuideStep::CollectWeapon);
        break;
    }
    case GuideStep::CollectWeapon:
        // ShowPanel takes the number of the step being run, here 3, while progress is reported
        // under the step then stored: slimes killed after this call count under 4.
        ShowPanel(3);
        SetStep(GuideStep::GatherCrops);
        break;
    case GuideStep::GatherCrops: {
        if (home) home->AddMoveLock();
        HideArrow();
        gainCount = 0;
        const engine::Ref<RefineMachine> machine(MachineAt(0));
        // The first callback runs after 0.5 seconds and the second after 2.0. The arrow hidden
        // above therefore returns, at the machine's input trigger, just as the camera goes back to
        // the player.
        engine::DOTween::Sequence()
            .AppendInterval(kMachineShotDelay)
            .AppendCallback([machine] {
                if (CameraHomeController* c = HomeCamera(); c && machine) c->WatchTarget(*machine->transform(), kShotSeconds);
            })
            .AppendInterval(kShotHold)
            .AppendCallback([self, machine] {
                if (CameraHomeController* c = HomeCamera()) c->WatchPlayer(kShotSeconds);
                if (self && machine && machine->triggerIn()) self->PointAt(machine->triggerIn()->transform());
            })
            .SetTarget(this);
        ShowPanel(4);
        SetStep(GuideStep::Produce);
        break;
    }
    case GuideStep::Produce: {
        const engine::Ref<RefineMachine> machine(MachineAt(kSecondMachine));
        if (Builder* site = machine ? machine->GetComponent<Builder>() : nullptr) site->OpenBuild(false, false);
        // Two seconds after the site opens, the arrow moves to it and the camera returns to the
        // player, even if the machine is gone.
        engine::DOTween::DelayedCall(kSiteShotSeconds, [self, machine] {
            if (self && machine) self->PointAt(machine->transform());
            if (CameraHomeController* c = HomeCamera()) c->WatchPlayer(kShotSeconds);
        }).SetTarget(this);
        ShowPanel(5);
        SetStep(GuideStep::OpenRefiner1);
        break;
    }
    case GuideStep::OpenRefiner1: {
        // CountProduct calls the customer when this count is exactly 1, so products left over from
        // Produce must be cleared. With three still counted, the first Gain3 would make 4 and
        // nobody would come.
        gainCount = 0;
        ShowPanel(6);
        const BuildManager* build = BuildManager::Instance();
        const bool emptyBag = !player || player->gainsList.empty();
        // An empty bag, or no player, points to set 1 of the first machine; a player carrying
        // something is pointed to set 0 of the first Gain3 machine.
        PointAt(emptyBag ? UiSet(MachineAt(0), 1) : UiSet(build ? build->GetRefineMachine(GainsType::Gain3, 0) : nullptr, 0));
        SetStep(GuideStep::Produce2);
        break;
    }
    case GuideStep::Produce2: {
        HideArrow();
        ShowPanel(7);
        // The camera's player target is swapped for the customer, so the view follows the customer
        // instead of the avatar.
        if (Customer* customer = BoatCustomer(); customer && camera) camera->player = customer->transform();
        const OrderManager* orders = OrderManager::Instance();
        AudioManager* audio = AudioManager::Instance();
        if (audio && orders && orders->customerBoat) audio->PlaySound(orders->customerBoat->boatSound);
        if (home) home->AddMoveLock();
        if (UIHomeManager* hud = UIHomeManager::Instance()) hud->HideAllUI();
        // Starts the polling in Update, which opens dialog 9 one second after the customer is seen
        // waiting.
        waitingCustomer_ = true;
        SetStep(GuideStep::CompleteCustomer);
        break;
    }
    case GuideStep::CompleteCustomer:
        HideArrow();
        if (router) router->OpenDialogLayer(kFarewellDialog, SpiritTransform());
        SetStep(GuideStep::CompleteGuide);
        break;
    case GuideStep::CompleteGuide:
        if (TaskPanel* panel = Panel()) panel->HideGuide();
        if (pointArrow) pointArrow->SetActive(false);
        if (SaveManager* save = SaveManager::Instance()) save->guide.isGuide = false;
        // Stores 10, the same number as GuideMeta::kOver, so further calls of DoGuide change no
        // step.
        SetStep(GuideStep::OpenBattle);
        break;
    case GuideStep::OpenBattle: break;
    }
}

void GuideManager::ShowEmoji(int emojiId, engine::Transform* target) {
    if (!dialogBubble || !target) return;
    dialogBubble->transform()->set_position(target->position() + kEmojiOffset);
    dialogBubble->Init(emojiId);
}

void GuideManager::CountSlime() {
    if (!AtStep(GuideStep::GatherCrops)) return;
    // Incremented before the report, so the first kill reports 1. Kills at other steps are not
    // counted.
    ReportProgress(4, ++slimeCount, true);
}

void GuideManager::CountProduct(GainsType type) {
    if (AtStep(GuideStep::Produce)) {
        ReportProgress(5, ++gainCount, true);
    } else if (AtStep(GuideStep::Produce2) && type == GainsType::Gain3) {
        ReportProgress(7, ++gainCount, true);
        // Exactly 1, so the customer is called once: a second Gain3 in this step reports 2 and
        // calls nobody.
        if (gainCount == 1) {
            if (OrderManager* orders = OrderManager::Instance()) orders->ComeCustomer(true);
        }
    }
}
