// Timers by method name, owned by a behaviour: Invoke, InvokeRepeating, CancelInvoke, IsInvoking.
// They run on scaled time in the frame's timer phase, fire in the order they became due (ties in
// registration order), and die with their owner. A repeating timer that owes several calls after
// a long frame makes them all in the same phase.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class TimerQueue {
public:
    void Add(Object::Handle owner, const std::string& name, std::function<void()> fn, double due,
             float rate);  // rate <= 0: once
    void Cancel(Object::Handle owner, const std::string& name);
    void CancelAll(Object::Handle owner);
    bool IsPending(Object::Handle owner, const std::string& name) const;
    bool IsPendingAny(Object::Handle owner) const;
    // Fires every timer due at `now`.
    void Run(double now);
    std::size_t size() const { return timers_.size(); }

private:
    struct Timer {
        Object::Handle owner;
        std::string name;
        std::function<void()> fn;
        double due;
        float rate;
        std::uint64_t sequence;
        bool cancelled = false;
    };

    std::vector<Timer> timers_;
    std::uint64_t nextSequence_ = 0;
    bool running_ = false;
};

}  // namespace engine
