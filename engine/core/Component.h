// Components: the pieces of behaviour and data attached to a GameObject. A Behaviour adds the
// `enabled` switch. The engine calls the lifecycle callbacks below in one defined order (see
// Lifecycle.h); a class only pays for the per-frame callbacks it overrides.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TimerCall.h"

namespace engine {

class Collider;
class Component;
class ControllerColliderHit;
class Collision;
class GameObject;
class Transform;
struct RoutineHandle;
class Routine;

namespace detail {
enum class KindAnswer : unsigned char { kUnknown, kIsT, kNotT };
// KindOf's first ask for a component's class: numbers the class when it is new to it and keeps
// `isT`'s answer in `answers`. Out of line, so that a kept answer costs a few instructions.
KindAnswer LearnKind(const Component& component, std::vector<KindAnswer>& answers, bool (*isT)(const Component*));
}  // namespace detail

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const { return transform_; }
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // The same lookups as the object's (GameObject::GetComponent...), for the object this is on.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

    // The lifecycle callbacks. Public so the engine can tell at compile time which ones a class
    // overrides; game code does not call them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // Fired by the physics step.
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}

    // Components without an `enabled` switch count as always enabled.
    virtual bool IsEnabledSelf() const { return true; }
    bool isActiveAndEnabled() const;

    // The callbacks the engine sends only to classes that override them.
    enum Callback : unsigned {
        kUpdate = 1,
        kFixedUpdate = 2,
        kLateUpdate = 4,
        kTriggerEnter = 8,
        kTriggerStay = 16,
        kTriggerExit = 32,
    };
    bool Overrides(Callback callback) const { return (callbacks_ & callback) != 0; }

protected:
    // A class that declares `static constexpr bool copiesLiveState = true` is copied field by
    // field when a live object is instantiated; the engine's own bookkeeping stays with each.
    Component& operator=(const Component&) { return *this; }

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class TypeRegistry;
    friend GameObject* Instantiate(const GameObject&, GameObject*);
    template <class T>
    friend const T* KindOf(const Component* component);
    friend detail::KindAnswer detail::LearnKind(const Component&, std::vector<detail::KindAnswer>&,
                                                bool (*)(const Component*));
    using StateCopier = void (*)(Component& to, const Component& from);

    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // the object's, kept here: read on every move and pose
    int executionOrder_ = 0;
    unsigned callbacks_ = 0;  // which Callback members the concrete class overrides
    StateCopier copyState_ = nullptr;  // set for classes that copy their live state
    // Where the component sits in the lifecycle's lists while it is enabled, so leaving them
    // costs the same however many components are live.
    struct ListPlace {
        int index = -1;
        bool pending = false;  // joined during a pass; waits for the next one
    };
    ListPlace listPlaces_[3];  // FixedUpdate, Update, LateUpdate
    int enabledIndex_ = -1;
    std::vector<Component*>* typeList_ = nullptr;  // its class's list in the TypeRegistry
    std::size_t typeIndex_ = 0;
    bool awoken_ = false;
    bool enableDelivered_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;  // Destroy was called; it happens at the end of the frame
    bool destroyed_ = false;      // its destruction callbacks ran
    bool creationQueued_ = false;
    mutable unsigned kind_ = 0;  // its class's number for KindOf, given on the first ask
};

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void set_enabled(bool value);
    bool IsEnabledSelf() const override { return enabled_; }

    // Timers by method name on scaled time. They keep running while the behaviour is disabled or
    // its object inactive and die with the behaviour.
    void Invoke(const std::string& name, std::function<void()> fn, float delay);
    void InvokeRepeating(const std::string& name, std::function<void()> fn, float delay, float rate);
    template <class T>
    void Invoke(const std::string& name, void (T::*method)(), float delay) {
        AddTimer(name, TimerCall(static_cast<T*>(this), method), delay, 0);
    }
    template <class T>
    void InvokeRepeating(const std::string& name, void (T::*method)(), float delay, float rate) {
        AddTimer(name, TimerCall(static_cast<T*>(this), method), delay, rate);
    }
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    // Routines run after the frame's Update; they stop when the object is deactivated or destroyed
    // (disabling only the behaviour does not stop them).
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

