// The opening comic.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include "UI/LayerBase.h"

class ComicLayer : public LayerBase {
public:
    ComicLayer() {
        counted = false;
        motion = ScreenMotionKind::None;
    }
};
