/*
 * Keeps the installed implementation in one unowned pointer and hands out a do-nothing object
 * while it is null, so callers need no null check.
 */
#include "engine/services/Vibration.h"

namespace engine {

namespace {

class SilentVibration : public Vibration {
public:
    void Vibrate(int) override {}
    void Cancel() override {}
};

Vibration* current = nullptr;

}  // namespace

Vibration& Vibration::Current() {
    static SilentVibration silent;
    return current ? *current : silent;
}

void Vibration::SetCurrent(Vibration* vibration) { current = vibration; }

}  // namespace engine
