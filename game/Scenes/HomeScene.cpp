#include "Controller/CameraHomeController.h"
#include "Home/DollPlayerController.h"
#include "Managers/LayerHomeManager.h"
#include "UI/DialogLayer.h"
#include "UI/LevelStarUpLayer.h"
#include "Scenes/GuideStation.h"
#include "Scenes/HomeIsland.h"
#include "Scenes/HomeScreenLayer.h"
#include "Scenes/SceneBuilders.h"
#include "Scenes/SceneLighting.h"
#include "Scenes/ScenePieces.h"
#include "Scenes/TransitionCovers.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObjects.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiBuilder.h"

namespace {

// Over the island's screens; under the first scene's fade cover.
constexpr int kRouterSorting = 100;
// The camera looks down on the avatar from +z, turned 18 degrees so that pushing the joystick
// up walks the avatar up the screen.
const engine::Vector3 kCameraFromAvatar(-2.78f, 14, 8.56f);

}  // namespace

void BuildHomeScene(engine::Scene& scene) {
    BuildMainCamera(engine::Color::FromRGBA32(0x2E, 0x5E, 0x8C));
    auto* mainCamera = engine::FindObjectOfType<engine::Camera>();
    mainCamera->orthographic = true;
    auto* cameraFollow = mainCamera->gameObject()->AddComponent<CameraHomeController>();
    cameraFollow->sizeMin = engine::Vector2(-26, -20);
    cameraFollow->sizeMax = engine::Vector2(22, 30);
    BuildKeptManagers();
    // Before the island, so that the tutorial starts first (it hides the arrow a task may point
    // at) and its floor pad is there for the screens' router to wire.
    BuildGuide();
    BuildHomeIsland(scene);
    auto* avatar = engine::FindObjectOfType<DollPlayerController>();
    if (avatar) {
        // The camera keeps the offset it has from the avatar when it wakes.
        mainCamera->transform()->set_position(avatar->transform()->position() + kCameraFromAvatar);
        mainCamera->transform()->LookAt(avatar->transform()->position());
        cameraFollow->player = avatar->transform();
        cameraFollow->links.speedRateOf = DollPlayerController::FollowRateOf(*avatar);
    }
    // The dialog and the star level-up screen release the lock themselves when they close.
    cameraFollow->links.screenHoldsMoveLock = [] {
        const LayerHomeManager* router = LayerHomeManager::Instance();
        const auto shown = [](const auto& screen) { return screen && screen->gameObject()->activeSelf(); };
        return router && (shown(router->dialogLayer) || shown(router->levelStarUpLayer));
    };
    mainCamera->clearFlags = engine::CameraClearFlags::Skybox;
    SceneLighting::Build(avatar ? avatar->transform() : nullptr, 0);

    engine::GameObject* routerObject = engine::ui::Canvas("LayerHomeManager", kRouterSorting).Build(nullptr).root();
    auto* router = routerObject->AddComponent<LayerHomeManager>();
    router->cloudLayer = BuildCloudLayer(routerObject);
    router->loadingLayer = BuildLoadingLayer(routerObject);
    router->circleLayer = BuildCircleLayer(routerObject);
    router->circleSound = engine::AudioClips::Current().Get("circle_wipe");
    BuildHomeScreenLayer(*router);
}
