// Rasterises DrawLists into the window: triangles through SDL_RenderGeometry with their vertex
// colours, text runs through SDL2_ttf, clip rectangles as SDL clip rects. A frame is
// drawn into an offscreen texture first, so the last frame can be read back for a screenshot
// even from a hidden window. A colour grade is drawn over what the frame holds so far on the
// CPU (PostPass.h): the pixels are read back, graded and put back. While it lives, the UI lays text out with the loaded font's
// metrics (FontMetrics::Current).
//
// Sprite images are not loaded: the desktop has no PNG decoder (SDL2_image is not among our
// libraries) and the project ships no art, so the UI paints placeholder tiles. Triangles that
// name a texture draw in their vertex colours.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/platform/sdl/FontFiles.h"

namespace engine {
class DrawList;
struct ColorGrade;
}

namespace engine::sdl {

class SdlWindow;

// Rows top to bottom, three bytes a pixel.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

class SdlRenderer {
public:
    // `software` rasterises on the CPU: the same pixels on every machine, for screenshots.
    // Throws std::runtime_error when no renderer can be made for the window.
    SdlRenderer(SdlWindow& window, const FontFiles& fonts, bool software);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void BeginFrame(const Color& background);
    // Draws the list's commands in order over what is already drawn.
    void Draw(const DrawList& list);
    // Grades what is drawn so far (the world, before the UI goes over it).
    void PostProcess(const ColorGrade& grade);
    // Shows the frame in the window.
    void EndFrame();
    // The last frame drawn.
    Picture ReadFrame();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::sdl
