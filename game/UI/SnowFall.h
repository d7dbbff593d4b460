// The HUD's snowfall on the snow islands: small flakes drift down over the whole screen, swaying a
// little, and each one that leaves the bottom edge comes back in above the top, so the fall never
// ends. It is only a look: it takes no touches and hides nothing behind it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

class SnowFall : public engine::Behaviour {
public:
    static constexpr int kFlakes = 48;

    // A hidden panel stretched over its parent, carrying the flakes.
    static engine::ui::Widget Layout(std::string name);

    void Start() override;
    void Update() override;

private:
    struct Flake {
        engine::Ref<engine::RectTransform> rect;
        float fallSpeed;  // canvas units per second
        float swayPhase;
    };

    engine::Vector2 Area() const;

    std::vector<Flake> flakes_;
    float time_ = 0;
};
