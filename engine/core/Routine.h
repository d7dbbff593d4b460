// Routines: a behaviour's multi-frame steps written as C++ coroutines.
//
//   engine::Routine Blink() {
//       co_await engine::WaitForSeconds(0.5f);
//       co_await engine::NextFrame();
//       co_await engine::WaitUntil([this] { return ready; });
//       co_await Other();   // runs a nested routine to its end
//   }
//   StartCoroutine(Blink());
//
// A routine runs at once up to its first wait, then is resumed after the frame's Update. It is
// owned by the behaviour that started it and stops when its object is deactivated or destroyed;
// a wait that ends after that does nothing.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

struct NextFrame {};
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // What a suspended routine waits for.
    struct Wait {
        enum class Kind { None, Frame, ScaledUntil, RealUntil, Condition, Child } kind = Kind::None;
        double until = 0;
        int frame = 0;
        std::function<bool()> condition;  // Condition: resume when it returns true
    };

    struct promise_type {
        Wait wait;
        Handle child;   // a nested routine this one waits for
        Handle parent;  // the routine waiting for this one
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        std::suspend_always await_transform(Routine child);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool done() const { return !handle_ || handle_.done(); }
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Runs the routines of every behaviour.
class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineHandle Start(Object::Handle owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(Object::Handle owner);
    // Resumes every routine whose wait is over.
    void Run();
    std::size_t size() const { return running_.size(); }

private:
    struct Running {
        std::uint64_t id;
        Object::Handle owner;
        Routine::Handle root;
        bool stopped = false;
    };
    // Steps a routine chain until it waits for something not yet over; true when it finished.
    static bool Advance(Routine::Handle root);
    static bool WaitIsOver(Routine::promise_type& p);

public:
    // Frees a routine and every routine nested in it.
    static void DestroyChain(Routine::Handle root);

private:

    std::vector<Running> running_;
    std::uint64_t nextId_ = 1;
    bool iterating_ = false;
};

}  // namespace engine
