/*
 * Cycles four pictures and a row of dots from one growing counter, taken modulo 4 at each use.
 */
#include "UI/LoadingPictures.h"

#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"

namespace {

void SetPictureShown(const LoadingPictureSet& images, int stage, bool shown) {
    // Stage 5 picks picture 1. The counter must not be negative, and an unset picture is skipped.
    if (engine::GameObject* picture = images[static_cast<std::size_t>(stage % 4)].get()) picture->SetActive(shown);
}

}  // namespace

void ShowNextPicture(const LoadingPictureSet& images, int& stage) {
    SetPictureShown(images, stage, false);
    ++stage;
    SetPictureShown(images, stage, true);
}

// Counts 4 to 7 give 0, 1, 2 and 3 dots, so the row empties on every fourth tick.
std::string LoadingLabel(int count) {
    return engine::Localization::Instance().Get("Loading") + std::string(static_cast<std::size_t>(count % 4), '.');
}
