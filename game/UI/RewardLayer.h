// The home scene's reward popup. The router hands it lists of reward items; the cells pop in one
// after another in rows of four (the last, partial row centred), the popup becomes closable
// after the last one and closes by itself 4.5 s later. Nothing is credited before it closes: the
// close credits every cell, last to first, to the manager that owns its kind and flies its icons
// to the HUD, then lowers the layer count, frees the avatar and runs the next presentation step
// 0.2 s later (unless a star level-up will).
//
// A list handed over while the popup is open joins the cells already shown, laid out after
// them. Each automatic close belongs to the list that started it: a newer list, or a later
// opening of the popup, voids it.
#pragma once

#include <vector>

#include "Managers/PropMeta.h"
#include "UI/ItemProp.h"
#include "UI/LayerBase.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Prefab.h"

class RewardLayer : public LayerBase {
public:
    static constexpr int kRowLength = 4;
    static constexpr float kCellPitch = 200;
    static constexpr float kFirstRowY = 20;
    static constexpr float kFirstCellDelay = 0.2f;
    static constexpr float kCellStagger = 0.15f;
    static constexpr float kCellFadeSeconds = 0.2f;
    static constexpr float kCellPopScale = 3;
    static constexpr float kCellShrinkSeconds = 0.2f;
    static constexpr float kCellSettleScale = 0.8f;
    static constexpr float kCellSettleSeconds = 0.1f;
    static constexpr float kAutoCloseSeconds = 4.5f;
    static constexpr float kCallBackDelay = 0.2f;
    static constexpr float kPartnerFlySeconds = 0.3f;
    static constexpr float kPartnerFlyScale = 0.2f;

    engine::Ref<engine::Image> mask;  // also the kit's backdrop; the title is its panel
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::Transform> titleNode;
    const engine::Prefab* itemPrefab = nullptr;
    bool closable = false;
    std::vector<engine::Ref<ItemProp>> items;
    bool isCallbackDelay = false;
    engine::AudioClipPtr showSound;
    engine::AudioClipPtr openSound;

    void OpenRewards(const std::vector<PropMeta>& props);

    // Where cell i of a list of n stands under the content.
    static engine::Vector3 CellPosition(int i, int n);

protected:
    void OnOpen() override;
    void OnClose() override;
    void AfterClose() override;
    bool CanClose() const override { return closable; }

private:
    ItemProp* TakeCell();
    void Credit();
    void FlyPartnerCard(ItemProp& cell);

    // Names the list the pending automatic close was started for.
    int listSerial_ = 0;
};
