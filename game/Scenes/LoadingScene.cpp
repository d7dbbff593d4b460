/*
 * Sets up the loading scene: a black camera, a canvas with the island picture and the label, a
 * router with its cloud cover, and the Loading component that drives them. The canvas is built
 * first because Loading takes its text, image and animator from it by name. Control then passes
 * through the animator's state parameter.
 */
#include "Loading.h"
#include "Managers/LayerHomeManager.h"
#include "Scenes/SceneBuilders.h"
#include "Scenes/ScenePieces.h"
#include "Scenes/TransitionCovers.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;

namespace {

constexpr int kRouterSorting = 100;

// "state" -1 while the picture waits, 0 once it is up, 1 while the scene closes.
std::shared_ptr<const engine::AnimatorController> IslandPictureAnimation() {
    // At -1 neither transition matches, so Wait keeps looping. The parameter holds its value after
    // a change, so without the ban on self transitions Show or Hide would restart again and again.
    return engine::AnimatorController::Builder()
        .Int(Loading::kStateParameter, -1)
        .State("Wait", 1.f).Loop()
        .State("Show", 0.5f)
        .State("Hide", 0.5f)
        .FromAnyState("Show").Equals(Loading::kStateParameter, 0).CanTransitionToSelf(false)
        .FromAnyState("Hide").Equals(Loading::kStateParameter, 1).CanTransitionToSelf(false)
        .Build();
}

}  // namespace

void BuildLoadingScene(engine::Scene&) {
    BuildMainCamera(engine::Color::black());
    ui::Built screen = ui::Canvas("LoadingCanvas")
                           .Children({
                               ui::Image("imgIsland").Anchor(ui::Stretch).Raycast(false).With<engine::Animator>(
                                   [](engine::Animator& animator) { animator.set_controller(IslandPictureAnimation()); }),
                               LoadingLabelText(),
                           })
                           .Build(nullptr);

    // The scene's own router, for its cloud cover.
    engine::GameObject* routerObject = ui::Canvas("LayerHomeManager", kRouterSorting).Build(nullptr).root();
    // The cloud layer is built under the router's own canvas, so it shares that canvas's sorting.
    routerObject->AddComponent<LayerHomeManager>()->cloudLayer = BuildCloudLayer(routerObject);

    auto* loading = engine::GameObject::Create("Loading")->AddComponent<Loading>();
    loading->txtLoading = screen.Get<engine::Text>("txtLoading");
    // The picture and its animator sit on the same object, hence the same name in both lookups.
    // The label's text has to be named "txtLoading" for the lookup above.
    loading->img = screen.Get<engine::Image>("imgIsland");
    loading->anim = screen.Get<engine::Animator>("imgIsland");
    loading->sprites = {"island_0", "island_1", "island_2", "island_3"};
}
