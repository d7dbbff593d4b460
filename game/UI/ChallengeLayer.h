// The challenge screen.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include "UI/LayerBase.h"

class ChallengeLayer : public LayerBase {
public:
};
