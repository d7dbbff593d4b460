/*
 * Opens one SDL window and destroys it with the object. The acceleration hint is set before the
 * window is created, and the size is asked from SDL on each call, so it follows a resize.
 */
#include "engine/platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <stdexcept>

namespace engine::sdl {

SdlWindow::SdlWindow(const WindowOptions& options) {
    // A default-priority hint: the environment variable, when set, wins.
    if (options.hardwareRenderer) SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    else SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    // A throw from the constructor means the destructor does not run; at this point there is no
    // window for it to destroy.
    if (!window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 180, 320);
}

SdlWindow::~SdlWindow() { SDL_DestroyWindow(window_); }

std::uint32_t SdlWindow::id() const { return SDL_GetWindowID(window_); }

int SdlWindow::width() const {
    int w = 0;
    SDL_GetWindowSize(window_, &w, nullptr);
    return w;
}

int SdlWindow::height() const {
    int h = 0;
    SDL_GetWindowSize(window_, nullptr, &h);
    return h;
}

}  // namespace engine::sdl
