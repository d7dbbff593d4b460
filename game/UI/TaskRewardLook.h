// The reward picture of a task row, shared by the banner and the task list's cells: the icon and
// frame lists are indexed by reward type - 1, partner pictures by partner id - 2.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Image;
}

namespace TaskRewardLook {

inline constexpr int kRewardTypes = 12;
inline constexpr int kPartnerCard = 7;
inline constexpr int kFirstPartner = 2;

// The entry of a reward type; types outside 1-12 pay copper and show copper's picture.
int RewardIndex(int rewardType);
// The entry of a partner id; ids below the first partner show the first partner.
int PartnerIndex(int partnerId);
// Puts entry `index` of `sprites` on the image; nothing when the list is shorter.
void Apply(engine::Image* image, const std::vector<std::string>& sprites, int index);

}  // namespace TaskRewardLook
