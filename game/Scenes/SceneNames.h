// The names the scenes are registered and loaded by.
#pragma once

struct SceneNames {
    static constexpr const char* openning = "Openning";
    static constexpr const char* loading = "Loading";
    static constexpr const char* home = "HomeTarnwick";
    // Island stages and plain battles.
    static constexpr const char* battleSeasons = "战斗场景战斗四季";
    // The challenge modes (a hand-off mode other than 0).
    static constexpr const char* battleDeck = "战斗场景战斗甲板";
    // The world map between islands, and the home scenes its sequence ends in; nothing in the
    // game's own flow opens them.
    static constexpr const char* worldMap = "WorldMap";
    static constexpr const char* mapHomes[] = {"Home1", "Home2", "Home3"};
};
