// The pooled record behind a Tween or Sequence handle: timing, options, callbacks, the value it
// changes and, for a sequence, its timeline. Only the runner and the handles touch it.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCallback.h"
#include "engine/tween/TweenValue.h"

namespace engine {

// A tween placed in a sequence's timeline.
struct SequenceItem {
    TweenId tween;
    double start = 0;
};

struct TweenData {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 once killed
    bool isSequence = false;

    // Options.
    float delay = 0.f;
    double duration = 0;  // of one loop; for a sequence, the length of its timeline
    int loops = 1;        // below 0: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool unscaled = false;
    bool relative = false;
    bool playing = true;
    Object::Handle target;
    TweenId parent;  // the sequence that drives it, if any

    // Progress.
    bool delayComplete = false;
    bool started = false;  // start values captured
    bool complete = false;
    double delayElapsed = 0;
    double position = 0;  // seconds played after the delay, loops included
    int completedLoops = 0;

    // Fired at the end of every loop, before OnStepComplete: the body of delayed calls and
    // sequence callbacks, which leaves OnComplete free for the caller.
    TweenCallback action;
    TweenCallback onComplete;
    TweenCallback onKill;
    TweenCallback onUpdate;
    TweenCallback onStepComplete;

    TweenValue value;

    // Sequence timeline, sorted by start (ties in the order they were added).
    std::vector<SequenceItem> items;
    double lastInsertTime = 0;
    double timelinePosition = 0;

    TweenId id() const { return {index, generation}; }
    bool alive() const { return generation != 0; }
    bool sequenced() const { return parent.generation != 0; }
    bool infinite() const { return loops < 0; }
    double FullDuration() const {
        return infinite() ? std::numeric_limits<double>::infinity() : duration * loops;
    }

    // Back to a fresh record; buffers keep their capacity for the next use.
    void Reset();
};

}  // namespace engine
