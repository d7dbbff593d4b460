// The trade call screen: brings the next plane before its countdown ends. It stays open until the
// plane lands on the next tick, when the order manager closes it.
#pragma once

#include "UI/VisitorCallLayer.h"

class TradeLayer : public VisitorCallLayer {
public:
    // The countdown runs and no plane is called yet, so a call brings one.
    bool CanCall() const override;

protected:
    float TimeLeft() const override;
    float Cooldown() const override;
    void Call() override;
};
