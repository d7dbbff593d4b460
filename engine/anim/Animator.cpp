/*
 * Runs a state machine on two clocks, current_ and, during a transition, next_. Step advances them
 * and gathers the events they cross, then either finishes the running transition or lets
 * FindTransition pick one for Take, and sends the events last, so handlers see states already
 * settled for the frame. The setters write values_ and raise valuesVersion_, which tells
 * FindTransition whether parameter tests can be skipped. Without a controller the state index is
 * -1, so Step, Play and the state query return before using it.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/AnimationEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/SmallSort.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
constexpr std::string_view kLayerPrefix = "Base Layer.";
}  // namespace

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
    if (name.empty()) return false;
    if (stateName == name) return true;
    // The exact size rules out extra text between prefix and name: for "Run" only a 14-character
    // string can match.
    return stateName.size() == kLayerPrefix.size() + name.size() && stateName.starts_with(kLayerPrefix) &&
           stateName.ends_with(name);
}

void Animator::set_controller(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Reset();
}

// Raising the version discards the quiet record, which could otherwise match the same state index
// in a new controller and suppress its transitions. The default state starts as entered, so its
// events at time 0 go out with the first step.
void Animator::Reset() {
    values_.clear();
    ++valuesVersion_;
    inTransition_ = false;
    current_ = next_ = Playback{};
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters()) values_.push_back(p.defaultValue);
    current_ = {controller_->defaultState(), 0, true};
}

// Parameters set while the object was inactive are lost here, because the reset runs on
// activation.
void Animator::OnEnable() {
    if (!resetOnEnable_) return;
    resetOnEnable_ = false;
    Reset();
}

void Animator::OnDisable() {
    // The object went inactive (not just the component): it comes back fresh.
    if (!gameObject()->activeInHierarchy()) resetOnEnable_ = true;
}

// A missing name and a wrong type both give -1, which the setters ignore and the getters read as
// zero or false.
int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
    if (!controller_) return -1;
    int index = controller_->FindParameter(name);
    if (index < 0 || controller_->parameters()[index].type != type) return -1;
    return index;
}

void Animator::SetValue(int parameter, double value) {
    // Only a real change counts, so game code that writes the same value every frame does not
    // force the transitions to be tested again.
    if (values_[parameter] != value) ++valuesVersion_;
    values_[parameter] = value;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Parameter(name, AnimatorParameterType::Float); i >= 0) SetValue(i, value);
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Parameter(name, AnimatorParameterType::Int); i >= 0) SetValue(i, value);
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Parameter(name, AnimatorParameterType::Bool); i >= 0) SetValue(i, value ? 1 : 0);
}
void Animator::SetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) SetValue(i, 1);
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) SetValue(i, 0);
}

float Animator::GetFloat(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Float);
    return i >= 0 ? static_cast<float>(values_[i]) : 0.f;
}
int Animator::GetInteger(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<int>(values_[i]) : 0;
}
bool Animator::GetBool(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Bool);
    if (i < 0) i = Parameter(name, AnimatorParameterType::Trigger);
    return i >= 0 && values_[i] != 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (layer != 0 || !controller_) return;
    int state = controller_->FindState(stateName);
    if (state < 0) return;
    inTransition_ = false;
    // Negative start times become 0. Marking the state as entered lets an event exactly at the
    // start time fire on the next step.
    current_ = {state, std::max(0.f, normalizedTime), true};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer != 0 || !controller_) return {};
    const AnimatorState& s = controller_->states()[current_.state];
    // A state at speed 0 does not finish a pass, so its length reads as infinity instead of
    // dividing by zero.
    float length = s.speed > 0 ? s.length / s.speed : std::numeric_limits<float>::infinity();
    return {s.name, static_cast<float>(current_.normalizedTime), length, s.speed, s.loop};
}

bool Animator::IsInTransition(int layer) const { return layer == 0 && inTransition_; }

void Animator::Update() {
    // Most animators on an island (every goods token has one) play nothing.
    if (controller_) Step(Time::deltaTime() * std::max(0.f, speed));
}

void Animator::Step(float dt) {
    if (!controller_) return;
    // Saved before Advance overwrites it: exit times are tested against the whole interval of this
    // step.
    const double from = current_.normalizedTime;
    Advance(current_, dt);
    // While a transition runs no other is looked for; a trigger set meanwhile stays set and is
    // tested on the first step after it ends.
    if (inTransition_) {
        Advance(next_, dt);
        // dt already includes the animator's speed, so at speed 2 a 0.5 second transition takes
        // 0.25 seconds of scaled time.
        transitionElapsed_ += dt;
        if (transitionElapsed_ >= transitionDuration_) {
            current_ = next_;
            inTransition_ = false;
        }
    } else if (const AnimatorTransition* t = FindTransition(from, current_.normalizedTime)) {
        Take(*t);
    }
    // Most steps cross no event: tested here, where it costs no call.
    if (!events_.empty()) SendEvents();
}

void Animator::Advance(Playback& playback, float dt) {
    const AnimatorState& s = controller_->states()[playback.state];
    const double from = playback.normalizedTime;
    // Seconds become passes: dt 0.5 at state speed 2 and length 4 adds 0.25.
    const double to = from + static_cast<double>(dt) * s.speed / s.length;
    if (!s.events.empty()) Collect(s, from, to, playback.entered, 0);
    playback.entered = false;
    playback.normalizedTime = to;
}

void Animator::Collect(const AnimatorState& s, double from, double to, bool fromIncluded, double instantWhen) {
    const double span = to - from;
    auto consider = [&](const AnimationEvent& e, double at) {
        bool inside = (at > from || (fromIncluded && at == from)) && at <= to;
        if (inside) events_.push_back({&e.functionName, span > 0 ? (at - from) / span : instantWhen});
    };
    if (!s.loop) {
        for (const AnimationEvent& e : s.events) consider(e, e.normalizedTime);
        return;
    }
    // Pass by pass, so a long step that wraps several times keeps time order.
    for (double pass = std::floor(from); pass <= std::floor(to); ++pass)
        for (const AnimationEvent& e : s.events) consider(e, pass + e.normalizedTime);
}

// Returns the first transition that holds, so declaration order is priority. The quiet record is
// written only when nothing held, and it spares the parameter-only tests until the state or a
// value changes.
const AnimatorTransition* Animator::FindTransition(double from, double to) {
    const bool parametersMayHold = quietState_ != current_.state || quietVersion_ != valuesVersion_;
    if (parametersMayHold) {
        for (const AnimatorTransition& t : controller_->anyStateTransitions()) {
            if (t.destination == current_.state && !t.canTransitionToSelf) continue;
            if (ConditionsHold(t)) return &t;
        }
    }
    for (const AnimatorTransition& t : controller_->states()[current_.state].transitions) {
        // Transitions with an exit time depend on the clock as well, so they are tested on every
        // search.
        if (!t.hasExitTime && !parametersMayHold) continue;
        if (ExitTimeReached(t, from, to) && ConditionsHold(t)) return &t;
    }
    quietState_ = current_.state;
    quietVersion_ = valuesVersion_;
    return nullptr;
}

bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& c : transition.conditions) {
        const double v = values_[c.parameter];
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: holds = v != 0; break;
            case AnimatorConditionMode::IfNot: holds = v == 0; break;
            case AnimatorConditionMode::Greater: holds = v > c.threshold; break;
            case AnimatorConditionMode::Less: holds = v < c.threshold; break;
            case AnimatorConditionMode::Equals: holds = v == c.threshold; break;
            case AnimatorConditionMode::NotEquals: holds = v != c.threshold; break;
        }
        if (!holds) return false;
    }
    // An empty condition list holds, which lets a transition run on its exit time alone.
    return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t, double from, double to) const {
    if (!t.hasExitTime) return true;
    const double exit = t.exitTime;
    // In a loop, an exit time below 1 recurs in each pass. With exit 0.75, a step from 0.7 to 1.1
    // ends at 0.1 of its pass, but floor(0.35) is above floor(-0.05), so the point was crossed.
    // From 1 up, the exit time counts total passes and stays reached.
    if (controller_->states()[current_.state].loop && exit < 1) {
        if (to - std::floor(to) >= exit) return true;
        // A long step may wrap past this pass's exit point into the next pass.
        return std::floor(to - exit) > std::floor(from - exit);
    }
    return to >= exit;
}

void Animator::Take(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        if (controller_->parameters()[c.parameter].type == AnimatorParameterType::Trigger) SetValue(c.parameter, 0);
    Playback& target = t.duration > 0 ? next_ : current_;
    // Not marked as entered, because the start events are collected just below; marking it would
    // send them again on the next step.
    target = {t.destination, 0, false};
    // Entered at the end of this step: its start events belong to this frame.
    const AnimatorState& entered = controller_->states()[t.destination];
    if (!entered.events.empty()) Collect(entered, 0, 0, true, 1);
    if (t.duration > 0) {
        inTransition_ = true;
        transitionElapsed_ = 0;
        transitionDuration_ = t.duration;
    }
}

void Animator::SendEvents() {
    // Event handlers may replace the controller; the names they are sent stay valid. Only a step
    // with events keeps it (a shared count is two atomic operations).
    const std::shared_ptr<const AnimatorController> playing = controller_;
    std::vector<PendingEvent> batch;
    // Taking the events out first leaves the member list empty while handlers run, so nothing they
    // do to it disturbs this loop.
    batch.swap(events_);
    // A stable sort keeps events with equal times in the order they were collected, the source
    // state's before the destination's.
    SmallStableSort(batch.begin(), batch.end(), [](const PendingEvent& a, const PendingEvent& b) { return a.when < b.when; });
    if (auto* receiver = gameObject()->GetComponent<AnimationEvents>())
        for (const PendingEvent& e : batch) receiver->Send(*e.name);
    batch.clear();
    if (events_.empty()) events_.swap(batch);  // keeps the capacity for the next frame
}

}  // namespace engine
