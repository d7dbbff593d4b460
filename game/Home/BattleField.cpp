#include "Home/BattleField.h"

#include <cstdlib>
#include <sstream>
#include <string>

#include "Data/CfgChapter.h"
#include "Managers/HomeManager.h"

void BattleField::Init() {
    stageIds.fill(0);
    const int circulate = HomeManager::Instance() ? HomeManager::Instance()->circulate : 0;
    const ChapterData* row = CfgChapter::Instance().GetData(circulate + 1);
    if (!row) return;
    std::istringstream list(row->Battle);
    std::string id;
    for (int i = 0; i < kStages && std::getline(list, id, ';'); ++i) stageIds[i] = std::atoi(id.c_str());
}
