// The island's timed gem gift stand. With the no-ads perk it shows its gem and countdown bubbles;
// the home clock makes it ready when the merchant's countdown runs out.
#pragma once

#include "engine/core/Component.h"

class GemMerchant : public engine::Behaviour {
public:
    int state = -1;  // -1 bubbles hidden, 1 shown
    bool isReady = false;

    void Init();
    void DoReady();
};
