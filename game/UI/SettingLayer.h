// The settings screen.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include "UI/LayerBase.h"

class SettingLayer : public LayerBase {
public:
};
