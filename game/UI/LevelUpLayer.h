// The popup of a new adventure level: the level's badge and two cards, a free one that opens one
// basic clothes bag and one by ad that opens a premium bag (two with the no-ads perk and an ad
// card) and then pays the level row's diamonds, once the bag reveal has closed.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "Managers/PropMeta.h"
#include "UI/LevelRewardLayer.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class GameObject;
}  // namespace engine

class LevelUpLayer : public LevelRewardLayer {
public:
    static constexpr int kBasicBag = 0;
    static constexpr int kPremiumBag = 1;

    // Draws and grants `repeat` clothes bags of grade `index` and shows their reveal, whose close
    // runs the next presentation step; true when a reveal opened. The shop fills it while it lives.
    static inline std::function<bool(int index, int repeat)> openClothBag;

    engine::Ref<engine::Transform> stageNode;  // the badge; child 0 the level's text
    engine::Ref<engine::Text> txtNum;

    void Init();
    void AdRewardCallfunc(int multiplier) override;
    void OpenBagCallFunc(int multiplier);

protected:
    void OnOpen() override;
    void AfterClose() override;

private:
    int LevelDiamonds() const;
    void TakeFreeCard() override;
};
