#include "engine/core/Timers.h"

#include <algorithm>

namespace engine {

namespace {

// std heaps keep the greatest on top; the earliest due should be there.
template <class Due, class Earlier>
auto Later(Earlier earlier) {
    return [earlier](const Due& a, const Due& b) { return earlier(b, a); };
}

// Takes `slot` out of a list whose timers remember their index in it.
template <class Place>
void SwapOut(std::vector<std::uint32_t>& list, std::size_t index, Place placeOf) {
    list[index] = list.back();
    placeOf(list[index]) = index;
    list.pop_back();
}

}  // namespace

void TimerQueue::Add(Object::Handle owner, const std::string& name, std::function<void()> fn, double due,
                     float rate) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Timer& t = slots_[slot];
    t.owner = owner;
    t.name = name;
    t.fn = std::move(fn);
    t.due = due;
    t.rate = rate;
    t.sequence = nextSequence_++;
    SlotList& ofOwner = byOwner_[KeyOf(owner)];
    t.ownerPlace = ofOwner.size();
    ofOwner.push_back(slot);
    SlotList& ofName = byName_[NameKey{KeyOf(owner), name}];
    t.namePlace = ofName.size();
    ofName.push_back(slot);
    PushDue(slot);
}

void TimerQueue::PushDue(std::uint32_t slot) {
    heap_.push_back(Due{slots_[slot].due, slots_[slot].sequence, slot});
    std::push_heap(heap_.begin(), heap_.end(), Later<Due>(&Earlier));
}

void TimerQueue::Release(std::uint32_t slot) {
    Timer& t = slots_[slot];
    auto ownerPlace = [this](std::uint32_t s) -> std::size_t& { return slots_[s].ownerPlace; };
    auto namePlace = [this](std::uint32_t s) -> std::size_t& { return slots_[s].namePlace; };
    auto owner = byOwner_.find(KeyOf(t.owner));
    SwapOut(owner->second, t.ownerPlace, ownerPlace);
    if (owner->second.empty()) byOwner_.erase(owner);
    auto named = byName_.find(NameView{KeyOf(t.owner), t.name});
    SwapOut(named->second, t.namePlace, namePlace);
    if (named->second.empty()) byName_.erase(named);
    t.sequence = 0;
    t.fn = nullptr;
    freeSlots_.push_back(slot);
}

void TimerQueue::ReleaseAll(SlotList& slots) {
    // From the back, so each release leaves the rest in place; the last one erases the list.
    while (slots.size() > 1) {
        Release(slots.back());
        ++staleEntries_;
    }
    Release(slots.back());
    ++staleEntries_;
}

void TimerQueue::Cancel(Object::Handle owner, const std::string& name) {
    auto named = byName_.find(NameView{KeyOf(owner), name});
    if (named != byName_.end()) ReleaseAll(named->second);
}

void TimerQueue::CancelAll(Object::Handle owner) {
    auto found = byOwner_.find(KeyOf(owner));
    if (found != byOwner_.end()) ReleaseAll(found->second);
}

bool TimerQueue::IsPending(Object::Handle owner, const std::string& name) const {
    return byName_.contains(NameView{KeyOf(owner), name});
}

bool TimerQueue::IsPendingAny(Object::Handle owner) const { return byOwner_.contains(KeyOf(owner)); }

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
        // that is still the same afterwards takes its function back (a copy would allocate).
        std::function<void()> fn = std::move(t.fn);
        if (t.rate > 0) {
            t.due += t.rate;
            PushDue(next.slot);
            fn();
            Timer& after = slots_[next.slot];
            if (after.sequence == next.sequence) after.fn = std::move(fn);
        } else {
            Release(next.slot);
            fn();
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
