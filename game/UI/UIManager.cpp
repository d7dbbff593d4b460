/*
 * Keeps the battle HUD in step with the fight: it picks the readouts that suit the battle mode,
 * writes wave, monster, time, boss and copper values into them, and passes pause, defeat, victory
 * and the way home on to the layer manager. Start sets the visibility once from the recorded mode,
 * and later calls only change contents. Widgets and managers may be null, in which case that part
 * of the work is skipped. The monster label doubles as the stored count, so other code must not
 * write to it.
 */
#include "UI/UIManager.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "Battle/CharacterControl.h"
#include "Battle/GameManager.h"
#include "Battle/HealthBar.h"
#include "Managers/FabManager.h"
#include "Managers/LayerManager.h"
#include "Tools/Number.h"
#include "UI/BattleAtmosphere.h"
#include "UI/WarningBar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/i18n/Localization.h"
#include "engine/tween/DOTween.h"

namespace {

constexpr float kWavePulse = 1.25f;
constexpr float kWavePulseSeconds = 0.2f;
constexpr float kCountPulse = 1.5f;
constexpr float kCountPulseSeconds = 0.15f;

// The second tween returns to scale 1 rather than to the scale found at the start, so pulsed nodes
// must rest at 1.
void Pulse(engine::Transform* node, float scale, float seconds) {
    engine::DOTween::Sequence()
        .Append(engine::DOScale(node, scale, seconds))
        .Append(engine::DOScale(node, 1.f, seconds))
        .SetTarget(node);
}

void Show(engine::GameObject* node, bool shown) {
    if (node) node->SetActive(shown);
}

// Without a record the mode falls back to the one numbered 0.
BattleMode RecordMode() {
    const FabManager* record = FabManager::Instance();
    return static_cast<BattleMode>(record ? record->mode : 0);
}

}  // namespace

void UIManager::Start() {
    const BattleMode mode = RecordMode();
    const bool wave = mode == BattleMode::Stage || mode == BattleMode::Horde || mode == BattleMode::Slime;
    const bool count = mode == BattleMode::Stage || mode == BattleMode::Horde;
    if (txtWave) Show(txtWave->gameObject(), wave);
    if (txtMonsterCount) Show(txtMonsterCount->gameObject(), count);
    // The timer and the monster count exclude each other; Slime shows its wave together with the
    // timer.
    Show(timeNode.get(), !count);
    if (mode == BattleMode::Boss) ShowBossHp();
}

void UIManager::UpdateWave(int wave) {
    if (!txtWave) return;
    // The running game's mode wins over the record, which serves only while there is no game
    // manager.
    const BattleMode mode = GameManager::Instance() ? GameManager::Instance()->mode : RecordMode();
    const int most = mode == BattleMode::Horde || mode == BattleMode::Slime ? kShortWaves : kLongWaves;
    std::string text = engine::Localization::Instance().Get("WAVE");
    const std::size_t at = text.find("{0}");
    // A wave past the limit shows as the limit, so with a limit of 20, wave 21 would read "20/20".
    const std::string shown = std::to_string(std::min(wave, most)) + "/" + std::to_string(most);
    if (at != std::string::npos) text.replace(at, 3, shown);
    else text += " " + shown;
    txtWave->set_text(std::move(text));
    Pulse(txtWave->transform(), kWavePulse, kWavePulseSeconds);
}

void UIManager::UpdateMonsterCount(int delta) {
    if (!txtMonsterCount) return;
    const std::string& shown = txtMonsterCount->text();
    int count = 0;
    // An empty label fails to parse and leaves count at 0. "1" with delta -1 becomes empty, and a
    // following +5 gives "5"; a total below zero is dropped, not carried over.
    std::from_chars(shown.data(), shown.data() + shown.size(), count);
    count += delta;
    txtMonsterCount->set_text(count > 0 ? std::to_string(count) : std::string());
    Pulse(txtMonsterCount->transform(), kCountPulse, kCountPulseSeconds);
}

void UIManager::UpdateHealth(float hp, float hpMax, float armor) {
    GameManager* game = GameManager::Instance();
    CharacterControl* hero = game ? game->player.get() : nullptr;
    if (auto* bar = hero ? hero->GetComponent<HealthBar>() : nullptr) bar->UpdateHealthBar(hp, hpMax, armor);
}

void UIManager::ShowTime(int seconds, float fill) {
    if (stripTime) stripTime->set_fillAmount(fill);
    // The fill moves on every call, but the text is rebuilt only when the whole second changes.
    if (!txtTime || seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    txtTime->set_text(std::to_string(seconds));
}

// The bar's root is the grandparent of its fill image, so the hierarchy must keep those two
// levels.
engine::GameObject* UIManager::BossBar() const {
    if (!progressBoss) return nullptr;
    engine::Transform* parent = progressBoss->transform()->parent();
    engine::Transform* bar = parent ? parent->parent() : nullptr;
    return bar ? bar->gameObject() : nullptr;
}

void UIManager::ShowBossHp() {
    Show(BossBar(), true);
    if (progressBoss) progressBoss->set_fillAmount(1);
    const GameManager* game = GameManager::Instance();
    // The warning is for the last long wave only, and an already active warning bar is not started
    // again.
    if (game && game->wave == kLongWaves && warningBar && !warningBar->gameObject()->activeSelf()) ShowWarning();
}

void UIManager::UpdateBossHp(float percent) {
    if (progressBoss) progressBoss->set_fillAmount(percent);
}

void UIManager::HideBossHp() { Show(BossBar(), false); }

void UIManager::ShowWarning() {
    if (warningBar) warningBar->gameObject()->SetActive(true);
    if (atmosphere) atmosphere->DoBreath();
}

// Result 1 is a win and any other value a loss. A first loss in Stage mode offers a revive; once
// isRevived is set, or in other modes, the end layer opens with -1.
void UIManager::ShowEnd(int result) {
    LayerManager* router = LayerManager::Instance();
    GameManager* game = GameManager::Instance();
    if (result == 1) {
        if (atmosphere) atmosphere->Hide();
        if (router) router->OpenBattleEndLayer(1);
        return;
    }
    // A loss ends the fight, whoever reports it: no more rounds behind the screens.
    if (game && game->state == BattleState::Fighting) game->state = BattleState::Lost;
    if (game && game->mode == BattleMode::Stage && !game->isRevived) {
        if (router) router->OpenReviveLayer();
        return;
    }
    if (router) router->OpenBattleEndLayer(-1);
}

void UIManager::SwitchPause() {
    isPause = true;
    if (LayerManager* router = LayerManager::Instance()) router->OpenPauseLayer();
    if (GameManager* game = GameManager::Instance()) game->SetTimeScale(0);
}

void UIManager::UpdateTimeScale() {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    // Any speed other than 1 goes back to 1. The field holds the chosen speed, while the call
    // below passes 1 for both speeds.
    game->timeScale = game->timeScale == 1 ? 2.f : 1.f;
    game->SetTimeScale(1);
}

void UIManager::BackHome() {
    if (LayerManager* router = LayerManager::Instance()) router->OpenLoadingLayer(false);
}

void UIManager::UpdateCopper(float copper) {
    if (txtCopper) txtCopper->set_text(Number::Numdispose(engine::BigDecimal(static_cast<double>(copper))));
}
