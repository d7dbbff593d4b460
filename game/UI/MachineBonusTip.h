// The tip on the machine screen that shows the engine equipped for the machine and the pay bonus
// it gives; it slides in from the left and opens the engine's detail screen when tapped.
#pragma once

#include <array>
#include <string>

#include "Managers/EngineMeta.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class MachineBonusTip : public engine::Behaviour {
public:
    static constexpr int kTiers = 6;
    static constexpr float kHiddenX = -165;
    static constexpr float kShownX = 135;
    static constexpr float kSlideSeconds = 0.2f;

    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> txtBonus;
    // Backgrounds by quality tier.
    std::array<std::string, kTiers> spriteBg{};
    // Engine icons are named by this prefix and the engine's table id.
    std::string spriteIcon = "icon_engine_";
    EngineMeta data;

    // The background tier of an engine quality: 0-2 as they are, 3-5, 6-9 and 10 on one each.
    static int QualityTier(int quality);
    // "+N%", the pay bonus of the engine's slot in whole percent, a half going to the even side.
    static std::string BonusText(const EngineMeta& engine);

    void Show(const EngineMeta& engine);
    void Hide();
    // The tap on the tip.
    void OpenFrame();
};
