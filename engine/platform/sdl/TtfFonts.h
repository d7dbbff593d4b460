// The UI font opened through SDL2_ttf: faces at the pixel sizes text is drawn at (a bounded set,
// least recently used closed first), and the metrics the UI lays text out with. A character the
// UI font lacks is drawn and measured with the first fallback face that has it (the CJK fonts),
// so a run of mixed text is split into pieces by face. Kerning is off and widths come from glyph
// advances, so a laid-out run is as wide as the drawn one.
#pragma once

#include <SDL_ttf.h>

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/platform/sdl/FontFiles.h"
#include "engine/platform/sdl/LruCache.h"
#include "engine/render/DrawList.h"

namespace engine::sdl {

struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

// Face 0 is the UI font, face k its k-th fallback. Without a bold file a face is emboldened.
int FaceCount(const FontFiles& files);
// A face at a size in pixels per em; nullptr when the file cannot be opened.
FontPtr OpenFace(const FontFiles& files, int face, int pixelSize, bool bold);

// A piece of a text that one face draws.
struct FaceRun {
    int face = 0;
    std::string_view text;
};

class TtfFonts {
public:
    explicit TtfFonts(FontFiles files) : files_(std::move(files)) {}
    // The face, opened on first use; nullptr when it cannot be.
    TTF_Font* At(int pixelSize, bool bold) { return At(0, pixelSize, bold); }
    TTF_Font* At(int face, int pixelSize, bool bold);

    // The first face that has the character; the UI font (which draws its missing-glyph box)
    // when none has. -1 from Provider when none has.
    int FaceFor(char32_t codepoint, int pixelSize, bool bold);
    int Provider(char32_t codepoint, int pixelSize, bool bold);
    // The text cut where the face that draws it changes.
    void SplitByFace(std::string_view utf8, int pixelSize, bool bold, std::vector<FaceRun>& runs);

private:
    FontFiles files_;
    LruCache<int, FontPtr> open_{32};  // key: (size * faces + face) * 2 + bold
};

// Widths and heights scaled from one large face of each weight, cached per character; heights
// are the UI font's, widths those of the face that draws the character.
class TtfFontMetrics : public FontMetrics {
public:
    explicit TtfFontMetrics(const FontFiles& files);
    bool loaded() const { return faces_[0][0] && faces_[1][0]; }

    float Advance(char32_t codepoint, float fontSize, bool bold) const override;
    float Ascent(float fontSize) const override;
    float Descent(float fontSize) const override;
    float LineHeight(float fontSize) const override;

private:
    static constexpr int kReferenceSize = 128;
    std::vector<FontPtr> faces_[2];  // by weight, then face
    mutable std::unordered_map<char32_t, float> advances_[2];  // in ems, by weight
};

}  // namespace engine::sdl
