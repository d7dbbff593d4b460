// The demand bubble over a waiting visitor: the product's icon, the items still wanted and a strip
// that fills as they arrive; a check mark once the order is met. It lives on the island's world
// canvas and follows its visitor while the mark shows.
#pragma once

#include <string>
#include <vector>

#include "Home/GainsType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Image;
class Prefab;
class Text;
}  // namespace engine

class Customer;

class CustomerBubble : public engine::Behaviour {
public:
    static constexpr float kMarkSeconds = 0.15f;

    engine::Ref<engine::Transform> bg;  // child 0
    engine::Ref<engine::Image> strip;   // child 0 of bg
    engine::Ref<engine::Image> icon;    // child 1 of bg
    engine::Ref<engine::Text> txt;      // child 2 of bg
    engine::Ref<engine::GameObject> markOK;  // child 3 of bg
    engine::Ref<engine::Animator> anim;
    std::vector<std::string> sprites;  // by GainsType value
    engine::Ref<Customer> customer;

    // The bubble as the island makes it for each visitor.
    static const engine::Prefab& Template();

    void Awake() override;
    void LateUpdate() override;

    void Show(GainsType type);
    void UpdateBar(int num, int numMax);
    void Hide();
    void DoMark();
    void UpdateStr(const std::string& str);
};
