// The fractions the clothes add to weapons by element and by weapon tag - 1.
#pragma once

#include <array>

struct GearBonuses {
    static constexpr int kElements = 4;
    static constexpr int kTags = 8;

    std::array<float, kElements> elementAtks{};
    std::array<float, kElements> elementSpeeds{};
    std::array<float, kElements> elementCrits{};
    std::array<float, kElements> elementRecovers{};
    std::array<float, kTags> tagAtks{};
    std::array<float, kTags> tagSpeeds{};
    std::array<float, kTags> tagCrits{};
    std::array<float, kTags> tagRecovers{};
};
