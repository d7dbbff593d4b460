/*
 * Holds one size for the whole program; SetSize clamps each side separately, so (0, 720) is stored
 * as 1 x 720.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

namespace {
int screenWidth = Screen::kDefaultWidth;
int screenHeight = Screen::kDefaultHeight;
}  // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }

void Screen::SetSize(int width, int height) {
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
}

}  // namespace engine
