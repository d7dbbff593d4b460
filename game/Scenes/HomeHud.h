// The home HUD's layout at the 1080 x 1920 reference, on its own canvas "HomeCanvas" under the
// screens: the top bar (counters, star and adventure levels), the two upper button groups, the
// side column and the bottom row of feature buttons, the offer buttons, the bar slots, the tips
// and the fly-in layer, all wired into UIHomeManager.
#pragma once

class UIHomeManager;

UIHomeManager& BuildHomeHud();
