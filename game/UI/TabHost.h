// Tabs of a screen: one button and one page per tab. Pressing a tab's button shows its page,
// hides the others, marks the button as selected and tells the screen. A screen whose tabs
// filter one page has buttons and no pages.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace engine {
class GameObject;
}  // namespace engine

class TabHost : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Button>> tabs;
    std::vector<engine::Ref<engine::GameObject>> pages;
    // Shown on the selected tab's button (its child "Selected"), hidden on the others.
    static constexpr const char* kSelectedChild = "Selected";
    int index = 0;
    // After a tab is shown, with its index.
    std::function<void(int)> onChanged;

    void Awake() override;
    // Out-of-range indices are ignored.
    void ChangeTab(int tab);
};
