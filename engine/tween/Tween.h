// Handles to tweens and sequences. A handle is an id and a generation into the tween runner's
// pool: it is cheap to copy, and once its tween is killed or completed it reads as inactive and
// every call on it does nothing, so a handle kept past its tween never dangles.
//
// Options chain and return the handle. Set them before the tween starts, and before adding it to
// a sequence: inside a sequence a tween is driven by the sequence (its delay becomes its offset
// in the timeline, infinite loops count as one, its own time setting is the sequence's, and
// Pause/Play/Complete/Restart on it are ignored; Kill takes it out of the timeline).
// Creation functions are in DOTween.h.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenCallback.h"

namespace engine {

class Object;
class Tween;

struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live tween
    friend bool operator==(TweenId, TweenId) = default;
};

// Restart plays every loop from the start, Yoyo plays every other loop backwards, Incremental
// adds the change of one loop to each next loop (sequences treat it as Restart).
enum class LoopType { Restart, Yoyo, Incremental };

// How a rotation tween reads its euler angles: Fast takes the shortest way per axis to the
// target, FastBeyond360 turns the full difference (0 to 720 is two turns), WorldAxisAdd and
// LocalAxisAdd turn by the angles about the world or the object's own axes.
enum class RotateMode { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

// The options common to tweens and sequences; Self is the handle type they return.
template <class Self>
class TweenControls {
public:
    TweenControls() = default;
    explicit TweenControls(TweenId id) : id_(id) {}

    TweenId id() const { return id_; }

    // Seconds to wait before the start; start values are read when the delay is over.
    Self SetDelay(float seconds) const;
    Self SetEase(Ease ease) const;
    // loops < 0 repeats forever.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // true: runs on unscaled time, so it keeps going at time scale 0.
    Self SetUpdate(bool unscaledTime) const;
    // The end value is taken as an offset from the start value.
    Self SetRelative(bool relative = true) const;
    // The object the tween belongs to: DOKill(target) kills it, and it stops without a word
    // once that object is destroyed. Transform tweens target their transform already.
    Self SetTarget(const Object* target) const;

    Self OnComplete(TweenCallback fn) const;
    Self OnKill(TweenCallback fn) const;
    // After every step that changed the value.
    Self OnUpdate(TweenCallback fn) const;
    // At the end of every loop.
    Self OnStepComplete(TweenCallback fn) const;

    Self Pause() const;
    Self Play() const;
    // Back to the start values and the start of the delay, playing.
    Self Restart() const;
    // Jumps to the end of the last loop, firing what it passes (a sequence's callbacks in order)
    // and OnComplete; then the tween is killed (OnKill). A tween that loops forever has no end:
    // Complete does nothing to it.
    void Complete() const;
    // Stops the tween and fires OnKill; with complete, it first jumps to the end as Complete does.
    void Kill(bool complete = false) const;

    bool IsActive() const;
    bool IsPlaying() const;
    // Seconds played since the delay ended; with includeLoops false, within the current loop.
    float Elapsed(bool includeLoops = true) const;
    // Infinity for tweens that loop forever (with includeLoops).
    float Duration(bool includeLoops = true) const;

protected:
    TweenId id_;
};

class Tween : public TweenControls<Tween> {
public:
    using TweenControls::TweenControls;
    // Path tweens only: turns the object to face lookAhead (0..1 of the path) ahead of itself.
    Tween SetLookAt(float lookAhead) const;
};

// A timeline of tweens and callbacks. Start values of each tween are read when the sequence
// reaches it, so a tween appended after another starts from where that one left the object.
// Sequences play their timeline linearly unless SetEase says otherwise.
class Sequence : public TweenControls<Sequence> {
public:
    using TweenControls::TweenControls;
    operator Tween() const { return Tween(id_); }

    // At the end of the timeline.
    Sequence Append(Tween tween) const;
    // At the same time as the last tween appended or inserted.
    Sequence Join(Tween tween) const;
    Sequence Insert(float atPosition, Tween tween) const;
    // At the start, pushing everything else later.
    Sequence Prepend(Tween tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence PrependInterval(float seconds) const;
    Sequence AppendCallback(TweenCallback fn) const;
    Sequence InsertCallback(float atPosition, TweenCallback fn) const;
};

}  // namespace engine
