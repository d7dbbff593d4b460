// The application as the game sees it: pause, focus and quit (delivered to every live behaviour
// by the front end), the device language, the persistent data folder, the render settings the
// first scene sets, and the target frame rate the front end paces itself by.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

enum class SystemLanguage {
    Unknown, English, ChineseSimplified, ChineseTraditional, French, German, Spanish, Portuguese,
    Italian, Russian, Japanese, Korean
};

class Application {
public:
    static int targetFrameRate();
    static void set_targetFrameRate(int fps);
    static SystemLanguage systemLanguage();
    static void set_systemLanguage(SystemLanguage language);
    // Reads LANG/LC_ALL-style locale names ("zh_TW.UTF-8", "fr_FR") into a language.
    static SystemLanguage LanguageFromLocale(const std::string& locale);

    // $ISLEFORGE_DATA_DIR, else $XDG_DATA_HOME/isleforge, else ~/.local/share/isleforge, unless
    // set (the --data-dir flag, the test fixture). Empty when none of them is known: the stores
    // then read and save nothing.
    static const std::filesystem::path& persistentDataPath();
    static void set_persistentDataPath(std::filesystem::path path);

    static float renderScale();
    static void set_renderScale(float scale);

    static bool isPaused();
    static bool isFocused();
    // Delivered to every live behaviour; repeated values are not delivered again.
    static void Pause(bool paused);
    static void Focus(bool focused);
    // Asks the front end to stop; it delivers OnApplicationQuit before tearing down.
    static void Quit();
    static bool quitRequested();
    static void DeliverQuit();
    // Back to the start-of-run state (tests).
    static void Reset();
};

}  // namespace engine
