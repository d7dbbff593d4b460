/*
 * Makes the star tile and moves it. Start works out how many rows make one full cycle, and Update
 * drifts the tile each frame, then uses that count to send it back down once it is out of sight.
 */
#include "Tools/BgStar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr float kTileSize = 120;
const engine::Color kTileColor(1, 1, 1, 0.35f);

}  // namespace

const engine::Prefab& BgStar::Template() {
    static const engine::Prefab prefab("BgStar", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>()->set_sizeDelta(engine::Vector2(kTileSize, kTileSize));
        auto* image = root.AddComponent<engine::Image>();
        image->set_sprite("bg_star");
        image->color = kTileColor;
        image->raycastTarget = false;
        root.AddComponent<BgStar>();
    });
    return prefab;
}

void BgStar::Start() {
    if (auto* rect = GetComponent<engine::RectTransform>()) height = rect->rect().height;
    // Whole-number division: a height of 1080 gives 2 * 1 + 2 = 4 rows. BgStarNode lays out its
    // rows by the same formula, so the two must change together.
    verticalCount = 2 * (engine::Screen::height() / kRowPairHeight) + 2;
}

void BgStar::Update() {
    const float screenWidth = static_cast<float>(engine::Screen::width());
    const float screenHeight = static_cast<float>(engine::Screen::height());
    engine::Vector3 position = transform()->localPosition();
    position.x -= speed * screenWidth;
    position.y += speed * screenHeight;
    // True once the tile's lower edge has passed the top: beyond 540 + 60 = 600 for a 120 tile on
    // a 1080 screen. With 4 rows it then moves 756 right and 1344 down.
    if (position.y > screenHeight / 2 + height / 2) {
        position.x += static_cast<float>(verticalCount) * kRowStepX;
        position.y -= static_cast<float>(verticalCount) * kRowStepY;
    }
    transform()->set_localPosition(position);
}
