/*
 * Answers questions about stage battles by scanning the rows on each call, so nothing derived is
 * stored. Monster ids and counts are text lists, split on demand and paired by position.
 */
#include "Data/CfgBattle.h"

#include <algorithm>

#include "Data/CfgMonster.h"
#include "Data/ConfigTableRows.h"
#include "Data/ConfigText.h"

ISLEFORGE_JSON(BattleData)

template class ConfigTable<CfgBattle, BattleData>;

namespace {

constexpr int kPackMonsterId = 15;
constexpr int kPackSize = 4;

bool InWave(const BattleData& row, int map, int wave) { return row.map == map && row.wave == wave; }

}  // namespace

const BattleData* CfgBattle::GetData(int map, int wave, int round) const {
    return FindFirst([&](const BattleData& row) { return InWave(row, map, wave) && row.round == round; });
}

int CfgBattle::GetRoundInWave(int map, int wave) const {
    // Takes the highest round number, not the number of rows: rounds 1 and 3 give 3.
    int lastRound = 0;
    for (const BattleData& row : rows()) {
        if (InWave(row, map, wave)) lastRound = std::max(lastRound, row.round);
    }
    return lastRound;
}

int CfgBattle::GetMonsterCountInWave(int map, int wave) const {
    int monsters = 0;
    for (const BattleData& row : rows()) {
        if (!InWave(row, map, wave)) continue;
        const std::vector<int> ids = ConfigText::SplitInts(row.monsterId);
        const std::vector<int> counts = ConfigText::SplitInts(row.count);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (ids[i] <= 0) continue;
            const int count = i < counts.size() ? counts[i] : 0;
            // Ids "3;15" with counts "2;1" add 2 + 4 = 6. Skipping an id of 0 or below leaves the
            // later pairs aligned, since both lists share the index i.
            monsters += ids[i] == kPackMonsterId ? kPackSize * count : count;
        }
    }
    return monsters;
}

std::vector<std::string> CfgBattle::GetMonsterFiguresInMap(int map) const {
    std::vector<std::string> figures;
    for (const BattleData& row : rows()) {
        if (row.map != map) continue;
        for (const int id : ConfigText::SplitInts(row.monsterId)) {
            if (id <= 0) continue;
            std::string figure = CfgMonster::Instance().GetFigure(id);
            // A linear search instead of a set keeps the order in which figures were first met.
            if (std::find(figures.begin(), figures.end(), figure) == figures.end())
                figures.push_back(std::move(figure));
        }
    }
    return figures;
}
