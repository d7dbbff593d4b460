// Sprites by name. There is no art in the project: a name resolves to the image
// assets/Sprites/<name>.png when one exists, otherwise to a placeholder, a rounded tile in a
// colour derived from the name (the same name always gets the same colour) with a short label
// made from the name, so every screen stays readable. Lookups are cached; the cache is dropped
// when the assets folder changes (checked once per painted frame). Images are not decoded here:
// only their size is read; the front end loads the pixels.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/math/Math.h"

namespace engine {

struct SpriteInfo {
    std::string name;
    bool hasImage = false;
    Vector2 pixelSize;  // the image's size; zero for a placeholder, which has no size of its own
    Color placeholderColor;
    std::string placeholderLabel;
};

class Sprites {
public:
    static const SpriteInfo& Find(std::string_view name);
    // Checks whether the assets folder moved since the last check and forgets the cache if so.
    static void CheckAssetsRoot();

    // The label a placeholder shows: the name without its folder and a short prefix such as
    // "btn_", underscores as spaces, at most 10 characters.
    static std::string PlaceholderLabel(std::string_view name);
    static Color PlaceholderColor(std::string_view name);
};

}  // namespace engine
