// AnimatorController: the shared, immutable description of a state machine that Animators play,
// declared in code by scene builders with AnimatorController::Builder. It has parameters (float,
// int, bool, trigger) with defaults, states (a clip length in seconds, looping, a speed, clip
// events at normalized times) and transitions from a state or from Any State, taken when all their
// conditions hold and, with an exit time, once the state has played that far.
//
// One layer only; there are no poses, blend trees or sub-state machines: a state is a clock that
// the game reads (name, normalized time) and that fires events.
//
//   auto controller = AnimatorController::Builder()
//       .Bool("IsMove").Trigger("Attack")
//       .State("Stand", 1.f).Loop()
//       .State("Move", 0.8f).Loop()
//       .State("Attack", 0.5f).Event(0.4f, "DoTarget")
//       .Transition("Stand", "Move").If("IsMove")
//       .Transition("Move", "Stand").IfNot("IsMove")
//       .FromAnyState("Attack").If("Attack").CanTransitionToSelf(false)
//       .Transition("Attack", "Stand").ExitTime(1.f)
//       .Build();
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    // The default, read as the parameter's type (bools and triggers: non-zero is set).
    float defaultValue = 0;
};

// If and IfNot test bools and triggers (IfNot bools only); Greater and Less floats and ints;
// Equals and NotEquals ints.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

struct AnimatorCondition {
    int parameter = 0;  // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int destination = 0;  // state index
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    // Normalized time the source state must reach. Below 1 on a looping state it applies to every
    // loop: the transition may leave from that point to the end of each pass.
    float exitTime = 0;
    // Seconds (of animator time) before the destination becomes the current state; both states
    // play meanwhile. 0 switches at once.
    float duration = 0;
    // Any State transitions only: whether it may restart the state it leads to.
    bool canTransitionToSelf = true;
};

struct AnimationEvent {
    float normalizedTime = 0;  // in [0, 1] of one pass of the clip
    std::string functionName;
};

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds of one pass at speed 1
    bool loop = false;
    float speed = 1;
    std::vector<AnimationEvent> events;  // sorted by time
    std::vector<AnimatorTransition> transitions;  // in priority order
};

class AnimatorController {
public:
    class Builder;

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    // Checked before the current state's own transitions.
    const std::vector<AnimatorTransition>& anyStateTransitions() const { return anyState_; }
    // The first state declared.
    int defaultState() const { return 0; }

    // -1 when there is none of that name.
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

private:
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> anyState_;
};

// Declarations apply in order; a modifier applies to the state or transition declared last and
// throws std::logic_error when that is the wrong kind. Build checks names and kinds and throws
// std::invalid_argument on a mistake, so a broken controller fails where the scene declares it.
class AnimatorController::Builder {
public:
    Builder& Float(std::string name, float defaultValue = 0);
    Builder& Int(std::string name, int defaultValue = 0);
    Builder& Bool(std::string name, bool defaultValue = false);
    Builder& Trigger(std::string name);

    Builder& State(std::string name, float lengthSeconds);
    Builder& Loop(bool loop = true);
    Builder& Speed(float speed);
    Builder& Event(float normalizedTime, std::string functionName);

    Builder& Transition(std::string from, std::string to);
    Builder& FromAnyState(std::string to);
    Builder& If(std::string parameter);
    Builder& IfNot(std::string parameter);
    Builder& Greater(std::string parameter, float threshold);
    Builder& Less(std::string parameter, float threshold);
    Builder& Equals(std::string parameter, int value);
    Builder& NotEquals(std::string parameter, int value);
    Builder& ExitTime(float normalizedTime);
    Builder& Duration(float seconds);
    Builder& CanTransitionToSelf(bool can);

    std::shared_ptr<const AnimatorController> Build() const;

private:
    struct PendingCondition {
        std::string parameter;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct PendingTransition {
        std::string from;  // empty: Any State
        std::string to;
        std::vector<PendingCondition> conditions;
        AnimatorTransition settings;
    };
    enum class Last { Nothing, State, Transition };

    Builder& AddParameter(std::string name, AnimatorParameterType type, float defaultValue);
    Builder& AddCondition(std::string parameter, AnimatorConditionMode mode, float threshold);
    AnimatorState& LastState();
    PendingTransition& LastTransition();

    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<PendingTransition> transitions_;
    Last last_ = Last::Nothing;
};

}  // namespace engine
