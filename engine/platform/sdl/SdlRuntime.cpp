#include "engine/platform/sdl/SdlRuntime.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <string_view>

namespace engine::sdl {

namespace {

// SDL falls back to drivers that draw nowhere when there is no display; those count as a
// display only when asked for by name ($SDL_VIDEODRIVER).
bool DrawsNowhere(std::string_view driver) {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    return (driver == "offscreen" || driver == "dummy") && !(chosen && *chosen);
}

}  // namespace

std::unique_ptr<SdlRuntime> SdlRuntime::Start(std::string& problem) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        problem = SDL_GetError();
        return nullptr;
    }
    if (const char* driver = SDL_GetCurrentVideoDriver(); !driver || DrawsNowhere(driver)) {
        problem = "no X11 or Wayland display";
        SDL_Quit();
        return nullptr;
    }
    if (TTF_Init() != 0) {
        problem = TTF_GetError();
        SDL_Quit();
        return nullptr;
    }
    // Optional: a machine without a rumble device still plays (SdlVibration then finds none).
    SDL_InitSubSystem(SDL_INIT_HAPTIC);
    return std::unique_ptr<SdlRuntime>(new SdlRuntime);
}

SdlRuntime::~SdlRuntime() {
    TTF_Quit();
    SDL_Quit();
}

}  // namespace engine::sdl
