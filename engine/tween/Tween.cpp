/*
 * Carries out calls on tween and sequence handles by looking the id up in the current runner each
 * time. Option setters write straight into the record through Modify, while restart, completion,
 * kill and timeline changes go to the runner through WithRunner. With no current runner, changes
 * are skipped, queries give false or 0, and chaining calls still return a handle with the same id.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

namespace {

TweenData* Resolve(TweenId id) {
    TweenRunner* runner = TweenRunner::FindCurrent();
    return runner ? runner->Find(id) : nullptr;
}

// Changes the live record behind a handle, if any, and hands the handle back for chaining.
template <class Self, class Change>
Self Modify(TweenId id, Change&& change) {
    // The change runs before Modify returns, so the setters' lambdas can capture their arguments
    // by reference.
    if (TweenData* tween = Resolve(id)) change(*tween);
    return Self(id);
}

template <class Call>
void WithRunner(Call&& call) {
    if (TweenRunner* runner = TweenRunner::FindCurrent()) call(*runner);
}

}  // namespace

template <class Self>
Self TweenControls<Self>::SetDelay(float seconds) const {
    return Modify<Self>(id_, [&](TweenData& t) { t.delay = std::max(0.f, seconds); });
}

template <class Self>
Self TweenControls<Self>::SetEase(Ease ease) const {
    return Modify<Self>(id_, [&](TweenData& t) { t.ease = ease; });
}

template <class Self>
Self TweenControls<Self>::SetLoops(int loops, LoopType type) const {
    return Modify<Self>(id_, [&](TweenData& t) {
        // Negative counts are all stored as -1 and 0 becomes 1, so FullDuration never multiplies
        // by 0: -5 gives -1, 0 gives 1, 3 stays 3.
        t.loops = loops < 0 ? -1 : std::max(1, loops);
        t.loopType = type;
    });
}

template <class Self>
Self TweenControls<Self>::SetUpdate(bool unscaledTime) const {
    return Modify<Self>(id_, [&](TweenData& t) { t.unscaled = unscaledTime; });
}

template <class Self>
Self TweenControls<Self>::SetRelative(bool relative) const {
    return Modify<Self>(id_, [&](TweenData& t) { t.relative = relative; });
}

template <class Self>
Self TweenControls<Self>::SetTarget(const Object* target) const {
    // The record keeps an object handle, not the pointer; passing null replaces it with an empty
    // handle.
    return Modify<Self>(id_, [&](TweenData& t) { t.target = target ? target->handle() : Object::Handle{}; });
}

template <class Self>
Self TweenControls<Self>::OnComplete(TweenCallback fn) const {
    // Replaces any earlier callback, since the record has one slot for it. If the tween is gone,
    // fn is never moved from and is destroyed with the call.
    return Modify<Self>(id_, [&](TweenData& t) { t.onComplete = std::move(fn); });
}

template <class Self>
Self TweenControls<Self>::OnKill(TweenCallback fn) const {
    return Modify<Self>(id_, [&](TweenData& t) { t.onKill = std::move(fn); });
}

template <class Self>
Self TweenControls<Self>::OnUpdate(TweenCallback fn) const {
    return Modify<Self>(id_, [&](TweenData& t) { t.onUpdate = std::move(fn); });
}

template <class Self>
Self TweenControls<Self>::OnStepComplete(TweenCallback fn) const {
    return Modify<Self>(id_, [&](TweenData& t) { t.onStepComplete = std::move(fn); });
}

template <class Self>
Self TweenControls<Self>::Pause() const {
    return Modify<Self>(id_, [](TweenData& t) {
        // A tween inside a sequence is driven by its parent, so its own flag is left as it was.
        if (!t.sequenced()) t.playing = false;
    });
}

template <class Self>
Self TweenControls<Self>::Play() const {
    return Modify<Self>(id_, [](TweenData& t) {
        if (!t.sequenced()) t.playing = true;
    });
}

template <class Self>
Self TweenControls<Self>::Restart() const {
    WithRunner([this](TweenRunner& r) { r.Restart(id_); });
    return Self(id_);
}

template <class Self>
void TweenControls<Self>::Complete() const {
    WithRunner([this](TweenRunner& r) { r.Complete(id_); });
}

template <class Self>
void TweenControls<Self>::Kill(bool complete) const {
    WithRunner([&](TweenRunner& r) { r.Kill(id_, complete); });
}

template <class Self>
bool TweenControls<Self>::IsActive() const {
    return Resolve(id_) != nullptr;
}

template <class Self>
bool TweenControls<Self>::IsPlaying() const {
    TweenRunner* runner = TweenRunner::FindCurrent();
    return runner && runner->IsPlaying(id_);
}

template <class Self>
float TweenControls<Self>::Elapsed(bool includeLoops) const {
    const TweenData* t = Resolve(id_);
    if (!t) return 0.f;
    if (includeLoops) return static_cast<float>(t->position);
    // position counts all loops, so the finished ones are taken off: with a duration of 2,
    // position 5 and 2 completed loops this gives 1. A completed tween reports a whole loop, where
    // subtracting its last loop too would leave 0.
    return static_cast<float>(t->complete ? t->duration : t->position - t->completedLoops * t->duration);
}

template <class Self>
float TweenControls<Self>::Duration(bool includeLoops) const {
    const TweenData* t = Resolve(id_);
    if (!t) return 0.f;
    return static_cast<float>(includeLoops ? t->FullDuration() : t->duration);
}

// The member templates are defined in this .cpp, so each handle type is instantiated here for
// other files to link against. These lines must follow the definitions, and a new handle type
// needs its own.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

Tween Tween::SetLookAt(float lookAhead) const {
    // The lower bound stays above 0 because looking 0 ahead would name the object's own point and
    // give no direction to face.
    return Modify<Tween>(id_, [&](TweenData& t) { t.value.lookAhead = std::clamp(lookAhead, 0.0001f, 1.f); });
}

Sequence Sequence::Append(Tween tween) const {
    WithRunner([&](TweenRunner& r) {
        // A sequence's duration is the length of its timeline, so this is its current end: with
        // 1.5 seconds filled, the tween goes in at 1.5.
        if (const TweenData* s = r.Find(id_)) r.Insert(id_, tween.id(), s->duration);
    });
    return *this;
}

Sequence Sequence::Join(Tween tween) const {
    WithRunner([&](TweenRunner& r) {
        // lastInsertTime is 0 in a fresh record, so joining an empty sequence asks for position 0.
        if (const TweenData* s = r.Find(id_)) r.Insert(id_, tween.id(), s->lastInsertTime);
    });
    return *this;
}

Sequence Sequence::Insert(float atPosition, Tween tween) const {
    WithRunner([&](TweenRunner& r) { r.Insert(id_, tween.id(), atPosition); });
    return *this;
}

Sequence Sequence::Prepend(Tween tween) const {
    WithRunner([&](TweenRunner& r) { r.Prepend(id_, tween.id()); });
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    // The last argument picks the side: false adds the gap at the end of the timeline, true at the
    // start.
    WithRunner([&](TweenRunner& r) { r.AddInterval(id_, seconds, false); });
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
    WithRunner([&](TweenRunner& r) { r.AddInterval(id_, seconds, true); });
    return *this;
}

Sequence Sequence::AppendCallback(TweenCallback fn) const {
    WithRunner([&](TweenRunner& r) {
        if (const TweenData* s = r.Find(id_)) r.InsertCallback(id_, s->duration, std::move(fn));
    });
    return *this;
}

Sequence Sequence::InsertCallback(float atPosition, TweenCallback fn) const {
    WithRunner([&](TweenRunner& r) { r.InsertCallback(id_, atPosition, std::move(fn)); });
    return *this;
}

}  // namespace engine