protected:
    // The switch is copied through set_enabled, so the copy's callbacks follow it.
    Behaviour& operator=(const Behaviour& other) {
        Component::operator=(other);
        return *this;
    }

private:
    // A non-positive rate would fire forever within one phase; it acts as a single call.
    void AddTimer(const std::string& name, TimerCall call, float delay, float rate);

    bool enabled_ = true;
};

// KindOf<T>(component): the component as a T when it is one, as dynamic_cast answers, with the
// answer kept per concrete class. Painters and lookups ask this of many components every frame,
// and a failed dynamic_cast walks the class tree comparing type names; a kept answer is read by
// the class's number. T must be a class derived from Component (no virtual bases).
template <class T>
const T* KindOf(const Component* component) {
    static_assert(std::is_base_of_v<Component, T>);
    if (!component) return nullptr;
    thread_local std::vector<detail::KindAnswer> answers;  // by class number; 0 is never kept
    const unsigned kind = component->kind_;
    detail::KindAnswer answer = kind < answers.size() ? answers[kind] : detail::KindAnswer::kUnknown;
    if (answer == detail::KindAnswer::kUnknown)
        answer = detail::LearnKind(*component, answers, [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
    return answer == detail::KindAnswer::kIsT ? static_cast<const T*>(component) : nullptr;
}

template <class T>
T* KindOf(Component* component) {
    return const_cast<T*>(KindOf<T>(static_cast<const Component*>(component)));
}

namespace detail {
using ComponentList = std::vector<std::unique_ptr<Component>>;

// The component as a T, as dynamic_cast answers. Lookups by type run many times a frame and a
// failed cast compares class names, so for component classes the answer is kept per class.
template <class T>
T* As(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) return KindOf<T>(c);
    else return dynamic_cast<T*>(c);
}
template <class T>
bool IsA(const Component* c) {
    return As<T>(const_cast<Component*>(c)) != nullptr;
}
template <class T>
T* FirstOf(const ComponentList& components) {
    for (const auto& c : components)
        if (auto* t = As<T>(c.get())) return t;
    return nullptr;
}

// What the lookups read of an object, out of line so that a component needs no GameObject.h.
const ComponentList& ComponentsOf(const GameObject& object);
const GameObject* ParentOf(const GameObject& object);
// GameObject::GetComponentInChildren's walk, with `isA` as the test.
Component* FirstInChildren(const GameObject& object, bool (*isA)(const Component*), bool includeInactive);
}  // namespace detail

// The object's first component that is a T, as object.GetComponent<T>() answers.
template <class T>
T* GetComponent(const GameObject& object) {
    return detail::FirstOf<T>(detail::ComponentsOf(object));
}

// The first T on the object or its nearest ancestor, as object.GetComponentInParent<T>() answers.
template <class T>
T* GetComponentInParent(const GameObject& object) {
    for (const GameObject* o = &object; o; o = detail::ParentOf(*o))
        if (T* t = engine::GetComponent<T>(*o)) return t;
    return nullptr;
}

// The first T depth first from the object, as object.GetComponentInChildren<T>() answers.
template <class T>
T* GetComponentInChildren(const GameObject& object, bool includeInactive) {
    return detail::As<T>(detail::FirstInChildren(object, &detail::IsA<T>, includeInactive));
}

template <class T> T* Component::GetComponent() const { return engine::GetComponent<T>(*gameObject_); }
template <class T> T* Component::GetComponentInParent() const {
    return engine::GetComponentInParent<T>(*gameObject_);
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return engine::GetComponentInChildren<T>(*gameObject_, includeInactive);
}

}  // namespace engine
