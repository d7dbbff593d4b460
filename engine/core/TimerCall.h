// What a timer calls (see Timers.h): a function, or a member function of an object bound to it.
#pragma once

#include <concepts>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

// A bound member pointer (an object and a two-word member pointer) is larger than what
// std::function keeps inline, so it is held here as it is and arming it allocates nothing. The
// member pointer keeps its own class: it is called on the object cast back to that class, so an
// object whose Object part is not its first base is called correctly.
class TimerCall {
public:
    TimerCall() = default;
    template <class F>
        requires(std::invocable<F&> && !std::same_as<std::remove_cvref_t<F>, TimerCall>)
    TimerCall(F&& fn) : fn_(std::forward<F>(fn)) {}
    template <class T>
        requires std::derived_from<T, Object>
    TimerCall(T* self, void (T::*method)()) : self_(self), call_(&CallMember<T>) {
        static_assert(sizeof(method) <= sizeof(method_), "a member pointer of this class does not fit");
        std::memcpy(method_, &method, sizeof(method));
    }

    void operator()() const {
        if (call_) call_(self_, method_);
        else fn_();
    }

private:
    using MethodBytes = unsigned char[sizeof(void (Object::*)())];

    template <class T>
    static void CallMember(Object* self, const MethodBytes& bytes) {
        void (T::*method)() = nullptr;
        std::memcpy(&method, bytes, sizeof(method));
        (static_cast<T*>(self)->*method)();
    }

    std::function<void()> fn_;
    Object* self_ = nullptr;
    void (*call_)(Object*, const MethodBytes&) = nullptr;
    alignas(void (Object::*)()) MethodBytes method_{};
};

}  // namespace engine
