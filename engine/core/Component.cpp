/*
 * Forwards a component's questions to the object it sits on, and a behaviour's timers and routines
 * to the current engine's queues under the behaviour's handle. Lookup by class rests on LearnKind,
 * which numbers concrete classes as they are first met and fills the answers KindOf reads. The
 * owner pointer is used without a check, so a component must have gone through Attach before its
 * accessors are called.
 */
#include "engine/core/Component.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/core/AddComponent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// The registry lists components by raw pointer, so a dying one has to leave its class's list here.
Component::~Component() { TypeRegistry::Remove(this); }

const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

bool Component::isActiveAndEnabled() const {
    return gameObject_->activeInHierarchy() && IsEnabledSelf();
}

namespace detail {

KindAnswer LearnKind(const Component& component, std::vector<KindAnswer>& answers, bool (*isT)(const Component*)) {
    if (component.kind_ == 0) {
        // Once per component; the lock keeps one set of numbers for every thread.
        static std::mutex lock;
        static std::unordered_map<std::type_index, unsigned> numbers;
        std::scoped_lock hold(lock);
        // The size is read before the insertion, so the first class gets 1 and the second 2,
        // leaving 0 to mean not numbered yet. A class already in the map keeps its number.
        component.kind_ = numbers.try_emplace(typeid(component), static_cast<unsigned>(numbers.size() + 1)).first->second;
    }
    // The answers serve one T, while the numbers are shared by all, so the list may lag behind:
    // class number 5 grows it to 6 entries, and the gaps stay unknown until asked.
    if (answers.size() <= component.kind_) answers.resize(component.kind_ + 1, KindAnswer::kUnknown);
    KindAnswer& answer = answers[component.kind_];
    if (answer == KindAnswer::kUnknown) answer = isT(&component) ? KindAnswer::kIsT : KindAnswer::kNotT;
    return answer;
}

const ComponentList& ComponentsOf(const GameObject& object) { return object.components(); }
const GameObject* ParentOf(const GameObject& object) { return object.parent(); }

// Tests an object's own components before going down into its children in sibling order. Unless
// inactive ones are wanted, an inactive object cuts off its whole subtree.
Component* FirstInChildren(const GameObject& object, bool (*isA)(const Component*), bool includeInactive) {
    if (!includeInactive && !object.activeInHierarchy()) return nullptr;
    for (const auto& c : object.components())
        if (isA(c.get())) return c.get();
    for (int i = 0; i < object.childCount(); ++i)
        if (Component* found = FirstInChildren(*object.GetChild(i), isA, includeInactive)) return found;
    return nullptr;
}

void Attach(GameObject& object, std::unique_ptr<Component> component, const std::type_info& type,
            int executionOrder, unsigned callbacks, void (*copyState)(Component&, const Component&)) {
    // Taken before the move below empties the pointer; the object owns the component by the time
    // AttachComponent hands it to the lifecycle.
    Component* raw = component.get();
    object.components_.push_back(std::move(component));
    object.AttachComponent(raw, type, executionOrder, callbacks, copyState);
}

}  // namespace detail

void Behaviour::set_enabled(bool value) {
    // Setting the same value again must not reach the lifecycle.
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
    // The due time is absolute: a delay of 2 asked for at scaled time 10 falls due at 12.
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
