// A one-shot flash over a weapon (equipped into a slot, or levelled up): each time it is
// enabled it swells and fades out, then switches itself off.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class WeaponFlash : public engine::Behaviour {
public:
    static constexpr float kSeconds = 0.4f;
    static constexpr float kFromScale = 0.6f, kToScale = 1.4f;
    static constexpr float kAlpha = 0.7f;

    engine::Ref<engine::Image> image;

    void OnEnable() override;
    void OnDisable() override;
};
