// The SDL libraries started for as long as the desktop front end runs: video and events, the
// font library, and haptics where the machine has them (sound starts with SdlAudioBackend).
// Starting fails only when there is no display to open a window on.
#pragma once

#include <memory>
#include <string>

namespace engine::sdl {

class SdlRuntime {
public:
    // nullptr when video cannot start; `problem` then says why.
    static std::unique_ptr<SdlRuntime> Start(std::string& problem);
    ~SdlRuntime();
    SdlRuntime(const SdlRuntime&) = delete;
    SdlRuntime& operator=(const SdlRuntime&) = delete;

private:
    SdlRuntime() = default;
};

}  // namespace engine::sdl
