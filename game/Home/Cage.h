// The cage of a battle stage, holding the traveler the stage's win frees. Once the stage is won
// the avatar's gun breaks it, a point per hit.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Cage : public engine::Behaviour {
public:
    static constexpr int kHits = 7;
    static constexpr int kCreated = -1;
    static constexpr int kSunk = 0;
    static constexpr int kRaised = 1;

    engine::Ref<engine::GameObject> cover;  // child 0, the bars
    engine::Ref<engine::GameObject> traveler;  // child 1
    engine::Ref<engine::GameObject> bubble;  // child 2
    int guestId = 0;  // the traveler held
    int state = kCreated;
    int hpMax = kHits;
    int hp = kHits;

    static constexpr float kBubbleSeconds = 1.3f;

    void Init(int guest);
    // The traveler calls for help for a moment.
    void Show();
};
