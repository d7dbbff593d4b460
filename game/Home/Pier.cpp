/*
 * Builds the pier and plays the farewell that ends an island. SayGoodBye sends the avatar to the
 * pad, and Update then polls each phase: the robots line up, a dialog opens, its close calls
 * GotoLeave, and enough boarded robots trigger DoLeave, which sails the boat and finally calls
 * UpCirculate. isGoUp, dialogShown_, boarding_ and left_ record the progress and keep a phase from
 * starting twice. The workers list is gathered once, when the ceremony begins, and the later
 * phases share it.
 */
#include "Home/Pier.h"

#include <algorithm>

#include "Controller/CameraHomeController.h"
#include "Data/CfgDialog.h"
#include "Home/Builder.h"
#include "Home/DollPlayerController.h"
#include "Home/IslandRoster.h"
#include "Home/RobotController.h"
#include "Managers/AudioManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/SaveManager.h"
#include "Managers/TaskManager.h"
#include "Tools/Direction.h"
#include "Tools/Utils.h"
#include "UI/UIHomeManager.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/tween/DOTween.h"

using engine::Vector3;

namespace {

// Walk steps of the farewell (the robots' scripted steps): at the spot, on the boat.
constexpr int kAtSpot = 1;
constexpr int kOnBoat = 3;
// These are the steps a robot is sent off with. Each is one below the arrival step that
// CountArrived waits for.
constexpr int kToSpot = 0;
constexpr int kToBoat = 2;

CameraHomeController* HomeCamera() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->gameObject()->GetComponent<CameraHomeController>() : nullptr;
}

DollPlayerController* Avatar() {
    const HomeManager* home = HomeManager::Instance();
    return home ? home->player.get() : nullptr;
}

int Circulate() {
    const HomeManager* home = HomeManager::Instance();
    return home ? home->circulate : 0;
}

Vector3 Flat(Vector3 v) { return Vector3(v.x, 0, v.z); }

}  // namespace

std::string Pier::FarewellWords(int circulate) {
    // The key is two above circulate, so circulate 0 reads IslandName2.
    const std::string island = engine::Localization::Instance().Get("IslandName" + std::to_string(circulate + 2));
    return Utils::FillArg(CfgDialog::Instance().GetDesc(kFarewellDialog), island);
}

void Pier::Awake() {
    engine::Transform* own = transform();
    // The parts are found by child position: 0 is the boat, 3 holds the line-up spots and 4 is the
    // robots' starting point. Reordering the children breaks the farewell, while a missing child
    // leaves its reference null.
    if (own->childCount() > 0) boat = own->GetChild(0);
    if (own->childCount() > 3) partnerNode = own->GetChild(3);
    if (own->childCount() > 4) partnerStartPos = own->GetChild(4);
    if (uiSet) uiScale = uiSet->transform()->localScale();
    body = boat ? boat->gameObject() : nullptr;
}

void Pier::Start() {
    // Later islands keep their pier whatever a record says.
    if (Circulate() > 0) stage = BuildStage::Built;
    UpdateState();
}

void Pier::UpdateState() {
    SiteBuilding::UpdateState();
    if (uiSet) uiSet->SetActive(stage > 0);
}

void Pier::OnDestroy() { workers.clear(); }

void Pier::DoBuild(bool) {
    stage = BuildStage::Built;
    UpdateState();
    if (uiSet) {
        uiSet->transform()->set_localScale(Vector3::zero());
        engine::DOScale(uiSet->transform(), uiScale, kGrowSeconds).SetTarget(this);
    }
    HomeManager* home = HomeManager::Instance();
    if (home) {
        // The boat's sequence below gives this lock back once the boat has settled.
        home->AddMoveLock();
        home->UpdateExp(kBuildExp, true);
    }
    if (TaskManager* tasks = TaskManager::Instance()) tasks->CheckTask(kPierTask, 1);
    if (!boat) return;
    if (boat->childCount() > 1) {
        engine::GameObject* effect = boat->GetChild(1)->gameObject();
        // Switching the effect off and on restarts it even when it was already active.
        effect->SetActive(false);
        effect->SetActive(true);
    }
    boat->set_localScale(Vector3::zero());
    engine::DOTween::Sequence()
        .Append(engine::DOScale(boat.get(), kOvershoot, kGrowSeconds))
        .Append(engine::DOScale(boat.get(), 1.f, kSettleSeconds))
        .AppendCallback([] {
            if (HomeManager* h = HomeManager::Instance()) h->RemoveMoveLock();
            if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenNewFeatureLayer(FeatureIds::Chapter);
        })
        .SetTarget(this);
}

