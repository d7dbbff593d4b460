#include "engine/platform/sdl/TtfFonts.h"

namespace engine::sdl {

FontPtr OpenFace(const FontFiles& files, int pixelSize, bool bold) {
    bool synthetic = bold && files.bold.empty();
    const std::filesystem::path& file = bold && !synthetic ? files.bold : files.regular;
    if (file.empty()) return nullptr;
    FontPtr font(TTF_OpenFont(file.c_str(), pixelSize));
    if (!font) return nullptr;
    TTF_SetFontKerning(font.get(), 0);
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    if (synthetic) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
    return font;
}

TTF_Font* TtfFonts::At(int pixelSize, bool bold) {
    int key = pixelSize * 2 + (bold ? 1 : 0);
    if (FontPtr* font = open_.Find(key)) return font->get();
    FontPtr font = OpenFace(files_, pixelSize, bold);
    if (!font) return nullptr;
    return open_.Insert(key, std::move(font)).get();
}

TtfFontMetrics::TtfFontMetrics(const FontFiles& files)
    : regular_(OpenFace(files, kReferenceSize, false)), bold_(OpenFace(files, kReferenceSize, true)) {
    // Unhinted advances scale linearly with the size.
    if (regular_) TTF_SetFontHinting(regular_.get(), TTF_HINTING_NONE);
    if (bold_) TTF_SetFontHinting(bold_.get(), TTF_HINTING_NONE);
}

float TtfFontMetrics::Advance(char32_t codepoint, float fontSize, bool bold) const {
    auto& cache = advances_[bold ? 1 : 0];
    auto it = cache.find(codepoint);
    if (it == cache.end()) {
        TTF_Font* font = bold ? bold_.get() : regular_.get();
        int advance = 0;
        float ems;
        if (TTF_GlyphIsProvided32(font, codepoint) &&
            TTF_GlyphMetrics32(font, codepoint, nullptr, nullptr, nullptr, nullptr, &advance) == 0)
            ems = static_cast<float>(advance) / kReferenceSize;
        else
            ems = FontMetrics::Advance(codepoint, 1.f, bold);  // drawn as the font's missing-glyph box
        it = cache.emplace(codepoint, ems).first;
    }
    return it->second * fontSize;
}

float TtfFontMetrics::Ascent(float fontSize) const {
    return static_cast<float>(TTF_FontAscent(regular_.get())) / kReferenceSize * fontSize;
}

float TtfFontMetrics::Descent(float fontSize) const {
    return static_cast<float>(-TTF_FontDescent(regular_.get())) / kReferenceSize * fontSize;
}

float TtfFontMetrics::LineHeight(float fontSize) const {
    return static_cast<float>(TTF_FontLineSkip(regular_.get())) / kReferenceSize * fontSize;
}

}  // namespace engine::sdl
