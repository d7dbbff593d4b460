/*
 * Leads button presses and direct calls through ChangeTab, which stores the index and switches the
 * pages before it calls onChanged, so the listener finds the new state in place.
 */
#include "UI/TabHost.h"

#include <algorithm>

#include "engine/core/GameObject.h"

void TabHost::Awake() {
    engine::Ref<TabHost> self(this);
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (!tabs[i]) continue;
        tabs[i]->onClick.AddListener([self, i] {
            if (self) self->ChangeTab(static_cast<int>(i));
        });
    }
}

void TabHost::ChangeTab(int tab) {
    // The longer list sets the limit: four buttons without pages still accept 0 to 3.
    if (tab < 0 || tab >= static_cast<int>(std::max(pages.size(), tabs.size()))) return;
    index = tab;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const bool selected = static_cast<int>(i) == tab;
        if (pages[i]) pages[i]->SetActive(selected);
        if (i < tabs.size() && tabs[i]) {
            if (engine::GameObject* mark = tabs[i]->gameObject()->Find(kSelectedChild)) mark->SetActive(selected);
        }
    }
    if (onChanged) onChanged(tab);
}
