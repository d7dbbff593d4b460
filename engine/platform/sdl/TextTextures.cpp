/*
 * Turns a text into a cached white texture: Get builds a key, looks it up, and on a miss has
 * Render draw the text with SDL_ttf and uploads the surface. Render splits the text by face and
 * joins the pieces on one baseline. The key string and the piece list are members reused between
 * calls, so calls must not overlap.
 */
#include "engine/platform/sdl/TextTextures.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

int TextTextures::RenderSize(float fontSize) {
    // Exact up to 32 px where hinting shows; above, steps of 4 px scaled by at most 6%.
    int size = static_cast<int>(std::lround(fontSize));
    // 45 becomes lround(11.25) * 4 = 44, and 34 becomes lround(8.5) * 4 = 36, the 6% case.
    if (size > 32) size = static_cast<int>(std::lround(fontSize / 4.f)) * 4;
    return std::clamp(size, 1, 256);
}

const TextTextures::Run* TextTextures::Get(std::string_view utf8, float fontSize, bool bold) {
    const int size = RenderSize(fontSize);
    // Size and weight share one number: 24 px gives 48 regular and 49 bold.
    key_.assign(utf8);
    key_ += '\0';
    key_ += std::to_string(size * 2 + (bold ? 1 : 0));
    // The result points into the cache, where a later insertion may drop the run, so draw with it
    // before asking for another.
    if (Run* run = runs_.Find(key_)) return run->texture ? run : nullptr;

    Run run;
    run.pixelSize = size;
    if (SDL_Surface* surface = Render(utf8, size, bold, run.ascent)) {
        run.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
        run.width = surface->w;
        run.height = surface->h;
        SDL_FreeSurface(surface);
    }
    if (run.texture) {
        SDL_SetTextureBlendMode(run.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(run.texture.get(), SDL_ScaleModeLinear);
    }
    // A run that failed is remembered too, so it is not retried every frame.
    Run& kept = runs_.Insert(key_, std::move(run));
    return kept.texture ? &kept : nullptr;
}

SDL_Surface* TextTextures::Render(std::string_view utf8, int size, bool bold, int& ascent) {
    fonts_.SplitByFace(utf8, size, bold, pieces_);
    // Each piece in its own face, then side by side on one baseline.
    struct Rendered {
        SDL_Surface* surface;
        int ascent;
    };
    std::vector<Rendered> rendered;
    int width = 0;
    ascent = 0;
    for (const FaceRun& piece : pieces_) {
        TTF_Font* font = fonts_.At(piece.face, size, bold);
        const std::string text(piece.text);
        SDL_Surface* surface = font ? TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
        if (!surface) continue;
        rendered.push_back({surface, TTF_FontAscent(font)});
        width += surface->w;
        ascent = std::max(ascent, rendered.back().ascent);
    }
    if (rendered.size() <= 1) return rendered.empty() ? nullptr : rendered.front().surface;

    int height = 0;
    // With ascents 20 and 26 and heights 26 and 34, the first piece starts 6 px down and ends at
    // 32, the second ends at 34, so the height is 34.
    for (const Rendered& r : rendered) height = std::max(height, ascent - r.ascent + r.surface->h);
    SDL_Surface* joined = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    int x = 0;
    for (const Rendered& r : rendered) {
        if (joined) {
            SDL_Rect at{x, ascent - r.ascent, r.surface->w, r.surface->h};
            SDL_SetSurfaceBlendMode(r.surface, SDL_BLENDMODE_NONE);  // copies the coverage as it is
            SDL_BlitSurface(r.surface, nullptr, joined, &at);
        }
        // Runs even when the joined surface could not be made, so the pieces are freed either way.
        x += r.surface->w;
        SDL_FreeSurface(r.surface);
    }
    return joined;
}

}  // namespace engine::sdl
