// The two battle result screens under the battle's screen router: the stage scene's, with the
// won view's two reward chests and claims and the lost view's tips, and the challenge scene's.
#pragma once

namespace engine {
class GameObject;
}
class BattleEndLayer;
class ChallengeEndLayer;

namespace BattleResultScreens {

BattleEndLayer& BuildStageResult(engine::GameObject& parent);
ChallengeEndLayer& BuildChallengeResult(engine::GameObject& parent);

}  // namespace BattleResultScreens
