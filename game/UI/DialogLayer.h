// The dialog screen: a row of the dialog table said by a speaker, or words given as they stand.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include <string>

#include "UI/LayerBase.h"
#include "engine/core/Transform.h"

class DialogLayer : public LayerBase {
public:
    int dialogId = 0;
    engine::Ref<engine::Transform> target;
    std::string words;
    std::string wordsTitle;
    int figureId = 0;
    void Init(int id, engine::Transform* speaker) { dialogId = id; target = speaker; words.clear(); }
    void InitWords(std::string str, std::string titleText, int id, int figure) {
        words = std::move(str);
        wordsTitle = std::move(titleText);
        dialogId = id;
        figureId = figure;
    }
};
