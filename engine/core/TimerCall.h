// What a timer calls (see Timers.h): a function, or a member function of an object bound to it.
#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

// A bound member pointer (an object and a two-word member pointer) is larger than what
// std::function keeps inline, so it is held here as it is and arming it allocates nothing.
class TimerCall {
public:
    TimerCall() = default;
    template <class F>
        requires(std::invocable<F&> && !std::same_as<std::remove_cvref_t<F>, TimerCall>)
    TimerCall(F&& fn) : fn_(std::forward<F>(fn)) {}
    template <class T>
        requires std::derived_from<T, Object>
    TimerCall(T* self, void (T::*method)())
        : self_(self), method_(static_cast<void (Object::*)()>(method)) {}

    void operator()() const {
        if (method_) (self_->*method_)();
        else fn_();
    }

private:
    std::function<void()> fn_;
    Object* self_ = nullptr;
    void (Object::*method_)() = nullptr;
};

}  // namespace engine
