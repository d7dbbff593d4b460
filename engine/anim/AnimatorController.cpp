/*
 * Assembles a controller from chained calls and checks it before anyone can play it. The Builder
 * stores parameters, states and transitions with plain names, and each modifier applies to the
 * state or transition added last, as recorded in last_. Build then turns names into indices, which
 * the Animator uses without range checks, and returns the result as const so that several
 * animators can share it. Bad values throw std::invalid_argument and misplaced modifiers
 * std::logic_error; since the first derives from the second, catching std::logic_error covers
 * both.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

// Linear search over any item type with a `name`; gives the first match, or -1.
template <class T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}

// Says which tests suit which parameter type. Exact equality is limited to ints, and a trigger can
// only be tested for being set.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    using M = AnimatorConditionMode;
    using T = AnimatorParameterType;
    switch (mode) {
        case M::If: return type == T::Bool || type == T::Trigger;
        case M::IfNot: return type == T::Bool;
        case M::Greater:
        case M::Less: return type == T::Float || type == T::Int;
        case M::Equals:
        case M::NotEquals: return type == T::Int;
    }
    // Reached only by a mode value outside the enumeration.
    return false;
}

void Require(bool ok, const std::string& message) {
    if (!ok) throw std::invalid_argument("AnimatorController: " + message);
}

}  // namespace

int AnimatorController::FindParameter(std::string_view name) const { return IndexByName(parameters_, name); }
int AnimatorController::FindState(std::string_view name) const { return IndexByName(states_, name); }

using Builder = AnimatorController::Builder;

Builder& Builder::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    // Must run before the move below, which empties the name that both the search and the message
    // read.
    Require(IndexByName(parameters_, name) < 0, "parameter \"" + name + "\" declared twice");
    parameters_.push_back({std::move(name), type, defaultValue});
    return *this;
}

Builder& Builder::Float(std::string name, float value) {
    return AddParameter(std::move(name), AnimatorParameterType::Float, value);
}
Builder& Builder::Int(std::string name, int value) {
    return AddParameter(std::move(name), AnimatorParameterType::Int, static_cast<float>(value));
}
Builder& Builder::Bool(std::string name, bool value) {
    return AddParameter(std::move(name), AnimatorParameterType::Bool, value ? 1.f : 0.f);
}
Builder& Builder::Trigger(std::string name) { return AddParameter(std::move(name), AnimatorParameterType::Trigger, 0); }

Builder& Builder::State(std::string name, float lengthSeconds) {
    Require(IndexByName(states_, name) < 0, "state \"" + name + "\" declared twice");
    // The Animator divides by this length, so zero cannot be let through; NaN fails the comparison
    // too.
    Require(lengthSeconds > 0, "state \"" + name + "\" needs a positive length");
    AnimatorState state;
    state.name = std::move(name);
    state.length = lengthSeconds;
    states_.push_back(std::move(state));
    // From here Loop, Speed and Event go to this state, and transition modifiers throw until a
    // transition is added.
    last_ = Last::State;
    return *this;
}

// The reference points into the states_ vector, so it must not be kept across another State call,
// which may move the elements.
AnimatorState& Builder::LastState() {
    if (last_ != Last::State) throw std::logic_error("AnimatorController: this modifier applies to a state");
    return states_.back();
}

Builder& Builder::Loop(bool loop) {
    LastState().loop = loop;
    return *this;
}

Builder& Builder::Speed(float speed) {
    AnimatorState& state = LastState();
    // States play forward only.
    Require(speed >= 0, "state \"" + state.name + "\" needs a speed of 0 or more");
    state.speed = speed;
    return *this;
}

Builder& Builder::Event(float normalizedTime, std::string functionName) {
    AnimatorState& state = LastState();
    Require(normalizedTime >= 0 && normalizedTime <= 1, "event \"" + functionName + "\" lies outside [0, 1]");
    auto& events = state.events;
    // Kept sorted so one pass fires them in time order; equal times keep declaration order.
    auto at = std::upper_bound(events.begin(), events.end(), normalizedTime,
                               [](float t, const AnimationEvent& e) { return t < e.normalizedTime; });
    // With events at 0.2 and 0.5, a new one at 0.5 goes in after both.
    events.insert(at, {normalizedTime, std::move(functionName)});
    return *this;
}

Builder& Builder::Transition(std::string from, std::string to) {
    // An empty source is the mark for Any State, so an empty name here would silently turn into a
    // transition from everywhere.
    Require(!from.empty(), "a transition needs a source state");
    // The names are not looked up yet, so a transition may be declared before the states it joins.
    transitions_.push_back({std::move(from), std::move(to), {}, {}});
    last_ = Last::Transition;
    return *this;
}

Builder& Builder::FromAnyState(std::string to) {
    transitions_.push_back({"", std::move(to), {}, {}});
    last_ = Last::Transition;
    return *this;
}

Builder::PendingTransition& Builder::LastTransition() {
    if (last_ != Last::Transition)
        throw std::logic_error("AnimatorController: this modifier applies to a transition");
    return transitions_.back();
}

// Whether the parameter exists and suits the mode is decided in Build, so parameters may also be
// declared later.
Builder& Builder::AddCondition(std::string parameter, AnimatorConditionMode mode, float threshold) {
    LastTransition().conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
}

Builder& Builder::If(std::string p) { return AddCondition(std::move(p), AnimatorConditionMode::If, 0); }
Builder& Builder::IfNot(std::string p) { return AddCondition(std::move(p), AnimatorConditionMode::IfNot, 0); }
Builder& Builder::Greater(std::string p, float t) { return AddCondition(std::move(p), AnimatorConditionMode::Greater, t); }
Builder& Builder::Less(std::string p, float t) { return AddCondition(std::move(p), AnimatorConditionMode::Less, t); }
Builder& Builder::Equals(std::string p, int v) {
    return AddCondition(std::move(p), AnimatorConditionMode::Equals, static_cast<float>(v));
}
Builder& Builder::NotEquals(std::string p, int v) {
    return AddCondition(std::move(p), AnimatorConditionMode::NotEquals, static_cast<float>(v));
}

Builder& Builder::ExitTime(float normalizedTime) {
    PendingTransition& t = LastTransition();
    // Any State has no clock of its own to measure an exit time on.
    if (t.from.empty()) throw std::logic_error("AnimatorController: Any State transitions have no exit time");
    Require(normalizedTime >= 0, "exit time below 0");
    t.settings.hasExitTime = true;
    t.settings.exitTime = normalizedTime;
    return *this;
}

Builder& Builder::Duration(float seconds) {
    Require(seconds >= 0, "negative transition duration");
    LastTransition().settings.duration = seconds;
    return *this;
}

Builder& Builder::CanTransitionToSelf(bool can) {
    PendingTransition& t = LastTransition();
    // The flag is read only in the search through Any State transitions, so on any other it would
    // have no effect.
    if (!t.from.empty()) throw std::logic_error("AnimatorController: only Any State transitions go to themselves");
    t.settings.canTransitionToSelf = can;
    return *this;
}

// Works on copies and leaves the builder unchanged, so it can be extended and built again without
// touching earlier controllers. If a check throws, the half-filled controller is freed by its
// shared pointer.
std::shared_ptr<const AnimatorController> Builder::Build() const {
    Require(!states_.empty(), "no states");
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters_ = parameters_;
    controller->states_ = states_;
    for (const PendingTransition& pending : transitions_) {
        const std::string label = (pending.from.empty() ? "Any State" : pending.from) + " -> " + pending.to;
        AnimatorTransition transition = pending.settings;
        // An index found in the builder's list is valid in the controller, whose copy has the same
        // order.
        transition.destination = IndexByName(states_, pending.to);
        Require(transition.destination >= 0, "transition " + label + ": no state \"" + pending.to + "\"");
        for (const PendingCondition& c : pending.conditions) {
            int index = IndexByName(parameters_, c.parameter);
            Require(index >= 0, "transition " + label + ": no parameter \"" + c.parameter + "\"");
            // Needs the index check above, since -1 would read outside the list.
            Require(ModeFits(c.mode, parameters_[index].type),
                    "transition " + label + ": condition does not fit parameter \"" + c.parameter + "\"");
            transition.conditions.push_back({index, c.mode, c.threshold});
        }
        // A transition with neither could never be taken on purpose.
        Require(transition.hasExitTime || !transition.conditions.empty(),
                "transition " + label + " needs a condition or an exit time");
        // Appending keeps declaration order within each list, and that order decides which
        // transition wins when several hold.
        if (pending.from.empty()) {
            controller->anyState_.push_back(std::move(transition));
        } else {
            int from = IndexByName(states_, pending.from);
            Require(from >= 0, "transition " + label + ": no state \"" + pending.from + "\"");
            controller->states_[from].transitions.push_back(std::move(transition));
        }
    }
    return controller;
}

}  // namespace engine
