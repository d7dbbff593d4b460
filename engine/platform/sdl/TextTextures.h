// Text runs rendered once into white textures and reused: the renderer tints them to the run's
// colour when drawing, so a fading or recoloured damage number costs no new texture. Runs are
// rendered at a few quantised sizes and scaled, and the least recently drawn run is dropped
// once the cache is full, so hundreds of changing numbers stay cheap. A run that mixes faces (a
// Chinese label with Latin digits) is drawn piece by piece into one texture.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/sdl/LruCache.h"
#include "engine/platform/sdl/TtfFonts.h"

namespace engine::sdl {

struct TextureDestroyer {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDestroyer>;

class TextTextures {
public:
    struct Run {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        int ascent = 0;  // pixels from the texture's top to the baseline
        int pixelSize = 0;
    };

    TextTextures(SDL_Renderer* renderer, TtfFonts& fonts, std::size_t capacity = 512)
        : renderer_(renderer), fonts_(fonts), runs_(capacity) {}

    // The size a run of this font size is rendered at before scaling.
    static int RenderSize(float fontSize);
    // The run rendered at RenderSize(fontSize); nullptr when it cannot be rendered.
    const Run* Get(std::string_view utf8, float fontSize, bool bold);

    std::size_t cached() const { return runs_.size(); }

private:
    // The run as one white surface, its pieces drawn by their faces on a shared baseline that
    // lies `ascent` pixels below its top; nullptr when nothing could be drawn.
    SDL_Surface* Render(std::string_view utf8, int size, bool bold, int& ascent);

    SDL_Renderer* renderer_;
    TtfFonts& fonts_;
    LruCache<std::string, Run> runs_;
    std::string key_;
    std::vector<FaceRun> pieces_;
};

}  // namespace engine::sdl
