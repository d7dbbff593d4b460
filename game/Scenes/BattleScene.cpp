#include "Managers/LayerManager.h"
#include "Scenes/SceneBuilders.h"
#include "Scenes/ScenePieces.h"
#include "Scenes/TransitionCovers.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiBuilder.h"

namespace {

constexpr int kRouterSorting = 100;

}  // namespace

// Both battle scenes: the four-seasons arena and the deck.
void BuildBattleScene(engine::Scene& scene) {
    BuildMainCamera(engine::Color::FromRGBA32(0x3A, 0x2A, 0x22));
    BuildKeptManagers();
    BuildSceneLabel(scene.name());

    engine::GameObject* routerObject = engine::ui::Canvas("LayerManager", kRouterSorting).Build(nullptr).root();
    auto* router = routerObject->AddComponent<LayerManager>();
    router->loadingLayer = BuildLoadingLayer(routerObject);
    router->circleLayer = BuildCircleLayer(routerObject);
}
