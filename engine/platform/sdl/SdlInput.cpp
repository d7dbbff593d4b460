/*
 * Poll drains SDL's queue and turns what it recognises into either an InputEvent handed to the
 * sink or a call on Application, before it returns. Pointer and wheel positions are flipped with
 * the window's height at that moment, so the window must stay alive as long as this object. The
 * static push functions feed the same queue from the other end: what they add reaches the sink
 * only when Poll next takes it out.
 */
#include "engine/platform/sdl/SdlInput.h"

#include <SDL.h>

#include "engine/core/Application.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace engine::sdl {

namespace {

// Goes by key code, which follows the keyboard layout, so Key::W is wherever the layout puts the
// letter w. Keypad digits have codes of their own and come out as Unknown, which Poll drops.
Key ToKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_w: return Key::W;
        case SDLK_a: return Key::A;
        case SDLK_s: return Key::S;
        case SDLK_d: return Key::D;
        case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        default: break;
    }
    // Relies on Key listing F1 to F12 in a row, as SDL does: SDLK_F4 is 3 past SDLK_F1 and becomes
    // Key::F1 + 3.
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
    return Key::Unknown;
}

}  // namespace

// The sink is called without a test, so it must hold a callable.
SdlInput::SdlInput(const SdlWindow& window, Sink sink) : window_(window), sink_(std::move(sink)) {}

void SdlInput::AnnounceScreen() {
    InputEvent event;
    event.type = InputEvent::Type::ScreenResize;
    event.width = window_.width();
    event.height = window_.height();
    sink_(event);
}

// With a height of 720, row 0 becomes 719 and row 719 becomes 0; the -1 keeps the result inside
// the window.
void SdlInput::FeedPointer(InputEvent::Type type, int x, int y) {
    InputEvent event;
    event.type = type;
    event.pointerId = 0;
    // Pixel rows count down from the top; the engine's y counts up from the bottom.
    event.position = Vector2(static_cast<float>(x), static_cast<float>(window_.height() - 1 - y));
    sink_(event);
}

// The sink runs inside the loop, so an event it pushes is handled in this same call.
void SdlInput::Poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: Application::Quit(); break;
            case SDL_APP_WILLENTERBACKGROUND: Application::Pause(true); break;
            case SDL_APP_DIDENTERFOREGROUND: Application::Pause(false); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) Application::Pause(true);
                else if (e.window.event == SDL_WINDOWEVENT_RESTORED) Application::Pause(false);
                else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) AnnounceScreen();
                break;
            case SDL_MOUSEMOTION: FeedPointer(InputEvent::Type::PointerMove, e.motion.x, e.motion.y); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    FeedPointer(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp,
                                e.button.x, e.button.y);
                break;
            case SDL_MOUSEWHEEL: {
                InputEvent event;
                event.type = InputEvent::Type::Wheel;
                // A flipped wheel reports its amounts negated; -1 turns them back, so a flipped
                // preciseY of -2 arrives as 2.
                float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
                event.wheel = Vector2(sign * e.wheel.preciseX, sign * e.wheel.preciseY);
                int x = 0, y = 0;
                // This is SDL's own record of the mouse, which motion queued by PushMouseMotion
                // does not move.
                SDL_GetMouseState(&x, &y);
                event.position = Vector2(static_cast<float>(x), static_cast<float>(window_.height() - 1 - y));
                sink_(event);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Holding a key gives one KeyDown and one KeyUp. The break leaves the switch, not
                // the loop.
                if (e.key.repeat) break;
                Key key = ToKey(e.key.keysym.sym);
                if (key == Key::Unknown) break;
                InputEvent event;
                event.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
                event.key = key;
                sink_(event);
                break;
            }
            default: break;
        }
    }
}

void SdlInput::PushMouseMotion(const SdlWindow& window, int x, int y, bool held) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = window.id();
    motion.motion.x = x;
    motion.motion.y = y;
    motion.motion.state = held ? SDL_BUTTON_LMASK : 0;
    SDL_PushEvent(&motion);
}

void SdlInput::PushMouseButton(const SdlWindow& window, int x, int y, bool down) {
    // The pointer arrives before the button changes, so the move carries the earlier state: not
    // held before a press, still held before a release.
    PushMouseMotion(window, x, y, !down);

    SDL_Event button{};
    button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    button.button.windowID = window.id();
    button.button.button = SDL_BUTTON_LEFT;
    button.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    button.button.clicks = 1;
    button.button.x = x;
    button.button.y = y;
    SDL_PushEvent(&button);
}

}  // namespace engine::sdl
