#include "engine/platform/sdl/TextTextures.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

int TextTextures::RenderSize(float fontSize) {
    // Exact up to 32 px where hinting shows; above, steps of 4 px scaled by at most 6%.
    int size = static_cast<int>(std::lround(fontSize));
    if (size > 32) size = static_cast<int>(std::lround(fontSize / 4.f)) * 4;
    return std::clamp(size, 1, 256);
}

const TextTextures::Run* TextTextures::Get(std::string_view utf8, float fontSize, bool bold) {
    const int size = RenderSize(fontSize);
    key_.assign(utf8);
    key_ += '\0';
    key_ += std::to_string(size * 2 + (bold ? 1 : 0));
    if (Run* run = runs_.Find(key_)) return run->texture ? run : nullptr;

    Run run;
    run.pixelSize = size;
    if (TTF_Font* font = fonts_.At(size, bold)) {
        std::string text(utf8);
        if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})) {
            run.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
            run.width = surface->w;
            run.height = surface->h;
            run.ascent = TTF_FontAscent(font);
            SDL_FreeSurface(surface);
        }
    }
    if (run.texture) {
        SDL_SetTextureBlendMode(run.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(run.texture.get(), SDL_ScaleModeLinear);
    }
    // A run that failed is remembered too, so it is not retried every frame.
    Run& kept = runs_.Insert(key_, std::move(run));
    return kept.texture ? &kept : nullptr;
}

}  // namespace engine::sdl
