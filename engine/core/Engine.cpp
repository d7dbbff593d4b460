/*
 * Runs one engine's frame as a fixed sequence of lifecycle passes, queues and hooks, and keeps
 * track of which engine is current. A new engine remembers the one before it and puts it back when
 * it ends, so nested engines must end in the reverse order of their making.
 */
#include "engine/core/Engine.h"

#include <cassert>

#include "engine/core/Application.h"

namespace engine {

namespace {
Engine* current = nullptr;
}  // namespace

Engine::Engine() : previous_(current), scenes_(std::make_unique<SceneManager>()) { MakeCurrent(this); }

Engine::~Engine() {
    // Objects go first: their OnDisable/OnDestroy may still talk to the facilities.
    scenes_->UnloadAll();
    lifecycle_.RunDestroys();
    while (!serviceOrder_.empty()) serviceOrder_.pop_back();
    // The slots still point at the services just destroyed. Those went newest first, so a service
    // goes before any it asked for in its constructor.
    services_.clear();
    MakeCurrent(previous_);
}

Engine& Engine::Current() {
    assert(current && "no engine is running");
    return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

void Engine::MakeCurrent(Engine* engine) {
    // Both pointers change together, so Current and the Time readers answer for the same engine.
    current = engine;
    Time::state_ = engine ? &engine->time_ : nullptr;
}

void Engine::AddHook(FramePhase phase, std::function<void()> hook) {
    hooks_[static_cast<std::size_t>(phase)].push_back(std::move(hook));
}

void Engine::RunHooks(FramePhase phase) {
    auto& hooks = hooks_[static_cast<std::size_t>(phase)];
    // The size is read again each turn, so a hook added to this phase by a running hook still runs
    // in this pass.
    for (std::size_t i = 0; i < hooks.size(); ++i) hooks[i]();
}

void Engine::Frame(float realDeltaSeconds) {
    Engine* outer = current;
    MakeCurrent(this);
    time_.BeginFrame(realDeltaSeconds);
    RunHooks(FramePhase::Input);
    // New objects start before their first fixed step too.
    lifecycle_.RunStarts();
    while (time_.TakeFixedStep()) {
        time_.inFixedStep = true;
        lifecycle_.RunFixedUpdate();
        RunHooks(FramePhase::FixedStep);
        time_.inFixedStep = false;
    }
    lifecycle_.RunStarts();
    lifecycle_.RunUpdate();
    RunHooks(FramePhase::Update);
    timers_.Run(time_.time);
    routines_.Run();
    RunHooks(FramePhase::Tweens);
    lifecycle_.RunLateUpdate();
    RunHooks(FramePhase::LateUpdate);
    scenes_->Advance();
    lifecycle_.RunDestroys();
    RunHooks(FramePhase::EndOfFrame);
    MakeCurrent(outer);
}

}  // namespace engine
