// The UI font opened through SDL2_ttf: faces at the pixel sizes text is drawn at (a bounded set,
// least recently used closed first), and the metrics the UI lays text out with. Kerning is off
// and widths come from glyph advances, so a laid-out run is as wide as the drawn one.
#pragma once

#include <SDL_ttf.h>

#include <memory>
#include <unordered_map>

#include "engine/platform/sdl/FontFiles.h"
#include "engine/platform/sdl/LruCache.h"
#include "engine/render/DrawList.h"

namespace engine::sdl {

struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

// A face at a size in pixels per em; nullptr when the file cannot be opened. Without a bold
// file the regular face is emboldened.
FontPtr OpenFace(const FontFiles& files, int pixelSize, bool bold);

class TtfFonts {
public:
    explicit TtfFonts(FontFiles files) : files_(std::move(files)) {}
    // The face, opened on first use; nullptr when it cannot be.
    TTF_Font* At(int pixelSize, bool bold);

private:
    FontFiles files_;
    LruCache<int, FontPtr> open_{24};  // key: size * 2 + bold
};

// Widths and heights scaled from one large face of each weight, cached per character.
class TtfFontMetrics : public FontMetrics {
public:
    explicit TtfFontMetrics(const FontFiles& files);
    bool loaded() const { return regular_ && bold_; }

    float Advance(char32_t codepoint, float fontSize, bool bold) const override;
    float Ascent(float fontSize) const override;
    float Descent(float fontSize) const override;
    float LineHeight(float fontSize) const override;

private:
    static constexpr int kReferenceSize = 128;
    FontPtr regular_;
    FontPtr bold_;
    mutable std::unordered_map<char32_t, float> advances_[2];  // in ems, by weight
};

}  // namespace engine::sdl
