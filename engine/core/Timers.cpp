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

void TimerQueue::Add(Object::Handle owner, const std::string& name, TimerCall call, double due, float rate) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
        byOwner_.Reserve(slots_.size());
        byName_.Reserve(slots_.size());
    }
    Timer& t = slots_[slot];
    t.owner = owner;
    t.name = name;
    t.call = std::move(call);
    t.due = due;
    t.rate = rate;
    t.sequence = nextSequence_++;
    const std::uint64_t key = KeyOf(owner);
    SlotList& ofOwner = byOwner_.At(key, [key](std::uint64_t& k) { k = key; });
    t.ownerPlace = ofOwner.size();
    ofOwner.push_back(slot);
    SlotList& ofName = byName_.At(NameView{key, name}, [key, &name](NameKey& k) {
        k.owner = key;
        k.name = name;
    });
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
    auto owner = byOwner_.Find(KeyOf(t.owner));
    SwapOut(owner->second, t.ownerPlace, ownerPlace);
    if (owner->second.empty()) byOwner_.Erase(owner);
    auto named = byName_.Find(NameView{KeyOf(t.owner), t.name});
    SwapOut(named->second, t.namePlace, namePlace);
    if (named->second.empty()) byName_.Erase(named);
    t.sequence = 0;
    t.call = TimerCall();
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
    auto named = byName_.Find(NameView{KeyOf(owner), name});
    if (named != byName_.End()) ReleaseAll(named->second);
}

void TimerQueue::CancelAll(Object::Handle owner) {
    auto found = byOwner_.Find(KeyOf(owner));
    if (found != byOwner_.End()) ReleaseAll(found->second);
}

bool TimerQueue::IsPending(Object::Handle owner, const std::string& name) const {
    return byName_.Contains(NameView{KeyOf(owner), name});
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
