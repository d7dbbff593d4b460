/*
 * Joins the HUD and the screens to objects that already stand in the scene: the joystick, the
 * order manager and the pads are looked up here, not created, so they must exist before this runs.
 */
#include "Scenes/HomeScreenLayer.h"

#include "Home/LayerTrigger.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/OrderManager.h"
#include "Scenes/HomeHud.h"
#include "Scenes/HomeScreens.h"
#include "UI/Joystick.h"
#include "UI/UIHomeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/ui/UiBuilder.h"

namespace {

// Over the HUD, under the router's covers.
constexpr int kScreensSorting = 50;

}  // namespace

void BuildHomeScreenLayer(LayerHomeManager& router) {
    UIHomeManager& hud = BuildHomeHud();
    if (auto* joystick = engine::FindObjectOfType<Joystick>(true)) hud.joyStickPanel = joystick->gameObject();
    if (OrderManager* orders = engine::FindObjectOfType<OrderManager>(true)) orders->orderEventPanel = hud.orderEventPanel;

    engine::GameObject* screens = engine::ui::Canvas("HomeScreens", kScreensSorting).Build(nullptr).root();
    BuildHomeScreens(*screens, router);

    for (LayerTrigger* pad : engine::FindObjectsOfType<LayerTrigger>(true)) {
        // The router is looked up at each call instead of being captured, so a pad triggered while
        // Instance() is null does nothing.
        pad->openLayer = [](LayerTrigger& trigger, bool flash) {
            if (LayerHomeManager* home = LayerHomeManager::Instance()) home->OpenPadLayer(trigger, flash);
        };
    }
}
