/*
 * Keeps the office's look in step with its stage and plays the show when it gets built. Start
 * settles the stage from the island counter and, on a built office, sets the market robot's hire
 * sign; UpdateState passes each stage change on to the base building and the widgets. DoBuild
 * switches to the built stage at once, then runs one tween sequence that raises the building,
 * grants experience and takes the camera to the robot and back.
 */
#include "Home/CustomerOffice.h"

#include "Controller/CameraHomeController.h"
#include "Home/RobotController.h"
#include "Managers/BuildManager.h"
#include "Managers/HomeManager.h"
#include "Managers/OrderManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"

namespace {

RobotController* MarketRobot() {
    const BuildManager* build = BuildManager::Instance();
    return build ? dynamic_cast<RobotController*>(build->GetWorker(WorkerType::Market)) : nullptr;
}

CameraHomeController* HomeCamera() { return engine::FindObjectOfType<CameraHomeController>(); }

}  // namespace

// DoBuild shrinks the widgets to nothing and grows them back to this scale, so it has to be read
// before they are first touched.
void CustomerOffice::Awake() {
    if (uiSet) uiScale = uiSet->transform()->localScale();
}

void CustomerOffice::Start() {
    const HomeManager* home = HomeManager::Instance();
    // With the limit at 2, a counter of 2 leaves the stage as it was and 3 makes it built.
    if (home && home->circulate > kBuiltFromIsland) stage = BuildStage::Built;
    UpdateState();
    RobotController* robot = MarketRobot();
    if (stage <= 0 || !robot) return;
    // The island keeps the robot shown, so its sign is set whether or not it had to be shown here.
    robot->gameObject()->SetActive(true);
    const OrderManager* orders = OrderManager::Instance();
    if (orders && orders->workerState == -1) robot->ShowUnEmployed();
    else robot->HideUnEmployed();
}

void CustomerOffice::UpdateState() {
    SiteBuilding::UpdateState();
    if (uiSet) uiSet->SetActive(stage > 0);
}

void CustomerOffice::OpenBuild() {
    stage = BuildStage::BuildSite;
    UpdateState();
}

void CustomerOffice::DoBuild(bool) {
    stage = BuildStage::Built;
    UpdateState();
    engine::Transform* shape = body ? body->transform() : nullptr;
    engine::Transform* widgets = uiSet ? uiSet->transform() : nullptr;
    if (shape) shape->set_localScale(engine::Vector3(1, 0, 1));
    if (widgets) widgets->set_localScale(engine::Vector3::zero());
    if (HomeManager* home = HomeManager::Instance()) home->AddMoveLock();
    // Appended steps run in turn; a missing body or widget set drops only its own steps, and the
    // experience and robot steps still come.
    engine::Sequence seq = engine::DOTween::Sequence().SetTarget(this);
    if (shape) seq.Append(engine::DOScaleY(shape, kOvershoot, kGrowSeconds));
    if (widgets) seq.Append(engine::DOScale(widgets, uiScale, kGrowSeconds));
    seq.AppendCallback([] {
        if (HomeManager* home = HomeManager::Instance()) home->UpdateExp(kBuildExp, true);
    });
    if (shape) seq.Append(engine::DOScaleY(shape, 1.f, kSettleSeconds));
    seq.AppendCallback([] {
        RobotController* robot = MarketRobot();
        if (!robot) return;
        robot->gameObject()->SetActive(true);
        if (CameraHomeController* camera = HomeCamera()) camera->WatchTarget(*robot->transform(), kCameraSeconds);
    });
    seq.AppendInterval(kCameraSeconds);
    seq.AppendCallback([] {
        if (RobotController* robot = MarketRobot()) {
            robot->StateUp();
            robot->ShowUnEmployed();
        }
    });
    seq.AppendInterval(kCameraSeconds);
    seq.AppendCallback([] {
        if (CameraHomeController* camera = HomeCamera()) camera->WatchPlayer(kCameraSeconds);
    });
}
