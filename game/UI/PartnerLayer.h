// The partners screen: three tabs (machine, service and traveler partners), each a grid of
// partner cells in three sections (owned; obtainable and locked; not on this island), with a red
// mark on every cell and tab that has something to do. The cells are made once, the first time
// the screen starts, and are re-sorted and redrawn from then on.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Managers/PartnerMeta.h"
#include "UI/LayerBase.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class GameObject;
}  // namespace engine

class ItemPartner;
class PooledList;
class TabHost;

class PartnerLayer : public LayerBase {
public:
    static constexpr int kTabs = 3;
    static constexpr float kColumnStep = 342;
    static constexpr float kRowStep = 540;
    static constexpr float kOwnedTop = -552;
    static constexpr float kSectionTop = -220;
    static constexpr float kHeaderY = 110;
    static constexpr float kFirstSection = 332;
    static constexpr float kHeaderGap = 140;
    static constexpr float kLastHeaderGap = 160;
    static constexpr float kBottomGap = 230;
    static constexpr float kTopY = -100;

    PartnerLayer() { resIndex = 2; }

    std::vector<engine::Ref<ItemPartner>> items;
    int tab = 0;
    std::array<engine::Ref<engine::Image>, kTabs> titles;
    engine::Ref<TabHost> tabHost;
    std::array<engine::Ref<engine::GameObject>, kTabs> tabMarks;
    engine::Ref<engine::Image> bgNode;
    engine::Ref<engine::Image> bgInner;
    std::vector<std::string> titleSprites;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::RectTransform> viewport;
    engine::Ref<PooledList> cells;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void RefreshCard(const PartnerMeta& data);
    void RefreshCosts();
    void RefreshRedMark();
    void RefreshItemRedMark(int cfgId);
    void RefreshContent(bool isUpdate);
    void RefreshDesc();
    void DoSwitch(int index);

    static int TabOf(int cfgId);
    ItemPartner* CellOf(int cfgId) const;

protected:
    void OnOpen() override;
    void AfterClose() override;

private:
    float LaySection(int state, int lowest, float a, float top, float gap, int header);
    bool built_ = false;
};
