// The adventure level-up screen.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include "UI/LayerBase.h"

class LevelUpLayer : public LayerBase {
public:
};
