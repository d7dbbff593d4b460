// The new island's unlock pages.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include "UI/LayerBase.h"

class NewUnlockLayer : public LayerBase {
public:
};
