/*
 * Fills the tip from an engine's data and slides its background between a hidden and a shown
 * position. Show enables the object before the slide in, and Hide disables it only when the slide
 * out ends. The engine is kept in `data` for the tap to open.
 */
#include "UI/MachineBonusTip.h"

#include <algorithm>
#include <cmath>

#include "Managers/EngineManager.h"
#include "Managers/LayerHomeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"

int MachineBonusTip::QualityTier(int quality) {
    // A negative quality falls to tier 0, so the result always fits the background array.
    if (quality <= 2) return std::max(quality, 0);
    if (quality <= 5) return 3;
    if (quality <= 9) return 4;
    return 5;
}

std::string MachineBonusTip::BonusText(const EngineMeta& engine) {
    const EngineManager* engines = EngineManager::Instance();
    // Parts are numbered from one: part 1 reads entry 0. A part outside the table shows "+0%", and
    // a bonus of 0.15 shows "+15%".
    const int slot = engine.part - 1;
    float bonus = 0;
    if (engines && slot >= 0 && slot < static_cast<int>(engines->profitBonus.size()))
        bonus = engines->profitBonus[static_cast<std::size_t>(slot)];
    return "+" + std::to_string(static_cast<long>(std::nearbyint(bonus * 100.f))) + "%";
}

void MachineBonusTip::Show(const EngineMeta& engine) {
    data = engine;
    gameObject()->SetActive(true);
    if (bg) bg->set_sprite(spriteBg[static_cast<std::size_t>(QualityTier(engine.quality))]);
    if (icon) icon->set_sprite(spriteIcon + std::to_string(engine.cfgId));
    if (txtBonus) txtBonus->set_text(BonusText(engine));
    if (!bg) return;
    engine::Transform* slide = bg->transform();
    // A slide out may still be running; left alive, its completion would disable the tip just
    // shown.
    engine::DOKill(slide);
    engine::Vector3 start = slide->localPosition();
    start.x = kHiddenX;
    slide->set_localPosition(start);
    engine::DOLocalMoveX(slide, kShownX, kSlideSeconds);
}

void MachineBonusTip::Hide() {
    // Without a background there is no slide to wait for, so the tip goes at once.
    if (!bg) {
        gameObject()->SetActive(false);
        return;
    }
    engine::Transform* slide = bg->transform();
    engine::DOKill(slide);
    engine::DOLocalMoveX(slide, kHiddenX, kSlideSeconds).OnComplete([this] { gameObject()->SetActive(false); });
}

void MachineBonusTip::OpenFrame() {
    if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenEngineInfo(data);
}
