/*
 * Opens font faces, chooses the face for each character and measures text. TtfFonts keeps a
 * bounded cache of faces at drawing sizes, and SplitByFace uses it to cut a text into runs.
 * TtfFontMetrics holds its own faces at one large size and scales their measures instead. Both go
 * through OpenFace and try faces in the same order, which keeps measured and drawn text on the
 * same face.
 */
#include "engine/platform/sdl/TtfFonts.h"

#include "engine/ui/TextLayout.h"

namespace engine::sdl {

int FaceCount(const FontFiles& files) { return 1 + static_cast<int>(files.fallbacks.size()); }

FontPtr OpenFace(const FontFiles& files, int face, int pixelSize, bool bold) {
    if (face < 0 || face >= FaceCount(files)) return nullptr;
    // Only the UI font can have a bold file; a fallback is emboldened by style. A bold file that
    // is named but does not open gives null, with no retry on the regular one.
    const bool hasBoldFile = face == 0 && !files.bold.empty();
    const bool synthetic = bold && !hasBoldFile;
    const std::filesystem::path& file =
        face > 0 ? files.fallbacks[static_cast<std::size_t>(face - 1)] : bold && !synthetic ? files.bold : files.regular;
    if (file.empty()) return nullptr;
    FontPtr font(TTF_OpenFont(file.c_str(), pixelSize));
    if (!font) return nullptr;
    TTF_SetFontKerning(font.get(), 0);
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    if (synthetic) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
    return font;
}

// The cache owns the font and closes it on eviction, so use the pointer at once and do not store
// it.
TTF_Font* TtfFonts::At(int face, int pixelSize, bool bold) {
    // Unique while face is below the face count: with 3 faces, size 20, face 1 and bold, (20 * 3 +
    // 1) * 2 + 1 = 123.
    const int key = (pixelSize * FaceCount(files_) + face) * 2 + (bold ? 1 : 0);
    if (FontPtr* font = open_.Find(key)) return font->get();
    FontPtr font = OpenFace(files_, face, pixelSize, bold);
    if (!font) return nullptr;
    return open_.Insert(key, std::move(font)).get();
}

int TtfFonts::Provider(char32_t codepoint, int pixelSize, bool bold) {
    for (int face = 0; face < FaceCount(files_); ++face) {
        TTF_Font* font = At(face, pixelSize, bold);
        if (font && TTF_GlyphIsProvided32(font, codepoint)) return face;
    }
    return -1;
}

int TtfFonts::FaceFor(char32_t codepoint, int pixelSize, bool bold) {
    // Plain ASCII is the UI font's: no lookup for the bulk of every label.
    if (codepoint < 0x80) return 0;
    const int face = Provider(codepoint, pixelSize, bold);
    return face < 0 ? 0 : face;
}

// The runs are views into the given text and must not outlive it. A space between two Chinese
// characters is ASCII and goes to face 0, so such a text gives three runs.
void TtfFonts::SplitByFace(std::string_view utf8, int pixelSize, bool bold, std::vector<FaceRun>& runs) {
    runs.clear();
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t start = i;
        const int face = FaceFor(DecodeUtf8(utf8, i), pixelSize, bold);
        // Pieces follow each other without gaps, so the last one grows by moving its end to the
        // byte after this character.
        if (!runs.empty() && runs.back().face == face) {
            const char* begin = runs.back().text.data();
            runs.back().text = std::string_view(begin, static_cast<std::size_t>(utf8.data() + i - begin));
        } else {
            runs.push_back({face, utf8.substr(start, i - start)});
        }
    }
}

TtfFontMetrics::TtfFontMetrics(const FontFiles& files) {
    for (int weight = 0; weight < 2; ++weight) {
        for (int face = 0; face < FaceCount(files); ++face) {
            FontPtr font = OpenFace(files, face, kReferenceSize, weight == 1);
            // Unhinted advances scale linearly with the size.
            if (font) TTF_SetFontHinting(font.get(), TTF_HINTING_NONE);
            // A face that failed is stored as null too, so that the index stays the face number
            // and entry 0 exists.
            faces_[weight].push_back(std::move(font));
        }
    }
}

float TtfFontMetrics::Advance(char32_t codepoint, float fontSize, bool bold) const {
    auto& cache = advances_[bold ? 1 : 0];
    auto it = cache.find(codepoint);
    if (it == cache.end()) {
        // Drawn as the UI font's missing-glyph box when no face has it.
        float ems = FontMetrics::Advance(codepoint, 1.f, bold);
        for (const FontPtr& font : faces_[bold ? 1 : 0]) {
            int advance = 0;
            if (font && TTF_GlyphIsProvided32(font.get(), codepoint) &&
                TTF_GlyphMetrics32(font.get(), codepoint, nullptr, nullptr, nullptr, nullptr, &advance) == 0) {
                // Stored per em, so one entry serves every font size: an advance of 64 at size 128
                // is 0.5, or 12 px at size 24.
                ems = static_cast<float>(advance) / kReferenceSize;
                break;
            }
        }
        it = cache.emplace(codepoint, ems).first;
    }
    return it->second * fontSize;
}

// This and the two heights below read the regular UI face without a null check: loaded() must be
// true first.
float TtfFontMetrics::Ascent(float fontSize) const {
    return static_cast<float>(TTF_FontAscent(faces_[0][0].get())) / kReferenceSize * fontSize;
}

float TtfFontMetrics::Descent(float fontSize) const {
    // SDL_ttf gives the descent as a negative number; the sign is turned to make it a distance
    // below the baseline.
    return static_cast<float>(-TTF_FontDescent(faces_[0][0].get())) / kReferenceSize * fontSize;
}

float TtfFontMetrics::LineHeight(float fontSize) const {
    return static_cast<float>(TTF_FontLineSkip(faces_[0][0].get())) / kReferenceSize * fontSize;
}

}  // namespace engine::sdl
