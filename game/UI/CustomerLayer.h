// The customer call screen: brings the next boat customer before its countdown ends. The call
// closes it.
#pragma once

#include "UI/VisitorCallLayer.h"

class CustomerLayer : public VisitorCallLayer {
public:
    // The boat is away and its customer free, so a call brings one.
    bool CanCall() const override;

protected:
    float TimeLeft() const override;
    float Cooldown() const override;
    void Call() override;
};
