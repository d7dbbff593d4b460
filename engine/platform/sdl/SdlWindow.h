// The game's desktop window: resizable, portrait by default, titled "isleforge". Hidden, it
// still renders, for screenshots on a machine nobody looks at. Unless a hardware renderer is
// asked for, its framebuffer is plain memory: SDL would otherwise load the GPU driver stack
// behind it even for the software renderer ($SDL_FRAMEBUFFER_ACCELERATION still decides when
// set). It does not draw (SdlRenderer) or read input (SdlInput).
#pragma once

#include <cstdint>
#include <string>

struct SDL_Window;

namespace engine::sdl {

struct WindowOptions {
    int width = 540;
    int height = 960;
    bool hidden = false;
    std::string title = "isleforge";
    bool hardwareRenderer = false;
};

class SdlWindow {
public:
    // Throws std::runtime_error when the window cannot be made.
    explicit SdlWindow(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    std::uint32_t id() const;
    // The size in window pixels, as mouse positions are measured.
    int width() const;
    int height() const;

private:
    SDL_Window* window_ = nullptr;
};

}  // namespace engine::sdl
