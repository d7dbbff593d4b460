// ContactTracker: turns each physics step's list of touching pairs into enter, stay and exit
// events in a stable order. A step's events follow the order in which their pairs first touched;
// pairs that first touched in the same step go by the registration order of their colliders. It
// knows nothing of shapes or callbacks, nor whether a collider still exists: the world skips the
// events of colliders that left it.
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
};

class ContactTracker {
public:
    enum class Phase : std::uint8_t { Enter, Stay, Exit };
    struct Event {
        ContactPair pair;
        Phase phase;
        std::uint64_t firstTouch;  // the dispatch order
    };

    // `touching` is this step's pairs, each once, in any order; it is sorted in place. `events` is
    // refilled in dispatch order.
    void Advance(std::vector<ContactPair>& touching, std::vector<Event>& events);

    std::size_t size() const { return tracked_.size(); }

    // Appends to `touching` the pairs touching as of the last Advance for which keep(pair) holds.
    template <class Keep>
    void CarryOver(std::vector<ContactPair>& touching, Keep&& keep) const {
        for (const Tracked& t : tracked_)
            if (keep(t.pair)) touching.push_back(t.pair);
    }

private:
    struct Tracked {
        ContactPair pair;
        std::uint64_t firstTouch;
    };

    std::vector<Tracked> tracked_;  // sorted by pair
    std::vector<Tracked> next_;
    std::uint64_t touchCount_ = 0;
};

inline void ContactTracker::Advance(std::vector<ContactPair>& touching, std::vector<Event>& events) {
    std::sort(touching.begin(), touching.end());
    events.clear();
    next_.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < tracked_.size() || j < touching.size()) {
        bool onlyOld = j == touching.size() || (i < tracked_.size() && tracked_[i].pair < touching[j]);
        bool onlyNew = !onlyOld && (i == tracked_.size() || touching[j] < tracked_[i].pair);
        if (onlyOld) {
            const Tracked& t = tracked_[i++];
            events.push_back({t.pair, Phase::Exit, t.firstTouch});
        } else if (onlyNew) {
            Tracked t{touching[j++], touchCount_++};
            next_.push_back(t);
            events.push_back({t.pair, Phase::Enter, t.firstTouch});
        } else {
            const Tracked& t = tracked_[i++];
            ++j;
            next_.push_back(t);
            events.push_back({t.pair, Phase::Stay, t.firstTouch});
        }
    }
    tracked_.swap(next_);
    std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.firstTouch < b.firstTouch; });
}

}  // namespace engine
