// The builders behind RegisterGameScenes, one a scene.
#pragma once

namespace engine {
class Scene;
}

void BuildOpenningScene(engine::Scene& scene);
void BuildLoadingScene(engine::Scene& scene);
void BuildHomeScene(engine::Scene& scene);
void BuildBattleScene(engine::Scene& scene);
void BuildWorldMapScene(engine::Scene& scene);
