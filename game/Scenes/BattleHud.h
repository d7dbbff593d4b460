// The battle scene's screens: the HUD (wave, monster count, timer, boss bar, the pause and speed
// buttons, the atmosphere, the warning banner, the joystick) and, under the screen router, the
// pause screen, the result screen and the no-ads offer beside the two transition covers.
#pragma once

class Joystick;
class LayerManager;
class UIManager;

namespace BattleHud {

struct Hud {
    UIManager* manager = nullptr;
    Joystick* joystick = nullptr;
};

Hud BuildHud();
// `isChallenge` picks the result screen of the deck scene.
LayerManager& BuildRouter(bool isChallenge);

}  // namespace BattleHud
