// The island's fountain: one model per season among its first four children.
#pragma once

#include "engine/core/Component.h"

class Fountain : public engine::Behaviour {
public:
    void Awake() override { ShowSeason(); }
    void Start() override { ShowSeason(); }

private:
    void ShowSeason();
};
