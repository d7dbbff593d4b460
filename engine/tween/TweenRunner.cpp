/*
 * Moves tweens to positions in time, fires their callbacks and retires them when they finish. Each
 * frame Update advances the top-level tweens; Advance uses up the delay, captures start values on
 * the first move and calls Goto, which either writes a value or drives a sequence's timeline, and
 * that in turn calls Goto on the children. A callback may kill the tween being played, so the
 * moving methods return false once it is dead and callers must stop using it. An open Busy holds
 * off recycling, so references to records killed meanwhile still point at intact data.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

namespace {
// Slack for sums of float frame times that land a hair short of a boundary.
constexpr double kEpsilon = 1e-6;
}  // namespace

TweenRunner::TweenRunner(Engine& engine) : engine_(engine) {
    engine_.AddHook(FramePhase::Tweens, [this] { Update(); });
}

TweenRunner& TweenRunner::Current() { return Engine::Current().Service<TweenRunner>(); }

TweenRunner* TweenRunner::FindCurrent() {
    return Engine::HasCurrent() ? Engine::Current().FindService<TweenRunner>() : nullptr;
}

TweenData& TweenRunner::Create(bool isSequence) {
    TweenData& tween = pool_.Acquire();
    tween.isSequence = isSequence;
    // GotoSequence eases the timeline as a whole, so anything but Linear would bend the timing of
    // all children.
    if (isSequence) tween.ease = Ease::Linear;
    active_.push_back(tween.id());
    return tween;
}

// --- the frame -----------------------------------------------------------------------------

void TweenRunner::Update() {
    Busy busy(*this);
    const TimeState& time = engine_.time();
    // Tweens created by callbacks from here on wait for the next frame.
    const std::size_t count = active_.size();
    // By index and with a fixed count, because a callback that creates a tween appends to active_
    // and may move its storage.
    for (std::size_t i = 0; i < count; ++i) {
        TweenData* tween = FindTopLevel(active_[i]);
        // The target check comes before the pause check, so a paused tween whose target was
        // destroyed is dropped too.
        if (!tween || !EnsureTarget(*tween) || !tween->playing) continue;
        const double dt = tween->unscaled ? time.unscaledDeltaTime : time.deltaTime;
        if (dt > 0) Advance(*tween, dt);
    }
    // Also drops ids that have since moved into a sequence, which their parent now plays.
    std::erase_if(active_, [this](TweenId id) { return FindTopLevel(id) == nullptr; });
}

void TweenRunner::Advance(TweenData& tween, double dt) {
    if (!tween.delayComplete) {
        tween.delayElapsed += dt;
        if (tween.delayElapsed + kEpsilon < tween.delay) return;
        // Time beyond the delay is not lost: with a delay of 0.5 and 0.53 elapsed, the tween
        // starts 0.03 in.
        dt = std::max(0.0, tween.delayElapsed - tween.delay);
        tween.delayComplete = true;
    }
    if (!tween.started) Start(tween);
    // complete is read again after Goto because an onComplete that restarts the tween clears it,
    // and then the tween must live on.
    if (Goto(tween, tween.position + dt, false) && tween.complete) Release(tween, true);
}

void TweenRunner::Start(TweenData& tween) {
    // Rewind leaves this flag set, so a restart replays from the values captured first, and a
    // relative end is added only once.
    tween.started = true;
    if (!tween.isSequence) tween.value.Capture(tween.relative);
}

// --- playing to a position -----------------------------------------------------------------

TweenRunner::LoopPoint TweenRunner::Locate(const TweenData& tween, double to) {
    const double d = tween.duration;
    // No length to divide by: a finite tween is complete at once, an endless one counts one loop
    // per call.
    if (d <= 0) return {tween.infinite() ? tween.completedLoops + 1 : tween.loops, !tween.infinite(), 0.0};
    if (!tween.infinite() && to >= d * tween.loops - kEpsilon) return {tween.loops, true, d};
    // With a duration of 2, position 4.5 gives 2 finished loops and 0.5 into the third; 3.9999995
    // counts as 4, and max turns the tiny negative rest into 0.
    const int completed = static_cast<int>(std::floor((to + kEpsilon) / d));
    return {completed, false, std::max(0.0, to - completed * d)};
}

bool TweenRunner::IsBackwardLoop(const TweenData& tween, int loop) {
    return tween.loopType == LoopType::Yoyo && loop % 2 == 1;
}

double TweenRunner::LengthInSequence(const TweenData& tween) { return tween.duration * std::max(1, tween.loops); }

bool TweenRunner::Goto(TweenData& tween, double to, bool silent) {
    return tween.isSequence ? GotoSequence(tween, to, silent) : GotoTweener(tween, to, silent);
}

bool TweenRunner::GotoTweener(TweenData& tween, double to, bool silent) {
    // Taken before callbacks run, since Retire clears the generation that Fire later compares.
    const TweenId id = tween.id();
    const int loopsBefore = tween.completedLoops;
    const bool wasComplete = tween.complete;
    const LoopPoint point = Locate(tween, to);
    tween.position = std::clamp(to, 0.0, tween.FullDuration());
    tween.completedLoops = point.completedLoops;
    tween.complete = point.complete;

    // A complete tween shows the end of its last loop, not the start of the next. With Yoyo and 2
    // loops that is loop 1 at progress 1, turned to 0, so it rests at its start value.
    const int loop = point.complete ? std::max(0, tween.loops - 1) : point.completedLoops;
    double progress = tween.duration > 0 ? point.loopPosition / tween.duration : 1.0;
    if (IsBackwardLoop(tween, loop)) progress = 1.0 - progress;
    tween.value.Apply(Evaluate(tween.ease, static_cast<float>(progress)),
                      tween.loopType == LoopType::Incremental ? loop : 0);

    if (silent) return true;
    if (!Fire(tween.onUpdate, id)) return false;
    for (int i = loopsBefore; i < point.completedLoops; ++i)
        if (!FireLoopEnd(tween, id)) return false;
    // wasComplete keeps onComplete from firing again when a finished tween is moved to its end
    // once more.
    return !point.complete || wasComplete || Fire(tween.onComplete, id);
}

bool TweenRunner::GotoSequence(TweenData& sequence, double to, bool silent) {
    const TweenId id = sequence.id();
    const bool wasComplete = sequence.complete;
    const LoopPoint point = Locate(sequence, to);
    if (point.completedLoops < sequence.completedLoops) {
        // Back into an earlier loop (a yoyo parent playing it backwards): replay from the start.
        if (!Rewind(sequence)) return false;
        silent = true;
    }
    // Loops are played out one at a time so that children reach the end of each and, unless
    // silent, callbacks fire in order even when a frame spans several.
    while (sequence.completedLoops < point.completedLoops) {
        const int loop = sequence.completedLoops;
        if (!DriveTimeline(sequence, IsBackwardLoop(sequence, loop) ? 0.0 : sequence.duration, silent)) return false;
        // Set before the callbacks so that a Rewind made by one shows up as a different count
        // below.
        sequence.completedLoops = loop + 1;
        if (!silent && !FireLoopEnd(sequence, id)) return false;
        if (sequence.completedLoops != loop + 1) return true;  // a callback restarted it
        const bool last = !sequence.infinite() && sequence.completedLoops >= sequence.loops;
        // Yoyo plays back from where it stands, and the last loop keeps its end values; otherwise
        // the children return to their start before the next loop.
        if (!last && sequence.loopType != LoopType::Yoyo) RewindTimeline(sequence);
    }
    sequence.position = std::clamp(to, 0.0, sequence.FullDuration());
    sequence.complete = point.complete;
    if (!point.complete) {
        double progress = sequence.duration > 0 ? point.loopPosition / sequence.duration : 0.0;
        if (IsBackwardLoop(sequence, point.completedLoops)) progress = 1.0 - progress;
        const double timeline = sequence.duration * Evaluate(sequence.ease, static_cast<float>(progress));
        if (!DriveTimeline(sequence, timeline, silent)) return false;
    }
    if (silent) return true;
    if (!Fire(sequence.onUpdate, id)) return false;
    return !point.complete || wasComplete || Fire(sequence.onComplete, id);
}

// Moves every tween of the timeline that the move from the last position to `to` concerns: in
// timeline order going forwards, in reverse going backwards, so where several tweens touch the
// same value the one later in the timeline has the last word.
bool TweenRunner::DriveTimeline(TweenData& sequence, double to, bool silent) {
    const TweenId id = sequence.id();
    const bool forward = to >= sequence.timelinePosition;
    sequence.timelinePosition = to;
    const std::size_t count = sequence.items.size();
    for (std::size_t n = 0; n < count; ++n) {
        // A copy, since a child's callback may insert into this very sequence and shift its items.
        const SequenceItem item = sequence.items[forward ? n : count - 1 - n];
        TweenData* child = pool_.Find(item.tween);
        if (!child) continue;
        // Going backwards, tweens the timeline has left behind go back to their start.
        const bool reached = to + kEpsilon >= item.start;
        if (!reached && (forward || !child->started)) continue;
        const double length = child->FullDuration();
        const double local = std::clamp(to - item.start, 0.0, length);
        // Already there, so nothing to do. At its full length a child must also be complete: a
        // zero-length one that Rewind has put back stands at 0, both its start and its end, and
        // still has to run.
        if (child->started && child->position == local && (local < length || child->complete)) continue;
        if (!EnsureTarget(*child)) continue;
        if (!child->started) Start(*child);
        // The result is ignored because a child's death does not stop the sequence; the check
        // after it catches the sequence's own.
        Goto(*child, local, silent);
        if (sequence.generation != id.generation) return false;
    }
    return true;
}

bool TweenRunner::PlayToEnd(TweenData& tween) {
    if (tween.infinite()) return true;
    if (!EnsureTarget(tween)) return false;
    tween.delayComplete = true;
    if (!tween.started) Start(tween);
    return Goto(tween, tween.FullDuration(), false);
}

bool TweenRunner::Rewind(TweenData& tween) {
    if (!tween.started) return true;
    if (!EnsureTarget(tween)) return false;
    if (tween.isSequence) RewindTimeline(tween);
    else tween.value.Apply(0.f, 0);
    tween.position = 0;
    tween.completedLoops = 0;
    tween.complete = false;
    return true;
}

void TweenRunner::RewindTimeline(TweenData& sequence) {
    // Last to first, so the earliest tween's start values are the ones left.
    for (std::size_t i = sequence.items.size(); i-- > 0;)
        if (TweenData* child = pool_.Find(sequence.items[i].tween)) Rewind(*child);
    // Makes the next DriveTimeline count as a forward move.
    sequence.timelinePosition = 0;
}

// --- callbacks and death -------------------------------------------------------------------

bool TweenRunner::Fire(const TweenCallback& fn, TweenId id) {
    if (fn) fn();
    return pool_.Find(id) != nullptr;
}

bool TweenRunner::FireLoopEnd(TweenData& tween, TweenId id) {
    return Fire(tween.action, id) && Fire(tween.onStepComplete, id);
}

bool TweenRunner::EnsureTarget(TweenData& tween) {
    // Generation 0 means no target was set. A destroyed target ends the tween without onKill, for
    // its children as well.
    if (tween.target.generation == 0 || Object::Resolve(tween.target)) return true;
    Release(tween, false);
    return false;
}

void TweenRunner::Release(TweenData& tween, bool notify) {
    if (!tween.alive()) return;
    // Retired first, so an onKill that kills this tween again finds nothing to kill. The items
    // stay readable until Recycle, and the children go before the sequence's own onKill runs.
    pool_.Retire(tween);
    for (std::size_t i = 0; i < tween.items.size(); ++i)
        if (TweenData* child = pool_.Find(tween.items[i].tween)) Release(*child, notify);
    if (notify && tween.onKill) tween.onKill();
}

TweenData* TweenRunner::FindTopLevel(TweenId id) {
    TweenData* tween = pool_.Find(id);
    return tween && !tween->sequenced() ? tween : nullptr;
}

// --- control -------------------------------------------------------------------------------

void TweenRunner::Kill(TweenId id, bool complete) {
    Busy busy(*this);
    TweenData* tween = pool_.Find(id);
    if (!tween || (complete && !PlayToEnd(*tween))) return;
    Release(*tween, true);
}

void TweenRunner::Complete(TweenId id) {
    Busy busy(*this);
    // Ids of tweens inside a sequence give null here, so only their outermost sequence can be
    // completed, while Kill accepts either.
    TweenData* tween = FindTopLevel(id);
    if (tween && !tween->infinite() && PlayToEnd(*tween) && tween->complete) Release(*tween, true);
}

void TweenRunner::Restart(TweenId id) {
    Busy busy(*this);
    TweenData* tween = FindTopLevel(id);
    if (!tween || !Rewind(*tween)) return;
    tween->delayElapsed = 0;
    tween->delayComplete = false;
    tween->playing = true;
}

bool TweenRunner::IsPlaying(TweenId id) {
    TweenData* tween = pool_.Find(id);
    while (tween && tween->sequenced()) tween = pool_.Find(tween->parent);
    return tween && tween->playing;
}

template <class Matches>
int TweenRunner::KillMatching(Matches&& matches, bool complete) {
    // Held across the whole pass, so that records killed by one Kill are not recycled and reused
    // while later ids are checked.
    Busy busy(*this);
    int killed = 0;
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenData* tween = FindTopLevel(active_[i]);
        if (!tween || !matches(*tween)) continue;
        Kill(tween->id(), complete);
        ++killed;
    }
    return killed;
}

int TweenRunner::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    const Object::Handle handle = target->handle();
    return KillMatching([handle](const TweenData& tween) { return tween.target == handle; }, complete);
}

int TweenRunner::KillTargetsOn(const GameObject* object, bool complete) {
    if (!object) return 0;
    return KillMatching(
        [object](const TweenData& tween) {
            const Object* target = Object::Resolve(tween.target);
            if (target == object) return true;
            const auto* component = dynamic_cast<const Component*>(target);
            return component && component->gameObject() == object;
        },
        complete);
}

int TweenRunner::KillAll(bool complete) {
    return KillMatching([](const TweenData&) { return true; }, complete);
}

int TweenRunner::PlayingCount() {
    return static_cast<int>(std::count_if(active_.begin(), active_.end(), [this](TweenId id) {
        const TweenData* tween = FindTopLevel(id);
        return tween && tween->playing;
    }));
}

int TweenRunner::TotalCount() {
    return static_cast<int>(
        std::count_if(active_.begin(), active_.end(), [this](TweenId id) { return FindTopLevel(id) != nullptr; }));
}

// --- sequence building ---------------------------------------------------------------------

TweenData* TweenRunner::FindSequenceFor(TweenId sequenceId, TweenId tweenId) {
    TweenData* sequence = pool_.Find(sequenceId);
    const TweenData* tween = pool_.Find(tweenId);
    if (!sequence || !sequence->isSequence || !tween || tween == sequence || tween->sequenced()) return nullptr;
    // A sequence cannot go inside itself, however deep.
    for (const TweenData* s = sequence; s && s->sequenced(); s = pool_.Find(s->parent))
        if (s->parent == tweenId) return nullptr;
    return sequence;
}

void TweenRunner::AddItem(TweenData& sequence, TweenData& tween, double start) {
    tween.parent = sequence.id();
    // An endless child would give the sequence no finite duration; this must precede the
    // FullDuration call below.
    if (tween.infinite()) tween.loops = 1;
    tween.delay = 0.f;
    tween.delayComplete = true;
    tween.playing = true;
    // Must come before the search: it may reallocate items and leave the iterator dangling.
    pool_.ReserveItems(sequence.items.size() + 1);
    // upper_bound puts a tween after those with the same start, so ties play in the order they
    // were added.
    const auto at = std::upper_bound(sequence.items.begin(), sequence.items.end(), start,
                                     [](double value, const SequenceItem& item) { return value < item.start; });
    sequence.items.insert(at, SequenceItem{tween.id(), start});
    sequence.duration = std::max(sequence.duration, start + tween.FullDuration());
}

void TweenRunner::ShiftItems(TweenData& sequence, double seconds) {
    for (SequenceItem& item : sequence.items) item.start += seconds;
    sequence.duration += seconds;
    sequence.lastInsertTime += seconds;
}

void TweenRunner::Insert(TweenId sequenceId, TweenId tweenId, double at) {
    TweenData* sequence = FindSequenceFor(sequenceId, tweenId);
    if (!sequence) return;
    TweenData& tween = *pool_.Find(tweenId);
    at = std::max(0.0, at);
    AddItem(*sequence, tween, at + tween.delay);
    sequence->lastInsertTime = at;
}

void TweenRunner::Prepend(TweenId sequenceId, TweenId tweenId) {
    TweenData* sequence = FindSequenceFor(sequenceId, tweenId);
    if (!sequence) return;
    TweenData& tween = *pool_.Find(tweenId);
    const double delay = tween.delay;
    // With a delay of 0.5 and a length of 2, existing items move 2.5 later and the tween runs from
    // 0.5 to 2.5, just before them.
    ShiftItems(*sequence, delay + LengthInSequence(tween));
    AddItem(*sequence, tween, delay);
    sequence->lastInsertTime = 0;
}

void TweenRunner::InsertCallback(TweenId sequenceId, double at, TweenCallback fn) {
    TweenData* sequence = pool_.Find(sequenceId);
    if (!sequence || !sequence->isSequence || !fn) return;
    // Not entered in active_, as only the sequence plays it.
    TweenData& callback = pool_.Acquire();
    callback.action = std::move(fn);
    AddItem(*sequence, callback, std::max(0.0, at));
}

void TweenRunner::AddInterval(TweenId sequenceId, double seconds, bool atStart) {
    TweenData* sequence = pool_.Find(sequenceId);
    if (!sequence || !sequence->isSequence) return;
    seconds = std::max(0.0, seconds);
    if (atStart) {
        ShiftItems(*sequence, seconds);
        return;
    }
    // A trailing gap needs no item, only a longer duration; lastInsertTime marks where the gap
    // begins.
    sequence->lastInsertTime = sequence->duration;
    sequence->duration += seconds;
}

}  // namespace engine
