// The gem merchant's pad: the avatar stepping on it takes a ready gift with the no-ads perk, and
// is offered the perk without it.
#pragma once

#include <vector>

#include "Managers/PropMeta.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GemMerchant;

class MerchantTrigger : public engine::Behaviour {
public:
    static constexpr int kGiftDiamonds = 10;

    engine::Ref<GemMerchant> merchant;
    std::vector<PropMeta> rewardList;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnDestroy() override;
};
