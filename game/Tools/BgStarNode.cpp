/*
 * Lays out the star field once, in Start: each row gets a pair of tiles at its head and more pairs
 * along its slant, all cloned from the template and parented to this node. The screen size decides
 * how many rows and pairs there are.
 */
#include "Tools/BgStarNode.h"

#include "Tools/BgStar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace ui = engine::ui;

namespace {

// Along a row the copies step this far; each has a partner this far from it.
const engine::Vector2 kAlongRow(343, 147);
const engine::Vector2 kPartner(266, -94.5f);
constexpr int kColumnPairWidth = 686;
// Copies in a row beyond what the screen's width asks, so the drift never shows a gap.
constexpr int kSpareCopies = 5;

}  // namespace

ui::Widget BgStarNode::Layout(std::string name) {
    return ui::Panel(std::move(name))
        .Anchor(ui::Stretch)
        .Do([](engine::GameObject& node) { engine::Instantiate(BgStar::Template(), &node); })
        .With<BgStarNode>();
}

// At 1920 x 1080, b = 2, d = 4 and g = 3, giving 4 rows with heads at y = 336, 0, -336 and -672,
// and 9 steps along each row, from -3 to 5.
void BgStarNode::Start() {
    // A template assigned beforehand is kept. Child 0 is read before any copy joins the children.
    if (!heart && gameObject()->childCount() > 0) heart = gameObject()->GetChild(0);
    if (!heart) return;
    hearts.clear();
    hearts.push_back(heart);
    const int b = 2 * (engine::Screen::height() / BgStar::kRowPairHeight);
    const int d = 2 * (engine::Screen::width() / kColumnPairWidth);
    const int g = d / 2 + 1;
    const int rows = b + 2;
    const int copiesAlongRow = d + kSpareCopies;
    for (int i = 0; i < rows; ++i) {
        const engine::Vector2 head(BgStar::kRowStepX * static_cast<float>(i - b),
                                   BgStar::kRowStepY * (static_cast<float>(b) / 2 - static_cast<float>(i)));
        PlacePair(head);
        for (int j = 0; j < copiesAlongRow; ++j) PlacePair(head + kAlongRow * static_cast<float>(j - g));
    }
    // Hidden only after the last copy has been cloned from it.
    heart->SetActive(false);
}

void BgStarNode::PlacePair(engine::Vector2 at) {
    PlaceCopy(at);
    PlaceCopy(at + kPartner);
}

void BgStarNode::PlaceCopy(engine::Vector2 at) {
    engine::GameObject* copy = engine::Instantiate(*heart, gameObject());
    copy->transform()->set_localPosition(engine::Vector3(at.x, at.y, 0));
    hearts.emplace_back(copy);
}

void BgStarNode::OnDestroy() { hearts.clear(); }
