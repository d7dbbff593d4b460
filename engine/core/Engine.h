// Engine: owns the scenes, the clocks, the lifecycle lists, the timers and routines, and the
// facilities that plug into the frame (tweens, physics, ...). A front end calls Frame once per
// frame; headless it passes 1/30 s. Only one engine is current at a time (tests make one each).
//
// The frame, in order: input; Start for objects new since the last frame; fixed steps
// (FixedUpdate then the physics step, as many as the accumulated scaled time asks); Start for
// objects made during them; Update; timers and routines; tweens; LateUpdate; scene-load progress
// and activation; deferred destruction.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

enum class FramePhase { Input, FixedStep, Update, Tweens, LateUpdate, EndOfFrame, Count };

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    void Frame(float realDeltaSeconds);

    TimeState& time() { return time_; }
    Lifecycle& lifecycle() { return lifecycle_; }
    SceneManager& scenes() { return *scenes_; }
    TimerQueue& timers() { return timers_; }
    RoutineScheduler& routines() { return routines_; }
    TypeRegistry& types() { return types_; }

    // The engine's instance of a facility, made on first use.
    template <class S>
    S& Service() {
        if (S* found = FindService<S>()) return *found;
        auto service = std::make_unique<S>(*this);
        S& ref = *service;
        const std::size_t slot = ServiceSlot<S>();
        if (services_.size() <= slot) services_.resize(slot + 1, nullptr);
        services_[slot] = service.get();
        serviceOrder_.push_back(std::move(service));
        return ref;
    }
    template <class S>
    S* FindService() {
        const std::size_t slot = ServiceSlot<S>();
        return slot < services_.size() ? static_cast<S*>(services_[slot]) : nullptr;
    }

    // Facilities hook their per-frame work into a phase; hooks run in the order they were added.
    void AddHook(FramePhase phase, std::function<void()> hook);

private:
    // Makes `engine` (or none) the one that Current and the Time readers answer for.
    static void MakeCurrent(Engine* engine);
    void RunHooks(FramePhase phase);
    // Each facility class gets a slot the first time any engine asks for it: a lookup is an index,
    // not a hash of the class name (services are asked for many times a frame).
    template <class S>
    static std::size_t ServiceSlot() {
        static const std::size_t slot = serviceSlotCount_++;
        return slot;
    }
    static inline std::size_t serviceSlotCount_ = 0;

    Engine* previous_ = nullptr;
    TimeState time_;
    Lifecycle lifecycle_;
    TimerQueue timers_;
    RoutineScheduler routines_;
    TypeRegistry types_;  // outlives the scenes, whose components leave it as they go
    std::unique_ptr<SceneManager> scenes_;
    std::vector<EngineService*> services_;  // by ServiceSlot; null where not made yet
    std::vector<std::unique_ptr<EngineService>> serviceOrder_;
    // One list per phase; a deque keeps running hooks in place while hooks add hooks.
    std::array<std::deque<std::function<void()>>, static_cast<std::size_t>(FramePhase::Count)> hooks_;
};

}  // namespace engine