void Pier::SayGoodBye() {
    // The farewell starts from idle alone, so a repeated call adds no second lock. Without uiSet
    // there is no pad to walk to.
    if (isGoUp != kIdle || !uiSet) return;
    if (HomeManager* home = HomeManager::Instance()) home->AddMoveLock();
    if (UIHomeManager* hud = UIHomeManager::Instance()) hud->gameObject()->SetActive(false);
    if (DollPlayerController* avatar = Avatar(); avatar && avatar->agent) {
        avatar->agent->set_enabled(true);
        // With a stopping distance the avatar could halt outside kPadReach, and the ceremony would
        // not begin.
        avatar->agent->stoppingDistance = 0;
        avatar->GoDestination(uiSet->transform()->position(), 0);
    }
    isGoUp = kWalkingToPad;
}

void Pier::Update() {
    DollPlayerController* avatar = Avatar();
    // Heights are left out of the distance, so a pad above or below the avatar's pivot still
    // counts as reached.
    if (isGoUp == kWalkingToPad && avatar && uiSet &&
        Vector3::Distance(Flat(avatar->transform()->position()), Flat(uiSet->transform()->position())) < kPadReach) {
        BeginCeremony();
        return;
    }
    if (isGoUp != kCeremony) return;
    // While boarding, the whole crew counts toward this number, so with more workers than spots
    // the boat can leave before the last one is aboard.
    const int target = std::min(static_cast<int>(workers.size()), kSpots);
    if (!boarding_) {
        partnerReadyNum = CountArrived(kAtSpot);
        // With no workers the target is 0 and the dialog opens at once.
        if (!dialogShown_ && partnerReadyNum >= target) ShowDialog();
    } else {
        partnerReadyNum = CountArrived(kOnBoat);
        // An empty crew would meet a target of 0 immediately, before the avatar is aboard.
        // GotoLeave's delayed call handles that case.
        if (!left_ && target > 0 && partnerReadyNum >= target) DoLeave();
    }
}

int Pier::CountArrived(int arrivedStep) const {
    // Workers beyond the spots are not sent to line up, so they are left out until boarding
    // starts.
    const int walkers = boarding_ ? static_cast<int>(workers.size()) : lineUp_;
    int arrived = 0;
    for (int k = 0; k < walkers; ++k) {
        const RobotController* robot = workers[static_cast<std::size_t>(k)].get();
        // A member gone from the island no longer holds the others up.
        if (!robot || robot->step() >= arrivedStep) ++arrived;
    }
    return arrived;
}

void Pier::BeginCeremony() {
    isGoUp = kCeremony;
    DollPlayerController* avatar = Avatar();
    if (avatar) {
        // The agent is switched off before the avatar is snapped to the pad, as an active one
        // would keep steering the transform.
        if (avatar->agent) avatar->agent->set_enabled(false);
        avatar->transform()->set_position(uiSet->transform()->position());
        avatar->transform()->set_rotation(engine::Quaternion::Euler(0, kPadFacing, 0));
    }
    workers.clear();
    for (const auto& ref : IslandRoster::Current().workers) {
        auto* robot = dynamic_cast<RobotController*>(ref.get());
        // Market workers, inactive robots and roster entries that are not robots stay behind. The
        // list order decides who gets which spot and who boards first.
        if (robot && robot->workerType != WorkerType::Market && robot->gameObject()->activeInHierarchy())
            workers.emplace_back(robot);
    }
    partnerReadyNum = 0;
    lineUp_ = std::min(static_cast<int>(workers.size()), kSpots);
    for (int k = 0; k < lineUp_; ++k) {
        const engine::Ref<RobotController> robot = workers[static_cast<std::size_t>(k)];
        if (robot->agent) robot->agent->set_enabled(false);
        // Parked until its turn, so it is not counted as standing at its spot already.
        robot->robotStep = kToSpot;
        const engine::Ref<engine::Transform> start = partnerStartPos;
        const engine::Ref<engine::Transform> spot =
            partnerNode && k < partnerNode->childCount() ? partnerNode->GetChild(k) : nullptr;
        // The robots set out one interval apart, the first without added delay. The random offset
        // keeps them from appearing on exactly the same point.
        engine::DOTween::DelayedCall(kLineUpInterval * static_cast<float>(k), [robot, start, spot] {
            if (!robot || !start || !spot) return;
            robot->transform()->set_position(start->position() + Direction::GetRandomDir());
            robot->GoGoodBye(spot->position(), kToSpot);
        }).SetTarget(this);
    }
    if (CameraHomeController* camera = HomeCamera(); camera && avatar) camera->WatchTarget(*avatar->transform(), kCameraSeconds);
}

