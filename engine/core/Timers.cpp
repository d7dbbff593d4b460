#include "engine/core/Timers.h"

#include <algorithm>

namespace engine {

void TimerQueue::Add(Object::Handle owner, const std::string& name, std::function<void()> fn, double due,
                     float rate) {
    timers_.push_back(Timer{owner, name, std::move(fn), due, rate, nextSequence_++});
}

void TimerQueue::Cancel(Object::Handle owner, const std::string& name) {
    for (Timer& t : timers_)
        if (t.owner == owner && t.name == name) t.cancelled = true;
}

void TimerQueue::CancelAll(Object::Handle owner) {
    for (Timer& t : timers_)
        if (t.owner == owner) t.cancelled = true;
}

bool TimerQueue::IsPending(Object::Handle owner, const std::string& name) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return !t.cancelled && t.owner == owner && t.name == name; });
}

bool TimerQueue::IsPendingAny(Object::Handle owner) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return !t.cancelled && t.owner == owner; });
}

void TimerQueue::Run(double now) {
    if (running_) return;
    running_ = true;
    for (;;) {
        // The earliest due timer, ties in registration order; timers added by a call join in.
        Timer* next = nullptr;
        for (Timer& t : timers_) {
            if (t.cancelled || t.due > now) continue;
            if (!Object::Resolve(t.owner)) {
                t.cancelled = true;
                continue;
            }
            if (!next || t.due < next->due || (t.due == next->due && t.sequence < next->sequence)) next = &t;
        }
        if (!next) break;
        std::function<void()> fn;
        if (next->rate > 0) {
            fn = next->fn;
            next->due += next->rate;
        } else {
            fn = std::move(next->fn);
            next->cancelled = true;
        }
        fn();
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
    running_ = false;
}

}  // namespace engine
