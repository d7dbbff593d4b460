// What every loading screen does on its tick: it shows the next of its four pictures and writes
// "Loading" in the player's language followed by up to three dots.
#pragma once

#include <array>
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

using LoadingPictureSet = std::array<engine::Ref<engine::GameObject>, 4>;

// Hides the picture of `stage`, raises `stage` and shows the picture of the new value.
void ShowNextPicture(const LoadingPictureSet& images, int& stage);
// The translated "Loading" followed by `count` mod 4 dots.
std::string LoadingLabel(int count);
