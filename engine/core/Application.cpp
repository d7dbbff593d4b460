/*
 * Holds process-wide application state in one static struct that the static accessors read and
 * write. Language and data folder are worked out from the environment on first request and then
 * kept, unless a setter came first. Pause, focus and quit reach live behaviours through the
 * current engine's lifecycle, so those deliveries go through Engine::Current(), while the plain
 * getters and setters don't.
 */
#include "engine/core/Application.h"

#include <cstdlib>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {

struct ApplicationState {
    int targetFrameRate = -1;
    SystemLanguage language = SystemLanguage::Unknown;
    // Tells "looked up and Unknown" from "not looked up yet"; dataPathRead does the same for an
    // empty path.
    bool languageRead = false;
    std::filesystem::path dataPath;
    bool dataPathRead = false;
    float renderScale = 1.f;
    bool paused = false;
    bool focused = true;
    bool quitRequested = false;
};

ApplicationState& state() {
    // Built on the first call, so it is ready even for code running during static initialization.
    static ApplicationState s;
    return s;
}

std::filesystem::path DefaultDataPath() {
    // A variable that is set but empty counts as missing. This folder is used as it stands, with
    // no subfolder added.
    if (const char* dir = std::getenv("ISLEFORGE_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "isleforge";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "isleforge";
    // Not the current folder: that would scatter a player's progress over wherever the game ran.
    return {};
}

}  // namespace

int Application::targetFrameRate() { return state().targetFrameRate; }
void Application::set_targetFrameRate(int fps) { state().targetFrameRate = fps; }

SystemLanguage Application::systemLanguage() {
    ApplicationState& s = state();
    if (!s.languageRead) {
        s.languageRead = true;
        const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
        // In POSIX order of precedence: the first non-empty variable decides, even if its value,
        // such as "C", maps to Unknown.
        for (const char* name : names)
            if (const char* value = std::getenv(name); value && *value) {
                s.language = LanguageFromLocale(value);
                break;
            }
    }
    return s.language;
}

void Application::set_systemLanguage(SystemLanguage language) {
    state().language = language;
    state().languageRead = true;
}

SystemLanguage Application::LanguageFromLocale(const std::string& locale) {
    // "zh_TW.UTF-8" gives "zh"; without a separator the whole string stays. The Chinese test below
    // searches the full locale, so "zh-Hant" also counts as traditional.
    std::string lang = locale.substr(0, locale.find_first_of("_.@-"));
    if (lang == "zh") {
        bool traditional = locale.find("TW") != std::string::npos || locale.find("HK") != std::string::npos ||
                           locale.find("MO") != std::string::npos || locale.find("Hant") != std::string::npos;
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    struct Entry {
        const char* code;
        SystemLanguage language;
    };
    static constexpr Entry kEntries[] = {
        {"en", SystemLanguage::English}, {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
        {"es", SystemLanguage::Spanish}, {"pt", SystemLanguage::Portuguese}, {"it", SystemLanguage::Italian},
        {"ru", SystemLanguage::Russian}, {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
    };
    for (const Entry& e : kEntries)
        if (lang == e.code) return e.language;
    return SystemLanguage::Unknown;
}

const std::filesystem::path& Application::persistentDataPath() {
    ApplicationState& s = state();
    if (!s.dataPathRead) {
        s.dataPathRead = true;
        s.dataPath = DefaultDataPath();
    }
    return s.dataPath;
}

void Application::set_persistentDataPath(std::filesystem::path path) {
    state().dataPath = std::move(path);
    state().dataPathRead = true;
}

float Application::renderScale() { return state().renderScale; }
void Application::set_renderScale(float scale) { state().renderScale = scale; }

bool Application::isPaused() { return state().paused; }
bool Application::isFocused() { return state().focused; }

void Application::Pause(bool paused) {
    if (state().paused == paused) return;
    // Stored before delivery, so a callback that asks isPaused() already sees the new value.
    state().paused = paused;
    Engine::Current().lifecycle().ForEachLiveBehaviour([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Application::Focus(bool focused) {
    if (state().focused == focused) return;
    state().focused = focused;
    Engine::Current().lifecycle().ForEachLiveBehaviour([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Application::Quit() { state().quitRequested = true; }
bool Application::quitRequested() { return state().quitRequested; }

// Neither looks at nor changes the quit flag, and a second call delivers again.
void Application::DeliverQuit() {
    Engine::Current().lifecycle().ForEachLiveBehaviour([](Component& c) { c.OnApplicationQuit(); });
}

// Also forgets values put in by the setters; the next request for language or data folder reads
// the environment again.
void Application::Reset() { state() = ApplicationState{}; }

}  // namespace engine
