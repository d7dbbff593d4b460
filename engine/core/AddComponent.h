// AddComponent<T>(object): what object.AddComponent<T>() does, for code that knows GameObject only
// by its declaration (a builder's steps, a fixture). The member uses it too.
#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/Component.h"

namespace engine {

namespace detail {
template <class T>
constexpr int ExecutionOrderOf() {
    if constexpr (requires { T::executionOrder; }) return T::executionOrder;
    else return 0;
}
// A per-frame or trigger callback is sent only when the concrete class overrides it.
template <class T>
constexpr unsigned CallbacksOf() {
    using Trigger = void (Component::*)(Collider*);
    unsigned mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= Component::kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= Component::kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= Component::kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), Trigger>) mask |= Component::kTriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), Trigger>) mask |= Component::kTriggerStay;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), Trigger>) mask |= Component::kTriggerExit;
    return mask;
}
template <class T>
void CopyStateOf(Component& to, const Component& from) {
    static_cast<T&>(to) = static_cast<const T&>(from);
}
template <class T>
constexpr auto StateCopierOf() {
    if constexpr (requires { requires T::copiesLiveState; }) return &CopyStateOf<T>;
    else return static_cast<void (*)(Component&, const Component&)>(nullptr);
}
// Appends the component to the object's list and registers it (out of line: needs the class).
void Attach(GameObject& object, std::unique_ptr<Component> component, const std::type_info& type,
            int executionOrder, unsigned callbacks, void (*copyState)(Component&, const Component&));
}  // namespace detail

template <class T, class... Args>
T* AddComponent(GameObject& object, Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    detail::Attach(object, std::move(component), typeid(T), detail::ExecutionOrderOf<T>(), detail::CallbacksOf<T>(),
                   detail::StateCopierOf<T>());
    return raw;
}

}  // namespace engine