void Pier::ShowDialog() {
    if (dialogShown_) return;
    // Set before anything else, since Update asks again on every frame while the robots stand
    // ready.
    dialogShown_ = true;
    LayerHomeManager* router = LayerHomeManager::Instance();
    if (!router) return;
    router->OpenDialogLayerWithWords(FarewellWords(Circulate()), CfgDialog::Instance().GetName(kFarewellDialog), 0, 0);
    // The dialog's close boards everyone; GotoLeave runs once whoever asks for it.
    if (DialogLayer* dialog = router->dialogLayer.get(); dialog && dialog->IsOpen()) {
        // The dialog keeps this callback, so it holds a Ref and does nothing if the pier is gone
        // by then.
        engine::Ref<Pier> self(this);
        dialog->onClosed = [self] {
            if (self) self->GotoLeave();
        };
    }
    const int n = static_cast<int>(workers.size());
    // The count is capped at the crew size because the chosen indexes must differ: a crew of one
    // yields at most one bubble.
    for (int index : Utils::GetDifferentCounts(n, std::min(n, kBubbles))) {
        if (RobotController* robot = workers[static_cast<std::size_t>(index)].get()) robot->ShowBuble(kRobotBubble);
    }
}

void Pier::GotoLeave() {
    // Closing the dialog twice or calling before the ceremony has no effect. Once boarding_ is
    // set, Update counts arrivals on the boat instead of at the spots.
    if (boarding_ || isGoUp != kCeremony || !boat) return;
    boarding_ = true;
    if (HomeManager* home = HomeManager::Instance()) home->AddMoveLock();
    DollPlayerController* avatar = Avatar();
    if (avatar && avatar->agent) {
        avatar->agent->set_enabled(true);
        avatar->agent->stoppingDistance = 0;
        avatar->GoDestination(boat->position(), 0);
    }
    if (CameraHomeController* camera = HomeCamera()) {
        camera->WatchPlayer(kCameraSeconds);
        camera->isLimit = false;
    }
    const engine::Ref<DollPlayerController> rider(avatar);
    const engine::Ref<engine::Transform> deck = boat;
    // Noted now for the delayed call, since Update does not start the departure for an empty crew.
    const bool nobodyBoards = workers.empty();
    engine::DOTween::DelayedCall(kBoardDelay, [this, rider, deck, nobodyBoards] {
        if (rider && deck) {
            if (rider->agent) rider->agent->set_enabled(false);
            // As a child of the boat the avatar is carried along when it sails. Zero scale hides
            // its model, but a light does not shrink with it and is switched off separately.
            rider->transform()->SetParent(deck.get(), true);
            rider->transform()->set_localScale(Vector3::zero());
            if (auto* light = rider->gameObject()->GetComponentInChildren<engine::Light>()) light->set_enabled(false);
        }
        // With nobody else to board, the avatar on deck is the last to board.
        if (nobodyBoards) DoLeave();
    }).SetTarget(this);
    partnerReadyNum = 0;
    const Vector3 aboard = boat->position();
    for (std::size_t k = 0; k < workers.size(); ++k) {
        const engine::Ref<RobotController> robot = workers[k];
        // Boarding is staggered by list position, after a common first delay. Here every worker is
        // sent, including those that had no line-up spot.
        engine::DOTween::DelayedCall(kFirstBoarding + kBoardingInterval * static_cast<float>(k), [robot, aboard] {
            if (robot) robot->GoGoodBye(aboard, kToBoat);
        }).SetTarget(this);
    }
}

void Pier::DoLeave() {
    if (left_ || !boat) return;
    // Set before the tween starts, because Update would otherwise launch the boat again on the
    // next frame.
    left_ = true;
    // The goal is relative to where the boat lies now, straight along -z at constant speed.
    engine::DOMove(boat.get(), boat->position() + Vector3(0, 0, -kSailDistance), kSailSeconds)
        .SetEase(engine::Ease::Linear)
        .SetTarget(this);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound(boatSound);
        audio->PlaySound(whistleSound);
    }
    // Runs alongside the sailing. UpCirculate comes last, kLeaveDelay after the cloud layer call,
    // so the island count is not touched while the earlier steps play.
    engine::DOTween::Sequence()
        .AppendInterval(kCloudDelay)
        .AppendCallback([] {
            if (LayerHomeManager* router = LayerHomeManager::Instance()) router->CloseCloudLayer();
        })
        .AppendInterval(kLeaveDelay)
        .AppendCallback([] {
            if (SaveManager* save = SaveManager::Instance()) save->UpCirculate();
        })
        .SetTarget(this);
}
