/*
 * Turns reward types and partner ids into list positions and puts the matching sprite on an image.
 */
#include "UI/TaskRewardLook.h"

#include <algorithm>

#include "engine/ui/Image.h"

namespace TaskRewardLook {

namespace {
constexpr int kCopper = 5;
}

int RewardIndex(int rewardType) {
    return (rewardType >= 1 && rewardType <= kRewardTypes ? rewardType : kCopper) - 1;
}

// Partner 5 gives entry 3; ids 0 and 1 are raised to 2 and give entry 0.
int PartnerIndex(int partnerId) { return std::max(partnerId, kFirstPartner) - kFirstPartner; }

void Apply(engine::Image* image, const std::vector<std::string>& sprites, int index) {
    if (!image || index < 0 || index >= static_cast<int>(sprites.size())) return;
    image->set_sprite(sprites[static_cast<std::size_t>(index)]);
}

}  // namespace TaskRewardLook
