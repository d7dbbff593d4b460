// ContactTracker: turns each physics step's touching pairs into enter, stay and exit events in a
// stable order. A step's events follow the order in which their pairs first touched; pairs that
// first touched in the same step go by the registration order of their colliders. It knows
// nothing of shapes or callbacks, nor whether a collider still exists: the world skips the events
// of colliders that left it.
//
// Pairs are kept in the order they first touched, so a step costs a walk of the kept pairs and a
// sort of only the pairs found by searching again, not a sort of every touching pair.
#pragma once

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

namespace engine {

struct ContactEnd {
    std::uint32_t serial = 0;  // the collider's registration, unique for the world's life
    int slot = -1;             // where the world keeps it
};

struct ContactPair {
    enum class Kind : std::uint8_t { Trigger, Collision };
    ContactEnd first;   // the earlier registration
    ContactEnd second;
    Kind kind = Kind::Trigger;

    friend bool operator<(const ContactPair& a, const ContactPair& b) {
        return std::tie(a.first.serial, a.second.serial, a.kind) < std::tie(b.first.serial, b.second.serial, b.kind);
    }
    friend bool operator==(const ContactPair& a, const ContactPair& b) {
        return a.first.serial == b.first.serial && a.second.serial == b.second.serial && a.kind == b.kind;
    }
};

class ContactTracker {
public:
    enum class Phase : std::uint8_t { Enter, Stay, Exit };
    struct Event {
        ContactPair pair;
        Phase phase;
    };

    // `kept(pair)` says whether a pair touching as of the last Advance is known to touch still
    // without a new test (neither side changed). Any other kept pair touches this step only if it
    // is in `found`: the pairs touching this step that a new test found, each once, in any order
    // (sorted in place), none of them a kept one. `events` is refilled in dispatch order.
    template <class Kept>
    void Advance(std::vector<ContactPair>& found, Kept&& kept, std::vector<Event>& events);

    std::size_t size() const { return tracked_.size(); }
    void Reserve(std::size_t pairs) {
        tracked_.reserve(pairs);
        matched_.reserve(pairs);
    }

private:
    std::vector<ContactPair> tracked_;  // in the order they first touched
    std::vector<bool> matched_;         // per found pair: it was touching already
};

template <class Kept>
void ContactTracker::Advance(std::vector<ContactPair>& found, Kept&& kept, std::vector<Event>& events) {
    std::sort(found.begin(), found.end());
    matched_.assign(found.size(), false);
    // Written in place: a step has an event for every pair kept, left or new.
    events.resize(tracked_.size() + found.size());
    std::size_t eventCount = 0;
    // Old pairs in the order they touched (stays and exits), then the new ones, which touch after
    // all of them, in pair order.
    std::size_t keptCount = 0;
    for (const ContactPair& pair : tracked_) {
        bool touching = kept(pair);
        if (!touching) {
            auto at = std::lower_bound(found.begin(), found.end(), pair);
            touching = at != found.end() && *at == pair;
            if (touching) matched_[static_cast<std::size_t>(at - found.begin())] = true;
        }
        events[eventCount++] = {pair, touching ? Phase::Stay : Phase::Exit};
        if (touching) tracked_[keptCount++] = pair;
    }
    tracked_.resize(keptCount);
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (matched_[i]) continue;
        tracked_.push_back(found[i]);
        events[eventCount++] = {found[i], Phase::Enter};
    }
    events.resize(eventCount);
}

}  // namespace engine
