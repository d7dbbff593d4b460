#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

Component::~Component() { TypeRegistry::Remove(this); }

const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

bool Component::isActiveAndEnabled() const {
    return gameObject_->activeInHierarchy() && IsEnabledSelf();
}

void Behaviour::set_enabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    Engine::Current().lifecycle().Sync(this);
}

void Behaviour::Invoke(const std::string& name, std::function<void()> fn, float delay) {
    AddTimer(name, TimerCall(std::move(fn)), delay, 0);
}

void Behaviour::InvokeRepeating(const std::string& name, std::function<void()> fn, float delay,
                                float rate) {
    AddTimer(name, TimerCall(std::move(fn)), delay, rate);
}

void Behaviour::AddTimer(const std::string& name, TimerCall call, float delay, float rate) {
    Engine& engine = Engine::Current();
    engine.timers().Add(handle(), name, std::move(call), engine.time().time + delay, rate);
}

void Behaviour::CancelInvoke(const std::string& name) { Engine::Current().timers().Cancel(handle(), name); }
void Behaviour::CancelInvoke() { Engine::Current().timers().CancelAll(handle()); }
bool Behaviour::IsInvoking(const std::string& name) const {
    return Engine::Current().timers().IsPending(handle(), name);
}
bool Behaviour::IsInvoking() const { return Engine::Current().timers().IsPendingAny(handle()); }

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    // A routine started on an inactive object never runs.
    if (!gameObject()->activeInHierarchy()) return {};
    return Engine::Current().routines().Start(handle(), std::move(routine));
}

void Behaviour::StopCoroutine(RoutineHandle h) { Engine::Current().routines().Stop(h); }
void Behaviour::StopAllCoroutines() { Engine::Current().routines().StopAll(handle()); }

}  // namespace engine
