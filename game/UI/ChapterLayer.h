// The island map.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include "UI/LayerBase.h"

class ChapterLayer : public LayerBase {
public:
    ChapterLayer() {
        resIndex = 4;
    }
};
