// Animator: plays an AnimatorController on its object. It holds the parameter values, the current
// state and its normalized time, takes transitions and fires clip events.
//
// Each frame, after the game's Update (it runs late in the Update phase), it advances the current
// state by scaled frame time × speed × the state's speed, then takes at most one transition (Any
// State transitions first, then the current state's, each in declaration order); the triggers a
// transition tests are consumed when it is taken, other triggers stay set. A transition with a
// duration keeps the source state current for that many seconds while the destination already
// plays, then switches; without one it switches at once. At speed 0 time stands still but
// transitions on parameters are still taken.
//
// Clip events crossed during the frame (each loop pass of a looping state, once for a state that
// does not loop; an event at the state's start time fires on entering it) are sent after the
// frame's update, in time order, to the object's AnimationEvents.
//
// Normalized time counts passes: it grows past 1, also for states that do not loop. Only layer 0
// exists; other layers read as empty. Deactivating the object resets the animator to its default
// state and parameter defaults when it is next activated; disabling only the component pauses it.
// Setting a parameter that the controller lacks, or one of another kind, does nothing.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;           // empty without a controller
    float normalizedTime = 0;   // passes played; the fraction is the position in the current pass
    float length = 0;           // seconds of one pass at animator speed 1 (the state's speed applied)
    float speed = 1;            // the state's speed
    bool loop = false;

    // Matches the state's name, with or without the layer prefix "Base Layer.".
    bool IsName(std::string_view stateName) const;
};

class Animator : public Behaviour {
public:
    // After the game's behaviours, so parameters set in this frame's Update act in this frame.
    static constexpr int executionOrder = 32000;

    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // Starts over in the default state with the parameter defaults.
    void set_controller(std::shared_ptr<const AnimatorController> controller);

    // Multiplies the animator's time; 0 freezes it.
    float speed = 1;

    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    // Also reads a trigger: true while set.
    bool GetBool(std::string_view name) const;

    // Jumps to the state now, ending any transition; unknown names do nothing.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // One state's clock. `entered` marks a state just entered: its events at the entry time are
    // still owed.
    struct Playback {
        int state = -1;
        double normalizedTime = 0;
        bool entered = false;
    };
    struct PendingEvent {
        const std::string* name;  // into the controller, kept alive while sending
        double when;              // position within the frame's step, 0..1, for time order
    };

    void Reset();
    void Step(float dt);
    void Advance(Playback& playback, float dt);
    // Called only for a state with events.
    void Collect(const AnimatorState& state, double from, double to, bool fromIncluded, double instantWhen);
    const AnimatorTransition* FindTransition(double from, double to);
    bool ConditionsHold(const AnimatorTransition& transition) const;
    bool ExitTimeReached(const AnimatorTransition& transition, double from, double to) const;
    void Take(const AnimatorTransition& transition);
    // Called only once some were collected.
    void SendEvents();
    int Parameter(std::string_view name, AnimatorParameterType type) const;
    void SetValue(int parameter, double value);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<double> values_;  // per parameter; bools and triggers as 0 or 1
    // Counts changes of values_. Transitions without an exit time depend on the parameters and
    // the state alone: once none held in the state and values recorded here, they are not
    // tested again until one of the two changes.
    unsigned valuesVersion_ = 0;
    int quietState_ = -1;
    unsigned quietVersion_ = 0;
    Playback current_;
    Playback next_;  // the destination during a transition
    bool inTransition_ = false;
    float transitionElapsed_ = 0;
    float transitionDuration_ = 0;
    bool resetOnEnable_ = false;
    std::vector<PendingEvent> events_;
};

}  // namespace engine
