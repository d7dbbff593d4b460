// Vibration: the device's short buzz on a hit or a reward. The front end installs the device's
// implementation (SDL haptics on the desktop); without one nothing vibrates. It does not do
// patterns or intensities: a duration and a cancel are all the game asks for.
#pragma once

#include <vector>

namespace engine {

class Vibration {
public:
    virtual ~Vibration() = default;
    virtual void Vibrate(int milliseconds) = 0;
    virtual void Cancel() = 0;

    // The installed implementation; a silent one when none is.
    static Vibration& Current();
    // Not owned; nullptr goes back to the silent one.
    static void SetCurrent(Vibration* vibration);
};

// Keeps what was asked, for tests.
class RecordingVibration : public Vibration {
public:
    void Vibrate(int milliseconds) override { requests.push_back(milliseconds); }
    void Cancel() override { ++cancels; }

    std::vector<int> requests;  // durations in milliseconds, in order
    int cancels = 0;
};

}  // namespace engine
