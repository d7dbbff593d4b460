// The popup of a new star level: the level's badge and two reward cards, a free one (half the
// island's profit per minute and 10 diamonds) and one by ad (five times that pence and the star
// row's diamonds, doubled with the no-ads perk and an ad card). The chosen rewards go to the
// reward popup when it closes, and the star level's follow-up is applied: the offers and
// announcements it queues behind the popup, and what it unlocks at once.
//
// Closed without a claim (its close button, the back key) it grants nothing, but the level's
// follow-up still runs and the next queued step with it.
#pragma once

#include <array>
#include <vector>

#include "Managers/PropMeta.h"
#include "UI/LevelRewardLayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/math/BigDecimal.h"

namespace engine {
class GameObject;
}  // namespace engine

class LevelStarUpLayer : public LevelRewardLayer {
public:
    static constexpr int kFreeDiamonds = 10;
    static constexpr int kAdPenceFactor = 5;

    engine::Ref<engine::Transform> chapterNode;  // the badge; child 0 the level's text
    engine::Ref<engine::Text> txtPence;
    engine::Ref<engine::Text> txtDiamond;
    engine::Ref<engine::Text> txtPence2;
    engine::BigDecimal profit;

    void AdRewardCallfunc(int multiplier) override;
    void OpenBagCallFunc(int multiplier);

    // What reaching the star level queues behind the reward popup and unlocks at once.
    static void ApplyFollowUp(int level);

protected:
    void OnOpen() override;
    void OnClose() override;
    void AfterClose() override;

private:
    int StarGems() const;
    void TakeFreeCard() override;
};
