// The engines collection (economy gear) and its bonus block, 0 while nothing is equipped. It lives
// in the home scene only, so every home scene reads its record again.
#pragma once

#include <array>
#include <vector>

#include "Managers/EngineMeta.h"
#include "Managers/Singleton.h"

class EngineManager : public Singleton<EngineManager> {
public:
    static constexpr int kParts = 7;

    std::vector<EngineMeta> engines;
    // Cards and tokens, indexed by gear part.
    std::array<int, kParts> blueprints{};
    std::array<int, kParts> lowTokens{};
    std::array<int, kParts> highTokens{};
    std::array<int, kParts> superTokens{};

    float adProfitBonus = 0;  // added to the ad income boost's factor
    // Visitors' pay: the boat customer's copper rate and pence fraction, the trader's pence
    // fraction and leaf factor.
    float customCopperBonus = 0;
    float customPenceBonus = 0;
    float tradePenceBonus = 0;
    float tradeTicketBonus = 0;
    int speakerBonus = 0;  // seconds added to every hot sale bought
    float gatherSpeedBonus = 0;  // the miner robot's harvest damage grows by this fraction
    // Added to the speed factors of the avatar (0), the Refiner (1) and the Factory robot (2).
    std::array<float, 3> moveSpeedBonus{};
    // Pay fractions by engine slot: 0-3 the machines of those indices, 4 both Gain2 machines, 5
    // the customers.
    std::array<float, 6> profitBonus{};
};
