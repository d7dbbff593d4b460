// One upgrade line of an office screen: its level text, its cost and the button that buys the
// next level. The button works while the cost is within the player's pence, its face greyed when
// it does not; at the top level the button stops and its face hides. Also the texts the office
// screens show for a robot's level.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/BigDecimal.h"
#include "engine/ui/Button.h"
#include "engine/ui/GrayEffect.h"
#include "engine/ui/Text.h"

struct UpgradeRow {
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::Text> cost;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::GrayEffect> oldBtn;  // the button's face

    // "Lv" in the player's language, then the level; it follows a language switch.
    void ShowLevel(int level) const { ShowLevel(txtLevel.get(), level); }
    static void ShowLevel(engine::Text* text, int level);
    void ShowCost(const engine::BigDecimal& require, const engine::BigDecimal& pence, bool maxed) const;

    // A single-precision value as the screens write it: at most 7 significant digits, no
    // trailing zeros (22.4, 32).
    static std::string FloatText(float value);
    // A robot's walking speed as the screens show it, 14 + 0.6 level.
    static std::string RobotSpeedText(int level);
    // A robot's bag as the screens show it, out of 15.
    static std::string RobotCapacityText(int level);
};
