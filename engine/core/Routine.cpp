/*
 * Suspends routines on waits and steps them from the scheduler. Each co_await records a Wait in
 * the promise; Run, once per pass, lets Advance find the innermost routine of each chain, test its
 * wait and resume it. Nested routines form a chain through child and parent handles, of which the
 * scheduler holds only the root. Stopping just marks an entry, and the sweep that ends Run frees
 * the marked ones.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

namespace {
// Every wait lasts at least until the next frame, so a routine never runs twice in one frame.
Routine::Wait MakeWait(Routine::Wait::Kind kind) {
    Routine::Wait w;
    w.kind = kind;
    w.frame = Engine::Current().time().frameCount;
    return w;
}
}  // namespace

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = MakeWait(Wait::Kind::Frame);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = MakeWait(Wait::Kind::ScaledUntil);
    // Awaited at time 2.0, a wait of 0.5 seconds ends in the first pass whose time is at least
    // 2.5. A wait of 0 still lasts until a later frame, as WaitIsOver checks the frame first.
    wait.until = Engine::Current().time().time + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = MakeWait(Wait::Kind::RealUntil);
    wait.until = Engine::Current().time().realtime + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = MakeWait(Wait::Kind::Condition);
    wait.condition = std::move(w.condition);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    wait = MakeWait(Wait::Kind::Condition);
    wait.condition = [c = std::move(w.condition)] { return !c(); };
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine nested) {
    // No frame is recorded, so Advance can step into the child at once. Releasing the handle
    // leaves the awaited Routine empty; the chain now owns the child, and destroying this frame
    // does not free it a second time.
    wait = Wait{};
    wait.kind = Wait::Kind::Child;
    child = nested.release();
    if (child) child.promise().parent = Handle::from_promise(*this);
    return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) RoutineScheduler::DestroyChain(handle_);
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) RoutineScheduler::DestroyChain(handle_);
}

RoutineScheduler::~RoutineScheduler() {
    for (Running& r : running_) DestroyChain(r.root);
}

void RoutineScheduler::DestroyChain(Routine::Handle root) {
    while (root) {
        // The promise lives inside the coroutine frame, so the child must be read before destroy.
        Routine::Handle child = root.promise().child;
        root.destroy();
        root = child;
    }
}

bool RoutineScheduler::WaitIsOver(Routine::promise_type& p) {
    const TimeState& time = Engine::Current().time();
    using Kind = Routine::Wait::Kind;
    if (p.wait.kind == Kind::None) return true;
    if (p.wait.kind == Kind::Child) return false;
    if (time.frameCount <= p.wait.frame) return false;
    switch (p.wait.kind) {
        case Kind::Frame: return true;
        case Kind::ScaledUntil: return time.time >= p.wait.until;
        case Kind::RealUntil: return time.realtime >= p.wait.until;
        case Kind::Condition: return p.wait.condition();
        default: return true;
    }
}

bool RoutineScheduler::Advance(Routine::Handle root) {
    for (;;) {
        // The walk restarts from the root each time, because the last resume may have added a
        // child or finished one.
        Routine::Handle h = root;
        while (h.promise().child) h = h.promise().child;
        if (h.done()) {
            // A finished root is left for the caller to destroy; only nested routines are freed
            // here.
            if (h == root) return true;
            Routine::Handle parent = h.promise().parent;
            h.destroy();
            parent.promise().child = {};
            // With no wait left, the parent resumes in this same loop: if the child ends in frame
            // 12, the parent goes on in frame 12.
            parent.promise().wait = {};
            continue;
        }
        if (!WaitIsOver(h.promise())) return false;
        // Cleared before resuming, because the routine records its next wait while it runs and
        // clearing afterwards would erase it.
        h.promise().wait = {};
        h.resume();
    }
}

RoutineHandle RoutineScheduler::Start(Object::Handle owner, Routine routine) {
    Routine::Handle root = routine.release();
    if (!root) return {};
    RoutineHandle handle{nextId_++};
    running_.push_back(Running{handle.id, owner, root});
    // An index, not a reference: the first step may start other routines and make the vector
    // reallocate.
    std::size_t index = running_.size() - 1;
    // Runs up to its first wait now, as a caller of StartCoroutine expects.
    bool finished = Advance(root);
    // Outside a pass the finished entry is freed at once; during one it is marked for Run's sweep.
    if (finished && !iterating_) {
        DestroyChain(running_[index].root);
        running_.erase(running_.begin() + static_cast<long>(index));
    } else if (finished) {
        running_[index].stopped = true;
    }
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    // A routine may stop itself, and destroying a coroutine while it executes is undefined, so its
    // frame stays until the sweep.
    for (Running& r : running_)
        if (r.id == handle.id) r.stopped = true;
}

void RoutineScheduler::StopAll(Object::Handle owner) {
    for (Running& r : running_)
        if (r.owner == owner) r.stopped = true;
}

void RoutineScheduler::Run() {
    iterating_ = true;
    // Routines started during the pass have already run their first step.
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (running_[i].stopped) continue;
        // A routine whose owner has died must not resume, as its body may use that owner.
        if (!Object::Resolve(running_[i].owner)) {
            running_[i].stopped = true;
            continue;
        }
        if (Advance(running_[i].root)) running_[i].stopped = true;
    }
    iterating_ = false;
    std::erase_if(running_, [](Running& r) {
        if (!r.stopped) return false;
        DestroyChain(r.root);
        return true;
    });
}

}  // namespace engine
