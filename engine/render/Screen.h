// Screen: the size in pixels of the surface the game draws on. The front end sets it when the
// window opens or is resized; headless it stays at a portrait phone's 1080 x 1920. Cameras read
// it for their pixel size and aspect. It knows nothing of windows, DPI or safe areas.
#pragma once

namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int width();
    static int height();
    // Sizes below one pixel are raised to one so an aspect never divides by zero.
    static void SetSize(int width, int height);
};

}  // namespace engine
