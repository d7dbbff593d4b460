// The offline earnings screen.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include "UI/LayerBase.h"

class OfflineLayer : public LayerBase {
public:
};
