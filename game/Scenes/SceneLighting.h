// The scenes' light rigs: the main light, the post-processing volume, the sky and the player's
// point light, with one preset per season. The home island picks its season's sky; a battle
// applies the preset of its ground's season.
#pragma once

namespace engine {
class Transform;
}

class LightController;

namespace SceneLighting {

inline constexpr int kPresets = 4;

// Builds the rig; the point light follows `player` when given. startPreset is applied by a
// battle scene when it starts.
LightController& Build(engine::Transform* player, int startPreset);
// A battle's start preset: its ground's season, from the battle hand-off record.
int BattlePreset();

}  // namespace SceneLighting
