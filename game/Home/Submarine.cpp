/*
 * Runs the arrival as one tween sequence: DoComeOut sails in, Land lets the passengers out, and
 * Close ends the arrival three seconds later. InitPos has to come first, since DoComeOut sails
 * from wherever the submarine stands and changes only its z. During the tutorial Land hands over
 * to the GuideManager and releases nobody itself, yet the sequence still goes on to Close. Each
 * manager is looked up when needed and its step is skipped if it is missing.
 */
#include "Home/Submarine.h"

#include "Controller/CameraHomeController.h"
#include "Home/DollPlayerController.h"
#include "Home/IslandRoster.h"
#include "Home/RobotController.h"
#include "Home/Worker.h"
#include "Managers/AudioManager.h"
#include "Managers/FabManager.h"
#include "Managers/GuideManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/SaveManager.h"
#include "UI/UIHomeManager.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/tween/DOTween.h"

namespace {

// Null when the submarine has fewer than two children, so both callers test the result.
engine::GameObject* Wake(const engine::Transform* submarine) {
    return submarine->childCount() > 1 ? submarine->GetChild(1)->gameObject() : nullptr;
}

CameraHomeController* HomeCamera() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->gameObject()->GetComponent<CameraHomeController>() : nullptr;
}

}  // namespace

void Submarine::InitPos() {
    if (engine::GameObject* wake = Wake(transform())) wake->SetActive(false);
    const engine::Vector3 at = transform()->position();
    transform()->set_position(engine::Vector3(at.x, at.y, kStartZ));
}

void Submarine::DoComeOut() {
    if (UIHomeManager* hud = UIHomeManager::Instance()) hud->HideAllUI();
    if (engine::GameObject* wake = Wake(transform())) wake->SetActive(true);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(boatSound);
    const engine::Vector3 at = transform()->position();
    // Counted from the call, Land runs at 2.5 seconds and Close at 5.5. The interval does not wait
    // for the robots.
    engine::DOTween::Sequence()
        .Append(engine::DOMove(transform(), engine::Vector3(at.x, at.y, kLandingZ), kSailSeconds))
        .AppendCallback([this] { Land(); })
        .AppendInterval(kCloseDelay)
        .AppendCallback([this] { Close(); })
        .SetTarget(this);
}

void Submarine::Land() {
    if (SaveManager* save = SaveManager::Instance(); save && save->guide.isGuide) {
        // The step must advance before DoGuide, which would otherwise run with the old step.
        ++save->guide.step;  // the tutorial takes it from here
        if (GuideManager* guide = GuideManager::Instance()) guide->DoGuide();
        return;
    }
    if (CameraHomeController* camera = HomeCamera()) camera->isDelay = true;
    const HomeManager* home = HomeManager::Instance();
    if (DollPlayerController* avatar = home ? home->player.get() : nullptr) {
        avatar->gameObject()->SetActive(true);
        avatar->ComeOutFromSubmarine();
    }
    // Each robot by its place in the registry, skipped places counting too.
    const auto& workers = IslandRoster::Current().workers;
    // The wait is the index times 0.5 seconds, so a robot at index 4 leaves 2 seconds after
    // landing, and one past index 6 leaves after Close has already run.
    for (std::size_t i = 0; i < workers.size(); ++i) {
        Worker* worker = workers[i].get();
        if (!worker || worker->IsPlayer() || !worker->gameObject()->activeInHierarchy() || worker->isSnail) continue;
        // The callback keeps a Ref and tests it when it fires, because the robot may be destroyed
        // during its wait.
        const engine::Ref<Worker> robot(worker);
        engine::DOTween::Sequence()
            .AppendInterval(kRobotInterval * static_cast<float>(i))
            .AppendCallback([robot] {
                if (!robot) return;
                // The robot leaves its parent with its world position kept, before its agent and
                // gravity are switched on, so it no longer moves along with whatever carried it.
                robot->transform()->SetParent(nullptr, true);
                if (robot->agent) robot->agent->set_enabled(true);
                if (auto* body = robot->GetComponent<engine::Rigidbody>()) body->useGravity = true;
                robot->workState = WorkState::Running;
                if (auto* controller = dynamic_cast<RobotController*>(robot.get())) controller->ShowBuble(kLandBubble);
            })
            .SetTarget(this);
    }
}

void Submarine::Close() {
    if (FabManager* fab = FabManager::Instance()) fab->isUp = false;
    HomeManager* home = HomeManager::Instance();
    // The first island has no ribbon to cut.
    if (home && home->circulate > 0) {
        if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenNewChapterLayer();
    }
    // The lock is released on the first island and after the tutorial branch too; without this
    // line the avatar would stay locked once the arrival is over.
    if (home) home->moveLock = false;
}

// Waits 4 seconds and sails for 4, so the object is hidden 8 seconds after the call. It is
// deactivated, not destroyed.
void Submarine::DoGoAway() {
    const engine::Vector3 at = transform()->position();
    engine::DOTween::Sequence()
        .AppendInterval(kAwayDelay)
        .Append(engine::DOMove(transform(), engine::Vector3(at.x, at.y, kAwayZ), kAwaySeconds))
        .AppendCallback([this] { gameObject()->SetActive(false); })
        .SetTarget(this);
}
