// The adventure idle rewards screen.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include "UI/LayerBase.h"

class IdleLayer : public LayerBase {
public:
};
