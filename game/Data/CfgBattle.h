// The spawn rounds of the stage battles. Rows are found by map, wave and round, not by key.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Data/ConfigTable.h"

// One spawn round of a stage battle.
struct BattleData {
    int id = 0;
    int wave = 0;           // from 1 within the battle
    int round = 0;          // from 1 within the wave
    std::string monsterId;  // ";" list of monster ids
    std::string count;      // ";" list of counts, one per monster id
    int map = 0;            // battle map number
};
ISLEFORGE_FIELDS(BattleData, id, wave, round, monsterId, count, map)

class CfgBattle : public ConfigTable<CfgBattle, BattleData> {
public:
    static constexpr std::string_view resource = "Config/cfg_battle";

    // The first row of that round in resource order; nullptr when there is none.
    const BattleData* GetData(int map, int wave, int round) const;
    // The last round of the wave; 0 when the map has no such wave.
    int GetRoundInWave(int map, int wave) const;
    // The monsters the wave sends: the counts beside positive monster ids, where a count of
    // monster 15 stands for four monsters. A count missing from its list reads 0.
    int GetMonsterCountInWave(int map, int wave) const;
    // The distinct figures of the map's monsters, in the order first met ("0" for an id without a
    // monster row).
    std::vector<std::string> GetMonsterFiguresInMap(int map) const;
};

extern template class ConfigTable<CfgBattle, BattleData>;
