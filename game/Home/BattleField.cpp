/*
 * Splits the chapter row's ';' list into stage ids and passes each spot its id, status and index.
 * The statuses must already be restored from the save, because Init reads them as its input. Each
 * BattleStage then settles its own status.
 */
#include "Home/BattleField.h"

#include <cstdlib>
#include <sstream>
#include <string>

#include "Data/CfgChapter.h"
#include "Home/BattleStage.h"
#include "Managers/HomeManager.h"
#include "engine/core/GameObject.h"

void BattleField::Init() {
    stageIds.fill(0);
    const int circulate = HomeManager::Instance() ? HomeManager::Instance()->circulate : 0;
    const ChapterData* row = CfgChapter::Instance().GetData(circulate + 1);
    // An island counter past the chapters names no stages: what the save holds stays as it is.
    if (!row) return;
    std::istringstream list(row->Battle);
    std::string id;
    int count = 0;
    for (; count < kStages && std::getline(list, id, ';'); ++count) stageIds[static_cast<std::size_t>(count)] = std::atoi(id.c_str());
    for (int i = 0; i < kStages; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // With four ids in the row, spots 4 and 5 are forced to kStageNone whatever the save held,
        // and are set up with stage id 0.
        if (i >= count) status[slot] = kStageNone;
        BattleStage* stage = Stage(i);
        if (!stage) continue;
        if (i < count) stage->Init(stageIds[slot], status[slot], i);
        else stage->Init(0, kStageNone, i);
    }
}

BattleStage* BattleField::Stage(int index) const {
    if (index < 0 || index >= kStages) return nullptr;
    const engine::Transform* spot = stages[static_cast<std::size_t>(index)].get();
    return spot ? spot->gameObject()->GetComponent<BattleStage>() : nullptr;
}
