/*
 * Fills the widgets of one upgrade line and formats robot values; it keeps no state beyond the
 * widget references, and ShowCost skips those that are unset.
 */
#include "UI/UpgradeRow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Tools/Number.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/i18n/LocalizedText.h"

namespace {

constexpr int kShownBagCap = 15;

}  // namespace

void UpgradeRow::ShowLevel(engine::Text* text, int level) {
    engine::LocalizedText::Compose(text, [level] { return engine::Localization::Instance().Get("Lv") + std::to_string(level); });
}

void UpgradeRow::ShowCost(const engine::BigDecimal& require, const engine::BigDecimal& pence, bool maxed) const {
    if (cost) cost->set_text(Number::Numdispose(require));
    // A cost equal to the pence still counts as affordable.
    const bool affordable = require <= pence;
    if (btn) btn->set_interactable(affordable && !maxed);
    if (oldBtn) {
        oldBtn->set_factor(affordable ? 0.f : 1.f);
        oldBtn->gameObject()->SetActive(!maxed);
    }
}

std::string UpgradeRow::FloatText(float value) {
    char text[32];
    // Seven digits hide single-precision noise: level 14 gives 14 + 8.4, shown as 22.4.
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

std::string UpgradeRow::RobotSpeedText(int level) { return FloatText(14 + 0.6f * static_cast<float>(level)); }

std::string UpgradeRow::RobotCapacityText(int level) {
    // Half the level, with halves rounded up: levels 1 and 2 give 1, level 3 gives 2, and level 29
    // reaches the cap of 15.
    const int bag = std::min(static_cast<int>(std::floor(0.5f * static_cast<float>(level) + 0.5f)), kShownBagCap);
    return std::to_string(bag) + "/" + std::to_string(kShownBagCap);
}
