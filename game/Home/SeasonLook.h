// A building's or prop's seasonal looks: one child per season, only the island's season shown.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class SeasonLook : public engine::Behaviour {
public:
    void Show(int season) {
        engine::GameObject* self = gameObject();
        for (int i = 0; i < self->childCount(); ++i) self->GetChild(i)->SetActive(i == season);
    }
};
