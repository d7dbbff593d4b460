// The resource hint frame.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include "UI/LayerBase.h"

class ResourseFrame : public LayerBase {
public:
    ResourseFrame() {
        counted = false;
    }
    int index = 0;
    void Init(int which) { index = which; }
};
