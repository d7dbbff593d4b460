// A pickup a monster leaves on the arena. It drops in a straight line to a spot nearby, rests
// there, and once the hero comes near it flies to the hero, takes effect and goes back to the
// pool; the win pulls every one that comes to the hero in at once. The kinds add only how far
// they scatter, how big they show, whether they come to the hero and what they grant; the motion
// is shared. It moves only while the battle is fought or won.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Math.h"

class PlayerController;

class Prop : public engine::Behaviour {
public:
    static constexpr float kDropTime = 0.5f;
    static constexpr float kCollectTime = 0.15f;
    static constexpr float kSpeed = 0.06f;  // seconds of flight per unit
    static constexpr float kRestTime = 0.7f;
    // Added to the hero's collect range.
    static constexpr float kReach = 1.f;
    static constexpr float kHeroLift = 0.5f;
    static constexpr float kFlightJitterMin = 0.8f;
    static constexpr float kFlightJitterMax = 1.2f;

    bool isLand = false;
    bool isCollect = false;
    float collectTime = kCollectTime;
    float speed = kSpeed;
    float dropTime = kDropTime;
    float timeLeft = 0;  // in the current phase
    engine::Vector3 startPos;
    engine::Vector3 targetPos;
    engine::Ref<PlayerController> player;

    void OnEnable() override;
    void Update() override;

    // Starts the drop from where the pool put it.
    virtual void Init();
    // Sets off toward the hero; a heart waits while the hero is unhurt.
    void DoPickUp();
    // Copper and hearts come to the hero by themselves and with the win's pull-in.
    virtual bool IsDrawn() const { return false; }
    // What it grants on arrival.
    virtual void PickUp() {}

protected:
    // The further uniform scatter of the landing spot along x and z, beyond the one-unit step.
    virtual float Scatter() const { return 0; }
    virtual bool Waits(const PlayerController&) const { return false; }
    PlayerController* Hero();

private:
    void Fly(float dt, const PlayerController& hero);
    void Drop(float dt);
};
