/*
 * Sets up the opening scene: a camera on black, a cover canvas with the loading pictures and
 * label, and a separate object that runs the opening. The cover is built first because the
 * Openning component is then pointed at its fader, pictures and text.
 */
#include "Openning.h"
#include "Scenes/SceneBuilders.h"
#include "Scenes/ScenePieces.h"
#include "Tools/BgStarNode.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;

namespace {

// Drawn over everything: the cover stays up over the island until the island fades it out.
constexpr int kCoverSorting = 300;

}  // namespace

void BuildOpenningScene(engine::Scene&) {
    BuildMainCamera(engine::Color::black());
    // Built without a parent, so the canvas is a root object of its own. Background is listed
    // first to lie behind the stars, pictures and label.
    ui::Built cover = ui::Canvas("Canvas", kCoverSorting)
                          .Group(1)
                          .With<SceneFader>()
                          .Children({
                              ui::Image("Background").Anchor(ui::Stretch).Color(engine::Color::FromRGBA32(0x1B, 0x3A, 0x5C)),
                              BgStarNode::Layout("BgStarNode"),
                              LoadingPictures("Pictures"),
                              LoadingLabelText(),
                          })
                          .Build(nullptr);

    auto* openning = engine::GameObject::Create("Openning")->AddComponent<Openning>();
    openning->canvas = cover.root()->GetComponent<SceneFader>();
    openning->images = PicturesOf(cover, "Pictures");
    openning->txtLoading = cover.Get<engine::Text>("txtLoading");
}
