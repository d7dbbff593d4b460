/*
 * Each frame is built in an offscreen texture: BeginFrame makes it the render target and clears
 * it, Draw adds commands, PostProcess may regrade what is there, and EndFrame copies it to the
 * window. Draw and PostProcess work on whatever target is current, so they belong between
 * BeginFrame and EndFrame. The texture keeps its pixels afterwards, which is what ReadFrame
 * returns. Engine coordinates have y going up, and each drawing step flips them with the frame's
 * height.
 */
#include "engine/platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <cmath>
#include <stdexcept>

#include "engine/platform/sdl/SdlWindow.h"
#include "engine/platform/sdl/TextTextures.h"
#include "engine/platform/sdl/TtfFonts.h"
#include "engine/render/DrawList.h"
#include "engine/render/PostPass.h"

namespace engine::sdl {

namespace {

struct RendererDestroyer {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};

SDL_Color ToSdl(const Color& color) {
    Color32 c = color.ToRGBA32();
    return SDL_Color{c.r, c.g, c.b, c.a};
}

// A clip rectangle (origin bottom-left) as whole SDL pixels (origin top-left), covering every
// pixel the rectangle touches.
SDL_Rect ToSdlClip(const Rect& clip, int frameHeight) {
    // In a frame 100 high, a clip from y 10.5 to 20.2 gives top floor(79.8) = 79 and bottom
    // ceil(89.5) = 90, so 11 rows.
    int left = static_cast<int>(std::floor(clip.xMin()));
    int right = static_cast<int>(std::ceil(clip.xMax()));
    int top = static_cast<int>(std::floor(static_cast<float>(frameHeight) - clip.yMax()));
    int bottom = static_cast<int>(std::ceil(static_cast<float>(frameHeight) - clip.yMin()));
    return SDL_Rect{left, top, right - left, bottom - top};
}

}  // namespace

struct SdlRenderer::Impl {
    Impl(SdlWindow& window, const FontFiles& files, bool software)
        : renderer(SDL_CreateRenderer(window.handle(), -1,
                                      SDL_RENDERER_TARGETTEXTURE |
                                          (software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED))),
          fonts(files),
          metrics(files) {
        if (!renderer && !software)  // no GPU: the CPU will do
            renderer.reset(SDL_CreateRenderer(window.handle(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
        if (!renderer) throw std::runtime_error(std::string("cannot make a renderer: ") + SDL_GetError());
        // Triangles are drawn without a texture and so take the renderer's blend mode; without
        // this, translucent vertices would overwrite what lies beneath.
        SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
        // Made in the body because the renderer may have been replaced by the software one just
        // above, and textures belong to the renderer that made them.
        text = std::make_unique<TextTextures>(renderer.get(), fonts);
        if (metrics.loaded()) FontMetrics::SetCurrent(&metrics);
    }

    ~Impl() {
        // Unset only if still ours, so metrics installed later by someone else stay. This runs
        // before the members are destroyed, so no pointer to dead metrics remains.
        if (&FontMetrics::Current() == &metrics) FontMetrics::SetCurrent(nullptr);
    }

    // Keeps the texture while the output size stands still and replaces it after a resize, losing
    // the old picture. The size is in output pixels, which can differ from window units on a
    // high-density display.
    void EnsureFrameTexture() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer.get(), &w, &h);
        if (frame && w == frameWidth && h == frameHeight) return;
        frame.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
        if (!frame) throw std::runtime_error(std::string("cannot make the frame texture: ") + SDL_GetError());
        // The copy to the window replaces its pixels rather than blending with them.
        SDL_SetTextureBlendMode(frame.get(), SDL_BLENDMODE_NONE);
        frameWidth = w;
        frameHeight = h;
    }

    // False when the clip leaves nothing to draw.
    bool ApplyClip(const std::optional<Rect>& clip) {
        // The clip rectangle persists in the renderer, so a command without one must clear what
        // the previous command set.
        if (!clip) {
            SDL_RenderSetClipRect(renderer.get(), nullptr);
            return true;
        }
        SDL_Rect rect = ToSdlClip(*clip, frameHeight);
        if (rect.w <= 0 || rect.h <= 0) return false;
        SDL_RenderSetClipRect(renderer.get(), &rect);
        return true;
    }

    // Every three vertices form a triangle, as no index array is passed. The flip has no -1,
    // unlike one for pixel rows, because these are points on edges: y 0 is the frame's bottom
    // edge, at height. The vertex buffer is reused between commands to save allocations.
    void DrawTriangles(const DrawList& list, const DrawCommand& command) {
        const float height = static_cast<float>(frameHeight);
        vertices.clear();
        for (std::uint32_t i = 0; i < command.vertexCount; ++i) {
            const DrawVertex& v = list.vertices()[command.firstVertex + i];
            vertices.push_back(SDL_Vertex{SDL_FPoint{v.position.x, height - v.position.y}, ToSdl(v.color),
                                          SDL_FPoint{0, 0}});
        }
        SDL_RenderGeometry(renderer.get(), nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
    }

    void DrawText(const DrawCommand& command) {
        const TextTextures::Run* run = text->Get(command.text, command.fontSize, command.bold);
        if (!run) return;
        // The run may have been rasterised at another size than asked for. At font size 18 and
        // pixelSize 24 the scale is 0.75; with an ascent of 20, y 100 and a frame 720 high, the
        // top lands at 720 - 100 - 15 = 605. The command's y is therefore the baseline.
        float scale = command.fontSize / static_cast<float>(run->pixelSize);
        SDL_FRect target{command.position.x,
                         static_cast<float>(frameHeight) - command.position.y - static_cast<float>(run->ascent) * scale,
                         static_cast<float>(run->width) * scale, static_cast<float>(run->height) * scale};
        SDL_Color color = ToSdl(command.color);
        // Colour is not part of the request to Get, so it is set on the texture before each copy
        // and replaces the last one used.
        SDL_SetTextureColorMod(run->texture.get(), color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(run->texture.get(), color.a);
        SDL_RenderCopyF(renderer.get(), run->texture.get(), nullptr, &target);
    }

    // Reads the current target, so the frame must still be bound. If reading or making the texture
    // fails, the frame stays ungraded and drawing goes on.
    void PostProcess(const ColorGrade& grade) {
        pixels.resize(static_cast<std::size_t>(frameWidth) * static_cast<std::size_t>(frameHeight));
        if (SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), frameWidth * 4) != 0)
            return;
        post.Apply(grade, pixels, frameWidth, frameHeight);
        // The size is recorded only once the texture exists, and a failed creation leaves graded
        // null, so the next call tries again.
        if (!graded || gradedWidth != frameWidth || gradedHeight != frameHeight) {
            graded.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                           frameWidth, frameHeight));
            if (!graded) return;
            SDL_SetTextureBlendMode(graded.get(), SDL_BLENDMODE_NONE);
            gradedWidth = frameWidth;
            gradedHeight = frameHeight;
        }
        SDL_UpdateTexture(graded.get(), nullptr, pixels.data(), frameWidth * 4);
        SDL_RenderSetClipRect(renderer.get(), nullptr);
        SDL_RenderCopy(renderer.get(), graded.get(), nullptr, nullptr);
    }

