#include "engine/platform/sdl/SdlServices.h"

#include <SDL.h>

#include <iostream>

namespace engine::sdl {

namespace {
constexpr float kRumbleStrength = 0.75f;
}  // namespace

SdlVibration::SdlVibration() {
    if (!SDL_WasInit(SDL_INIT_HAPTIC)) return;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            haptic_ = haptic;
            return;
        }
        SDL_HapticClose(haptic);
    }
}

SdlVibration::~SdlVibration() {
    if (haptic_) SDL_HapticClose(haptic_);
}

void SdlVibration::Vibrate(int milliseconds) {
    if (haptic_ && milliseconds > 0) SDL_HapticRumblePlay(haptic_, kRumbleStrength, static_cast<Uint32>(milliseconds));
}

void SdlVibration::Cancel() {
    if (haptic_) SDL_HapticRumbleStop(haptic_);
}

void SdlWebLink::Open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) std::cerr << "[desktop] cannot open " << url << ": " << SDL_GetError() << std::endl;
}

}  // namespace engine::sdl
