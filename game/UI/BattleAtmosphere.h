// The battle's screen edges: a full-screen tint and edge pieces that slide in when the raid
// starts and out on a win, and a big pulsing overlay for the hero's death and the boss warning.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class BattleAtmosphere : public engine::Behaviour {
public:
    static constexpr float kSlide = 50.f;
    static constexpr float kBigScale = 1.8f;

    engine::Ref<engine::Image> image;  // child 0
    std::vector<engine::Ref<engine::Image>> horns;  // every image under child 1
    engine::Ref<engine::Image> bigImage;  // child 2
    // The tint's strength when fully shown: the alpha it was built with. It starts clear.
    float tintAlpha = 0;

    void Start() override;

    void Show();
    void Hide();
    void ShowBig();
    void HideBig();
    // 3.8 s: in, five pulses, out.
    void DoBreath();

private:
    // `inward` slides each piece toward the screen's middle along the axes it is anchored on.
    void SlideHorns(bool inward, float delay, bool unscaled);
};
