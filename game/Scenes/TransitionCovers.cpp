/*
 * Builds the three full-screen covers under a router's object and returns the layer component of
 * each. All of them are built inactive, so nothing shows until a cover is switched on. The circle
 * and loading covers share a colour and the same loading pictures and label, and their parts are
 * wired into fields here. The cloud cover needs no wiring: its clouds are only placed at their
 * open positions.
 */
#include "Scenes/TransitionCovers.h"

#include <string>

#include "Scenes/ScenePieces.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiPainter.h"

namespace ui = engine::ui;

namespace {

const engine::Color kCoverColor = engine::Color::FromRGBA32(0x14, 0x1C, 0x2E);

// Where a cloud waits while the sky is clear: pushed off the screen, away from the middle, from
// its place in the cover.
engine::Vector2 OpenPosition(engine::Vector2 cover) {
    // Lengthens the vector by 1500 and keeps its direction. A cover place of (300, 400) has length
    // 500, so it grows by three times itself to (1200, 1600), length 2000. A cloud at the very
    // middle has no direction and would divide by zero, so it goes straight up.
    constexpr float kPush = 1500;
    const float length = cover.magnitude();
    return length > 0 ? cover + cover * (kPush / length) : engine::Vector2(0, kPush);
}

}  // namespace

// The figure is hidden on its own inside the hidden cover, so switching the cover on shows the
// plain wipe without pictures or label.
CircleLayer* BuildCircleLayer(engine::GameObject* router) {
    ui::Built built = ui::Image("CircleLayer")
                          .Anchor(ui::Stretch)
                          .Color(kCoverColor)
                          .Active(false)
                          .Children({ui::Panel("Figure").Anchor(ui::Stretch).Active(false).Children({
                              LoadingPictures("Pictures"),
                              LoadingLabelText(),
                          })})
                          .Build(router);
    auto* wipe = built.root()->AddComponent<CircleLayer>();
    wipe->image = built.root()->GetComponent<engine::Image>();
    // A material is created for this image alone, so the hole drawn by its shader does not touch
    // other pictures.
    wipe->image->material = engine::Material::Create("CircleWipe", engine::UiPainter::kCircleHoleShader);
    wipe->figureNode = built["Figure"];
    wipe->images = PicturesOf(built, "Figure/Pictures");
    wipe->txtLoading = built.Get<engine::Text>("txtLoading");
    return wipe;
}

CloudLayer* BuildCloudLayer(engine::GameObject* router) {
    // The cover positions are the layer's own; the builder only places the clouds in the open.
    ui::Widget cover = ui::Panel("CloudLayer").Anchor(ui::Stretch).Active(false);
    for (int i = 0; i < CloudLayer::kCloudCount; ++i) {
        const engine::Vector2 open = OpenPosition(CloudLayer::kCoverPositions[static_cast<std::size_t>(i)]);
        // There are three cloud pictures, used in turn: clouds 0, 1, 2, 3 show cloud_0, cloud_1,
        // cloud_2, cloud_0. The object names keep the full index.
        cover.Child(ui::Image("Cloud" + std::to_string(i), "cloud_" + std::to_string(i % 3))
                        .Anchor(ui::Center)
                        .At(open.x, open.y)
                        .Size(720, 480)
                        .Raycast(false));
    }
    return cover.Build(router).root()->AddComponent<CloudLayer>();
}

LoadingLayer* BuildLoadingLayer(engine::GameObject* router) {
    ui::Built built = ui::Image("LoadingLayer")
                          .Anchor(ui::Stretch)
                          .Color(kCoverColor)
                          .Group(1)
                          .Active(false)
                          .Children({LoadingPictures("Pictures"), LoadingLabelText()})
                          .Build(router);
    auto* overlay = built.root()->AddComponent<LoadingLayer>();
    // The pictures sit directly under the root here, whereas the circle cover has them one level
    // down in "Figure".
    overlay->images = PicturesOf(built, "Pictures");
    overlay->txtLoading = built.Get<engine::Text>("txtLoading");
    return overlay;
}
