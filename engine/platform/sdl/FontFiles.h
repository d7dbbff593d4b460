// Where the UI font lives on this machine: a path given by the player (--font or
// $ISLEFORGE_FONT), else DejaVu Sans at the places distributions install it, else what fc-match
// answers. It only finds files; TtfFonts opens them.
#pragma once

#include <filesystem>
#include <string>

namespace engine::sdl {

struct FontFiles {
    std::filesystem::path regular;  // empty when no font was found
    std::filesystem::path bold;     // empty when the regular face is emboldened instead
};

// `chosen` is the path from the command line (may be empty). On failure `regular` is empty and
// `problem` says why.
FontFiles FindFontFiles(const std::string& chosen, std::string& problem);

}  // namespace engine::sdl
