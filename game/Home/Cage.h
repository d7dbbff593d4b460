// The cage of a battle stage, holding the traveler the stage's win frees. Once the stage is won
// the avatar's gun breaks it, a point per hit; the traveler then steps out and follows the avatar.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"

class Traveler;

class Cage : public engine::Behaviour {
public:
    static constexpr int kHits = 7;
    static constexpr int kCreated = -1;
    static constexpr int kSunk = 0;
    static constexpr int kRaised = 1;
    static constexpr int kCallEmoji = 12;
    static constexpr int kGladEmoji = 8;
    static constexpr float kBubbleSeconds = 1.3f;
    static constexpr float kEffectScale = 1.5f;
    static constexpr float kGladDelay = 0.5f;
    static constexpr float kRescueDelay = 2.f;
    static constexpr float kSunkHeight = -2.3f;
    static constexpr float kSinkSeconds = 0.5f;
    static constexpr float kRiseSeconds = 0.3f;
    static constexpr float kMonsterHealthSeconds = 3.f;

    engine::Ref<engine::GameObject> cover;  // child 0, the bars
    engine::Ref<Traveler> traveler;  // child 1
    engine::Ref<engine::GameObject> bubble;  // child 2
    int guestId = 0;  // the traveler held
    int state = kCreated;
    int hpMax = kHits;
    int hp = kHits;
    std::array<engine::Color, 2> deadColor{engine::Color::white(), engine::Color::white()};

    void Init(int guest);
    // The traveler calls for help for a moment.
    void Show();
    // Broken: the bars burst, and a moment later the traveler steps out, thanks the avatar and
    // the cage sinks away.
    void DoDie();
    void Hide();
    // Raised again; in a battle, as a monster, it takes its health from the hero's weapons.
    void ReShow();

private:
    void Sink();
    void ToughenAsMonster();
};