    std::unique_ptr<SDL_Renderer, RendererDestroyer> renderer;
    TtfFonts fonts;
    TtfFontMetrics metrics;
    // Textures go before the renderer that made them.
    std::unique_ptr<TextTextures> text;
    TexturePtr frame;
    int frameWidth = 0;
    int frameHeight = 0;
    std::vector<SDL_Vertex> vertices;
    PostPass post;
    std::vector<std::uint32_t> pixels;
    TexturePtr graded;  // the graded frame on its way back
    int gradedWidth = 0;
    int gradedHeight = 0;
};

SdlRenderer::SdlRenderer(SdlWindow& window, const FontFiles& fonts, bool software)
    : impl_(std::make_unique<Impl>(window, fonts, software)) {}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::BeginFrame(const Color& background) {
    impl_->EnsureFrameTexture();
    SDL_Renderer* renderer = impl_->renderer.get();
    SDL_SetRenderTarget(renderer, impl_->frame.get());
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_Color color = ToSdl(background);
    // The background's own alpha is ignored: a frame starts opaque.
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, 255);
    SDL_RenderClear(renderer);
}

void SdlRenderer::Draw(const DrawList& list) {
    for (const DrawCommand& command : list.commands()) {
        if (!impl_->ApplyClip(command.clip)) continue;
        if (command.kind == DrawCommand::Kind::Triangles) impl_->DrawTriangles(list, command);
        else impl_->DrawText(command);
    }
    // Leaves no clip behind to cut off later copies.
    SDL_RenderSetClipRect(impl_->renderer.get(), nullptr);
}

void SdlRenderer::PostProcess(const ColorGrade& grade) { impl_->PostProcess(grade); }

void SdlRenderer::EndFrame() {
    SDL_Renderer* renderer = impl_->renderer.get();
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderCopy(renderer, impl_->frame.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

// Returns an empty picture before the first frame or when reading fails. Rows are packed without
// padding: 4 by 2 pixels take 24 bytes. It leaves the window as the target, so calling it in
// mid-frame would send the remaining drawing there.
Picture SdlRenderer::ReadFrame() {
    Picture picture;
    if (!impl_->frame) return picture;
    SDL_Renderer* renderer = impl_->renderer.get();
    picture.width = impl_->frameWidth;
    picture.height = impl_->frameHeight;
    picture.rgb.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 3);
    SDL_SetRenderTarget(renderer, impl_->frame.get());
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, picture.rgb.data(), picture.width * 3) != 0)
        picture = Picture{};
    SDL_SetRenderTarget(renderer, nullptr);
    return picture;
}

}  // namespace engine::sdl
