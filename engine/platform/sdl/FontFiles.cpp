/*
 * Resolves font paths by testing candidates on disk, with the fc-match command as the last resort.
 * FindFontFiles settles the regular face in order of preference, and WithFallbacks then adds the
 * bold sibling and the CJK faces to whichever path won. Paths pass through IsFile before they are
 * returned, so an empty path stands for "not found" throughout.
 */
#include "engine/platform/sdl/FontFiles.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace engine::sdl {

namespace {

namespace fs = std::filesystem;

bool IsFile(const fs::path& path) {
    // The error_code overload makes a missing or unreadable path come out as false instead of an
    // exception.
    std::error_code ignored;
    return !path.empty() && fs::is_regular_file(path, ignored);
}

// "DejaVuSans.ttf" pairs with "DejaVuSans-Bold.ttf" in the same folder.
fs::path BoldSibling(const fs::path& regular) {
    fs::path bold = regular.parent_path() / (regular.stem().string() + "-Bold" + regular.extension().string());
    return IsFile(bold) ? bold : fs::path();
}

// The pattern lands between single quotes in a shell command, so it must not contain one; both
// callers pass fixed strings. The format prints no newline, which lets the output serve as a path
// unchanged.
fs::path AskFontconfig(const char* pattern) {
    const std::string command = std::string("fc-match -f '%{file}' '") + pattern + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return {};
    std::string out;
    std::array<char, 512> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) out.append(buffer.data(), n);
    // If fc-match is not installed the output is empty, and IsFile turns that into an empty path.
    return IsFile(out) ? fs::path(out) : fs::path();
}

FontFiles WithFallbacks(const fs::path& regular) { return {regular, BoldSibling(regular), FindFallbackFonts()}; }

}  // namespace

std::vector<fs::path> FindFallbackFonts() {
    static const char* const kKnownPlaces[] = {
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",  // fonts-wqy-microhei
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",    // fonts-wqy-zenhei
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",  // fonts-noto-cjk
        "/usr/share/fonts/google-noto-cjk/NotoSansCJK-Regular.ttc",  // Fedora
        "/usr/share/fonts/wenquanyi/wqy-microhei/wqy-microhei.ttc",  // Arch
        "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
    };
    std::vector<fs::path> found;
    for (const char* place : kKnownPlaces)
        if (IsFile(place)) found.emplace_back(place);
    // Asking starts a process, so it happens only when no known place has a font.
    if (found.empty())
        if (fs::path asked = AskFontconfig(":lang=zh-cn"); !asked.empty()) found.push_back(asked);
    return found;
}

FontFiles FindFontFiles(const std::string& chosen, std::string& problem) {
    std::string wanted = chosen;
    if (wanted.empty())
        if (const char* env = std::getenv("ISLEFORGE_FONT"); env && *env) wanted = env;
    // A path that was asked for but does not exist ends the search with an error; the defaults are
    // not tried in its place.
    if (!wanted.empty()) {
        if (IsFile(wanted)) return WithFallbacks(wanted);
        problem = "font file not found: " + wanted;
        return {};
    }

    static const char* const kKnownPlaces[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",  // Debian, Ubuntu
        "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",  // Fedora
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",  // Arch
        "/usr/local/share/fonts/DejaVuSans.ttf",
        "/Library/Fonts/DejaVuSans.ttf",
    };
    for (const char* place : kKnownPlaces)
        if (IsFile(place)) return WithFallbacks(place);
    // fc-match answers with its nearest match, so this may be a face other than DejaVu Sans.
    if (fs::path found = AskFontconfig("DejaVu Sans"); !found.empty()) return WithFallbacks(found);
    problem = "DejaVu Sans not found (install fonts-dejavu-core or pass --font FILE)";
    return {};
}

}  // namespace engine::sdl
