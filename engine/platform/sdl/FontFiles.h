// Where the UI font lives on this machine: a path given by the player (--font or
// $ISLEFORGE_FONT), else DejaVu Sans at the places distributions install it, else what fc-match
// answers. Beside it, the fallback faces for the characters it lacks (Chinese, Japanese and
// Korean): the distribution's CJK fonts (WenQuanYi, Noto CJK) where they are installed, else what
// fc-match answers for Chinese. It only finds files; TtfFonts opens them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine::sdl {

struct FontFiles {
    std::filesystem::path regular;  // empty when no font was found
    std::filesystem::path bold;     // empty when the regular face is emboldened instead
    // Tried in order, per character, for what the regular face lacks; emboldened for bold text.
    std::vector<std::filesystem::path> fallbacks;
};

// The CJK faces installed here, best first; empty when there are none.
std::vector<std::filesystem::path> FindFallbackFonts();

// `chosen` is the path from the command line (may be empty). On failure `regular` is empty and
// `problem` says why.
FontFiles FindFontFiles(const std::string& chosen, std::string& problem);

}  // namespace engine::sdl
