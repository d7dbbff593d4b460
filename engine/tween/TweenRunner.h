// TweenRunner: the engine service that owns the tweens of one engine and plays them once per
// frame in the Tweens phase (after Update and the timers); tweens created during that phase
// start on the next frame. Scaled tweens advance by Time::deltaTime, so they stand still at time
// scale 0; unscaled ones by Time::unscaledDeltaTime. Callbacks may create, kill or complete any
// tween, their own included. Game code talks to it through the handles (Tween.h) and the
// creation functions (DOTween.h); nothing is called back when the engine shuts down.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/tween/TweenPool.h"

namespace engine {

class GameObject;
class Object;

class TweenRunner : public EngineService {
public:
    explicit TweenRunner(Engine& engine);

    // The runner of the current engine, made on first use.
    static TweenRunner& Current();
    // Null when no engine runs or it has no runner yet.
    static TweenRunner* FindCurrent();

    // A new record, playing and not in any sequence.
    TweenData& Create(bool isSequence);
    TweenData* Find(TweenId id) { return pool_.Find(id); }

    void Kill(TweenId id, bool complete);
    void Complete(TweenId id);
    void Restart(TweenId id);
    // A tween inside a sequence plays while its outermost sequence does.
    bool IsPlaying(TweenId id);

    // Builds sequences; the rules are on Sequence in Tween.h.
    void Insert(TweenId sequence, TweenId tween, double at);
    void Prepend(TweenId sequence, TweenId tween);
    void InsertCallback(TweenId sequence, double at, TweenCallback fn);
    void AddInterval(TweenId sequence, double seconds, bool atStart);

    // These count and kill only tweens and sequences that are not inside a sequence.
    int KillTarget(const Object* target, bool complete);
    // Targets that are the object itself or one of its components.
    int KillTargetsOn(const GameObject* object, bool complete);
    int KillAll(bool complete);
    int PlayingCount();
    int TotalCount();

    // Creates records up front so that a busy scene never allocates one.
    void Reserve(int records) { pool_.Reserve(static_cast<std::size_t>(records)); }

private:
    struct LoopPoint {
        int completedLoops;
        bool complete;
        double loopPosition;
    };

    // Open while callbacks may run; killed records are recycled when the outermost one closes.
    class Busy {
    public:
        explicit Busy(TweenRunner& runner) : runner_(runner) { ++runner_.busy_; }
        ~Busy() {
            if (--runner_.busy_ == 0) runner_.pool_.Recycle();
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        TweenRunner& runner_;
    };

    void Update();
    void Advance(TweenData& tween, double dt);
    void Start(TweenData& tween);
    // These return false when the record died on the way (a callback killed it, or its target
    // was destroyed); silent moves fire no callbacks.
    bool Goto(TweenData& tween, double to, bool silent);
    bool GotoTweener(TweenData& tween, double to, bool silent);
    bool GotoSequence(TweenData& sequence, double to, bool silent);
    bool DriveTimeline(TweenData& sequence, double to, bool silent);
    bool PlayToEnd(TweenData& tween);
    bool Rewind(TweenData& tween);
    void RewindTimeline(TweenData& sequence);
    bool EnsureTarget(TweenData& tween);
    bool Fire(const TweenCallback& fn, TweenId id);
    bool FireLoopEnd(TweenData& tween, TweenId id);
    void Release(TweenData& tween, bool notify);
    template <class Matches>
    int KillMatching(Matches&& matches, bool complete);
    TweenData* FindTopLevel(TweenId id);
    TweenData* FindSequenceFor(TweenId sequence, TweenId tween);
    void AddItem(TweenData& sequence, TweenData& tween, double start);
    void ShiftItems(TweenData& sequence, double seconds);

    static LoopPoint Locate(const TweenData& tween, double to);
    static bool IsBackwardLoop(const TweenData& tween, int loop);
    // Inside a sequence a tween plays its loops once each, forever counting as once.
    static double LengthInSequence(const TweenData& tween);

    Engine& engine_;
    TweenPool pool_;
    std::vector<TweenId> active_;  // top-level records in creation order; stale ids are dropped each frame
    int busy_ = 0;
};

}  // namespace engine
