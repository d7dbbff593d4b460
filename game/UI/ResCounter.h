// A wallet counter: an icon, the amount in the short number form and a plus button that the top
// bar shows only while a screen is open.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/BigDecimal.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}  // namespace engine

class ResCounter : public engine::Behaviour {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> txtCount;
    engine::Ref<engine::GameObject> btnPlus;

    void Show(const engine::BigDecimal& amount);
    void ShowPlus(bool shown);
};
