// The trade screen.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include "UI/BuildingLayer.h"

class TradeLayer : public BuildingLayer {
public:
};
