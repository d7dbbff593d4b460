// The desktop's device services: vibration through SDL's haptics (the first device that can
// rumble; nothing when none can) and web links through the system's browser (SDL_OpenURL).
#pragma once

#include "engine/services/Vibration.h"
#include "engine/services/WebLink.h"

struct _SDL_Haptic;

namespace engine::sdl {

class SdlVibration : public Vibration {
public:
    // Finds no device unless SDL's haptic subsystem is running (SdlRuntime starts it).
    SdlVibration();
    ~SdlVibration() override;
    SdlVibration(const SdlVibration&) = delete;
    SdlVibration& operator=(const SdlVibration&) = delete;

    void Vibrate(int milliseconds) override;
    void Cancel() override;

private:
    _SDL_Haptic* haptic_ = nullptr;
};

class SdlWebLink : public WebLink {
public:
    void Open(const std::string& url) override;
};

}  // namespace engine::sdl
