// The traveler office, where rescued travelers and the service and traveler partners live: its
// body holds one look per season and shows the island's.
#pragma once

#include "engine/core/Component.h"

class TravelerOffice : public engine::Behaviour {
public:
    void Awake() override { InitShape(); }
    void Start() override { InitShape(); }

    void InitShape();
    // The office of the running scene, if it has one.
    static TravelerOffice* Current();
};
