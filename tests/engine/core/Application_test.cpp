/*
 * Checks application-wide behaviour: pause and quit messages reaching behaviours, the language
 * read from a locale string, and where persistent data is kept. The data folder tests change real
 * environment variables, so their fixture saves the old values on construction and restores them
 * in TearDown. Application is reset with each change, because its state is shared by the whole
 * process.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "support/World.h"

using engine::Application;
using engine::SystemLanguage;

namespace {

// Keeps the pauses in order, so a message delivered twice shows up as an extra entry.
struct PauseProbe : engine::Behaviour {
    std::vector<bool> pauses;
    int quits = 0;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationQuit() override { ++quits; }
};

TEST(Application, PauseReachesLiveBehavioursOncePerChange) {
    test::World world;
    PauseProbe *live = nullptr, *off = nullptr;
    world.Build([&](engine::Scene&) {
        live = engine::GameObject::Create("live")->AddComponent<PauseProbe>();
        off = engine::GameObject::Create("off")->AddComponent<PauseProbe>();
        off->gameObject()->SetActive(false);
    });
    Application::Pause(true);
    // Repeats the current state, so it must send nothing: the record is {true, false} and not
    // {true, true, false}.
    Application::Pause(true);
    Application::Pause(false);
    Application::DeliverQuit();
    EXPECT_EQ(live->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(live->quits, 1);
    EXPECT_TRUE(off->pauses.empty());
}

TEST(Application, DeviceLocaleNamesTheLanguage) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // For Chinese the region picks the script, TW and HK against CN. An encoding suffix such as
    // .UTF-8 does not change the result, and the plain C locale names no language.
    const Case cases[] = {
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional}, {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},  {"en_GB.UTF-8", SystemLanguage::English},
        {"pt_BR", SystemLanguage::Portuguese},               {"C.UTF-8", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(Application::LanguageFromLocale(c.locale), c.language) << c.locale;
}

// Sets the variables that name the data folder for one test and puts them back after it.
class DataFolderVariables : public testing::Test {
protected:
    // A null value removes the variable while "" sets it to empty, two states the cases below need
    // to tell apart.
    void Set(const char* name, const char* value) {
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
        Application::Reset();
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) Set(name, value ? value->c_str() : nullptr);
        Application::Reset();
    }

private:
    // Copies the text, because the pointer from getenv may be invalidated by a later setenv or
    // unsetenv.
    static std::optional<std::string> Read(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    // Filled while the fixture is constructed, before a test body can change anything.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_{
        {"ISLEFORGE_DATA_DIR", Read("ISLEFORGE_DATA_DIR")},
        {"XDG_DATA_HOME", Read("XDG_DATA_HOME")},
        {"HOME", Read("HOME")}};
};

TEST_F(DataFolderVariables, TheDataFolderComesFromTheFirstVariableSetAndIsNeverTheCurrentFolder) {
    struct Case {
        const char* dataDir;
        const char* xdg;
        const char* home;
        std::filesystem::path folder;
    };
    // An empty variable counts as unset, so the third case falls through to HOME.
    // ISLEFORGE_DATA_DIR is used as it is, while the other two get a subfolder added. With nothing
    // usable the path is empty.
    const Case cases[] = {
        {"/d", "/x", "/h", "/d"},
        {nullptr, "/x", "/h", "/x/isleforge"},
        {"", "", "/h", "/h/.local/share/isleforge"},
        {nullptr, nullptr, nullptr, {}},
        {"", "", "", {}},
    };
    for (const Case& c : cases) {
        Set("ISLEFORGE_DATA_DIR", c.dataDir);
        Set("XDG_DATA_HOME", c.xdg);
        Set("HOME", c.home);
        EXPECT_EQ(Application::persistentDataPath(), c.folder) << c.folder;
    }
    // A folder given on the command line holds without any of them.
    Application::set_persistentDataPath("/given");
    // The last case left all three variables empty, so this path can only come from the explicit
    // setting.
    EXPECT_EQ(Application::persistentDataPath(), "/given");
}

}  // namespace
