#include "Controller/CameraHomeController.h"
#include "Managers/LayerHomeManager.h"
#include "Scenes/HomeIsland.h"
#include "Scenes/SceneBuilders.h"
#include "Scenes/SceneNames.h"
#include "Scenes/ScenePieces.h"
#include "Scenes/TransitionCovers.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiBuilder.h"

namespace {

// Over the island's screens; under the first scene's fade cover.
constexpr int kRouterSorting = 100;

}  // namespace

void BuildHomeScene(engine::Scene& scene) {
    BuildMainCamera(engine::Color::FromRGBA32(0x2E, 0x5E, 0x8C));
    auto* mainCamera = engine::FindObjectOfType<engine::Camera>();
    mainCamera->orthographic = true;
    auto* cameraFollow = mainCamera->gameObject()->AddComponent<CameraHomeController>();
    cameraFollow->sizeMin = engine::Vector2(-22, -36);
    cameraFollow->sizeMax = engine::Vector2(22, 14);
    BuildKeptManagers();
    BuildHomeIsland(scene);
    BuildSceneLabel(SceneNames::home);

    engine::GameObject* routerObject = engine::ui::Canvas("LayerHomeManager", kRouterSorting).Build(nullptr).root();
    auto* router = routerObject->AddComponent<LayerHomeManager>();
    router->cloudLayer = BuildCloudLayer(routerObject);
    router->loadingLayer = BuildLoadingLayer(routerObject);
    router->circleLayer = BuildCircleLayer(routerObject);
    router->circleSound = engine::AudioClips::Current().Get("circle_wipe");
}
