/*
 * Ties scene names to the functions that build them. Several names may share a builder: both
 * battle names use one, and the names in mapHomes use the home island's.
 */
#include "Scenes/GameScenes.h"

#include "Scenes/SceneBuilders.h"
#include "engine/core/Scene.h"

void RegisterGameScenes(engine::SceneManager& scenes) {
    scenes.Register(SceneNames::openning, BuildOpenningScene);
    scenes.Register(SceneNames::loading, BuildLoadingScene);
    scenes.Register(SceneNames::home, BuildHomeScene);
    scenes.Register(SceneNames::battleSeasons, BuildBattleScene);
    scenes.Register(SceneNames::battleDeck, BuildBattleScene);
    scenes.Register(SceneNames::worldMap, BuildWorldMapScene);
    for (const char* name : SceneNames::mapHomes) scenes.Register(name, BuildHomeScene);
}
