// The battle hand-off record: what the island tells a battle and what the battle hands back. It
// lives across every scene change of a run: it keeps its object alive when it starts, and the copy
// each newly loaded scene brings destroys itself (the first instance wins). Never saved whole.
#pragma once

#include <array>

#include "Managers/Singleton.h"
#include "engine/math/BigDecimal.h"

class FabManager : public Singleton<FabManager> {
public:
    int roleId = 0;  // the hero look, loaded from "roleId"
    bool isBattled = false;  // a trip to a battle is under way
    int mode = 0;  // 0 a stage battle, 1 to 4 a challenge mode
    // The stage fought (then the next one once its win is claimed), or the challenge level.
    int battleMap = 1;
    int honor = 0;  // earned by the last claimed stage win
    int exp = 0;  // adventure exp waiting to be granted at home
    // Before the battle the base of its pence rewards; after a claimed stage win what it earned.
    engine::BigDecimal pence;
    std::array<float, 2> techValues{};  // flat hero attack and health from the tech tree
    std::array<float, 2> partnerValues{};  // hero attack and health fractions from partners
    // Reward boxes won, a count per kind: two partner box kinds, cloth bags, engine bags.
    std::array<int, 4> boxList{};
    bool result = false;  // the battle just played was won
    int season = 0;  // the island's season at the hand-off: the stage arena's land and music
    bool isUp = false;  // the player has just arrived from the previous island
    // The save writes the matching record only while its flag is set, then clears it.
    bool isClothChanged = false;
    bool isEngineChanged = false;
    bool isPartnerChanged = false;
    bool isWeaponChanged = false;
    bool isAd = false;  // a reward of the last battle was taken the ad way; counted once at home

    void Start() override;
};
