// The payout screen of a served customer.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include "UI/LayerBase.h"

class CustomerRewardLayer : public LayerBase {
public:
};
