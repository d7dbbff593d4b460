// Pieces every scene of the game is built from: the main camera, the label that names a scene
// still waiting for its content, the managers that live across loads, and a row of four loading
// pictures.
#pragma once

#include <string>

#include "UI/LoadingPictures.h"
#include "engine/core/math/Math.h"
#include "engine/ui/UiBuilder.h"

namespace engine {
class GameObject;
}  // namespace engine

void BuildMainCamera(engine::Color background);
void BuildSceneLabel(const std::string& sceneName);
// The managers kept across loads: audio, the battle hand-off record, the clothes and weapon
// collections and the ads, with the build's ad units from assets/Settings/ads.json. The copies a later scene brings meet the kept ones, so the duplicate rules run on
// every load.
void BuildKeptManagers();

// The "Loading..." label of a loading screen, named "txtLoading", near the bottom.
engine::ui::Widget LoadingLabelText();
// Four pictures named "Picture0" to "Picture3" under one panel; the first one shows.
engine::ui::Widget LoadingPictures(const std::string& name);
// The pictures of the panel at `path` in `built`.
LoadingPictureSet PicturesOf(const engine::ui::Built& built, const std::string& path);
