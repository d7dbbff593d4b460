// The trash can: whatever a worker throws in disappears. It lists itself on the island as the
// place thrown tokens fly to; its snow cap (child 0 of its look, child 0) shows only in winter.
#pragma once

#include "engine/core/Component.h"

class Trush : public engine::Behaviour {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
