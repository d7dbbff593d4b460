// The battle HUD: the wave text, the count of monsters on the field, the challenge timer, the
// boss's health bar and the warning before the last wave's boss, the pause and speed buttons, and
// ShowEnd, the one way every ending of a battle reaches a screen. What it shows is laid out by the
// battle's mode when it starts.
#pragma once

#include "Managers/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}  // namespace engine

class BattleAtmosphere;
class WarningBar;

class UIManager : public Singleton<UIManager> {
public:
    static constexpr int kShortWaves = 5;  // Horde and Slime
    static constexpr int kLongWaves = 10;

    engine::Ref<engine::Image> progressBoss;  // the boss bar's fill; the bar is its grandparent
    engine::Ref<engine::Text> txtWave;
    engine::Ref<engine::Text> txtCopper;
    engine::Ref<engine::Text> txtMonsterCount;  // the count lives only in this text
    engine::Ref<engine::GameObject> timeNode;
    engine::Ref<engine::Image> stripTime;
    engine::Ref<engine::Text> txtTime;
    bool isPause = false;
    engine::Ref<engine::GameObject> fingerSlide;  // the swipe hint of the first stage
    engine::Ref<BattleAtmosphere> atmosphere;
    engine::Ref<WarningBar> warningBar;

    void Start() override;

    // "WAVE n/max", n held at max.
    void UpdateWave(int wave);
    void UpdateMonsterCount(int delta);
    // The hero's own health bar.
    void UpdateHealth(float hp, float hpMax, float armor);
    // The challenge timer: whole seconds shown and the strip's fill.
    void ShowTime(int seconds, float fill);
    void ShowBossHp();
    void UpdateBossHp(float percent);
    void HideBossHp();
    void ShowWarning();
    // 1 a win; anything else a loss, offered a revive first once in a stage battle.
    void ShowEnd(int result);
    void SwitchPause();
    // The speed button: 1 and 2 in turn.
    void UpdateTimeScale();
    void BackHome();
    void UpdateCopper(float copper);

private:
    engine::GameObject* BossBar() const;

    int shownSeconds_ = -1;
};
