// The partner detail frame.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include "Managers/PartnerMeta.h"
#include "UI/LayerBase.h"

class PartnerFrame : public LayerBase {
public:
    PartnerFrame() {
        counted = false;
    }
    PartnerMeta data;
    void Init(const PartnerMeta& partner) { data = partner; }
};
