// The clothes collection (battle gear) and its token stores. It lives across scene changes, so a
// home scene entered from a battle finds it already filled.
#pragma once

#include <array>
#include <vector>

#include "Managers/ClothMeta.h"
#include "Managers/Singleton.h"

class ClothManager : public Singleton<ClothManager> {
public:
    static constexpr int kParts = 7;

    // The hero's battle stats that the equipped clothes add; 0 while nothing is equipped.
    int atk = 0;
    int hp = 0;
    float atkBonus = 0;
    float hpBonus = 0;

    // The weapons' share of the combat power: for every equipped weapon, the hero's boosted
    // attack plus the weapon's attack at its level.
    int CalculateCP() const;
    int GetEquipedCount() const;

    std::vector<ClothMeta> cloths;
    // Cards and tokens, indexed by gear part.
    std::array<int, kParts> blueprints{};
    std::array<int, kParts> lowTokens{};
    std::array<int, kParts> highTokens{};
    std::array<int, kParts> superTokens{};

    // Kept across scene loads from its creation on.
    void Awake() override;
};
