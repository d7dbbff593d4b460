#include "engine/core/Timers.h"

#include <algorithm>

namespace engine {

namespace {

// std heaps keep the greatest on top; the earliest due should be there.
template <class Due, class Earlier>
auto Later(Earlier earlier) {
    return [earlier](const Due& a, const Due& b) { return earlier(b, a); };
}

// Room made at once when the slots are full: twice the timers alive so far, so the queue grows
// rarely, and a new high of timers at once within that room allocates nothing.
constexpr std::size_t kFirstRoom = 16;

}  // namespace

std::uint32_t TimerQueue::NameOf(std::string_view name) const {
    auto found = names_.find(name);
    return found == names_.end() ? kNone : found->second;
}

std::uint32_t TimerQueue::TakeSlot() {
    if (!freeSlots_.empty()) {
        const std::uint32_t slot = freeSlots_.back();
        freeSlots_.pop_back();
        return slot;
    }
    if (slots_.size() == slots_.capacity()) {
        const std::size_t room = std::max(kFirstRoom, slots_.capacity() * 2);
        slots_.reserve(room);
        freeSlots_.reserve(room);
        heap_.reserve(room);
        byOwner_.Reserve(room);
        byName_.Reserve(room);
    }
    slots_.emplace_back();
    return static_cast<std::uint32_t>(slots_.size() - 1);
}

void TimerQueue::Add(Object::Handle owner, const std::string& name, TimerCall call, double due, float rate) {
    const std::uint32_t slot = TakeSlot();
    Timer& t = slots_[slot];
    t.owner = owner;
    t.name = names_.try_emplace(name, static_cast<std::uint32_t>(names_.size())).first->second;
    t.call = std::move(call);
    t.due = due;
    t.rate = rate;
    t.sequence = nextSequence_++;
    // Each list takes the new timer at its front.
    auto link = [this, slot](std::uint32_t& first, Links Timer::*links) {
        (slots_[slot].*links) = Links{kNone, first};
        if (first != kNone) (slots_[first].*links).previous = slot;
        first = slot;
    };
    link(byOwner_.At(KeyOf(owner)), &Timer::ofOwner);
    link(byName_.At(NameKey{KeyOf(owner), t.name}), &Timer::ofName);
    PushDue(slot);
}

void TimerQueue::PushDue(std::uint32_t slot) {
    // Cancelled timers' entries make way before the heap outgrows its room.
    if (heap_.size() == heap_.capacity() && staleEntries_ > 0) DropStaleEntries();
    heap_.push_back(Due{slots_[slot].due, slots_[slot].sequence, slot});
    std::push_heap(heap_.begin(), heap_.end(), Later<Due>(&Earlier));
}

void TimerQueue::Release(std::uint32_t slot) {
    Timer& t = slots_[slot];
    // Unthreads the timer from one list; an emptied list gives back its key.
    auto unlink = [this, &t](auto& index, auto found, Links Timer::*links) {
        const Links l = t.*links;
        if (l.previous != kNone) (slots_[l.previous].*links).next = l.next;
        else found->second = l.next;
        if (l.next != kNone) (slots_[l.next].*links).previous = l.previous;
        if (found->second == kNone) index.Erase(found);
    };
    unlink(byOwner_, byOwner_.Find(KeyOf(t.owner)), &Timer::ofOwner);
    unlink(byName_, byName_.Find(NameKey{KeyOf(t.owner), t.name}), &Timer::ofName);
    t.sequence = 0;
    t.call = TimerCall();
    freeSlots_.push_back(slot);
}

void TimerQueue::ReleaseAll(std::uint32_t first, Links Timer::*links) {
    for (std::uint32_t slot = first; slot != kNone;) {
        const std::uint32_t next = (slots_[slot].*links).next;
        Release(slot);
        ++staleEntries_;
        slot = next;
    }
}

void TimerQueue::Cancel(Object::Handle owner, const std::string& name) {
    const std::uint32_t number = NameOf(name);
    if (number == kNone) return;
    auto named = byName_.Find(NameKey{KeyOf(owner), number});
    if (named != byName_.End()) ReleaseAll(named->second, &Timer::ofName);
}

void TimerQueue::CancelAll(Object::Handle owner) {
    auto found = byOwner_.Find(KeyOf(owner));
    if (found != byOwner_.End()) ReleaseAll(found->second, &Timer::ofOwner);
}

bool TimerQueue::IsPending(Object::Handle owner, const std::string& name) const {
    const std::uint32_t number = NameOf(name);
    return number != kNone && byName_.Contains(NameKey{KeyOf(owner), number});
}

bool TimerQueue::IsPendingAny(Object::Handle owner) const { return byOwner_.Contains(KeyOf(owner)); }

void TimerQueue::Run(double now) {
    if (running_) return;
    running_ = true;
    const auto later = Later<Due>(&Earlier);
    // The earliest due timer, ties in registration order; timers added by a call join in.
    while (!heap_.empty() && heap_.front().due <= now) {
        const Due next = heap_.front();
        std::pop_heap(heap_.begin(), heap_.end(), later);
        heap_.pop_back();
        Timer& t = slots_[next.slot];
        if (t.sequence != next.sequence) {
            --staleEntries_;
            continue;
        }
        if (!Object::Resolve(t.owner)) {
            Release(next.slot);
            continue;
        }
        // Moved out for the call, which may cancel or replace its own timer; a repeating timer
        // that is still the same afterwards takes its call back (a copy would allocate).
        TimerCall call = std::move(t.call);
        if (t.rate > 0) {
            t.due += t.rate;
            PushDue(next.slot);
            call();
            Timer& after = slots_[next.slot];
            if (after.sequence == next.sequence) after.call = std::move(call);
        } else {
            Release(next.slot);
            call();
        }
    }
    if (staleEntries_ * 2 > heap_.size()) DropStaleEntries();
    running_ = false;
}

void TimerQueue::DropStaleEntries() {
    std::erase_if(heap_, [this](const Due& d) { return slots_[d.slot].sequence != d.sequence; });
    std::make_heap(heap_.begin(), heap_.end(), Later<Due>(&Earlier));
    staleEntries_ = 0;
}

}  // namespace engine
