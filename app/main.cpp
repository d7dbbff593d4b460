// isleforge: the game's executable. Headless it steps the game as fast as the CPU allows (or at
// the real pace) and prints what happens; the desktop window is the default where one can open.
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <string>

#include "DemoScene.h"
#include "Data/RequiredAssets.h"
#include "DesktopFrontEnd.h"
#include "HeadlessFrontEnd.h"
#include "Managers/HomeManager.h"
#include "Scenes/GameScenes.h"
#include "Tools/Number.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/json/CookedJson.h"
#include "engine/nav/NavBakeCache.h"
#include "engine/storage/DataFolderLayout.h"

namespace {

// The island's part of the headless status line: the wallet and the levels.
std::string HomeStatus() {
    const HomeManager* home = HomeManager::Instance();
    // With no HomeManager there is nothing to add, and the status line shows just the clock and
    // the scene.
    if (!home) return {};
    return "pence=" + Number::Numdispose(home->pence) + " copper=" + Number::Numdispose(home->copper) +
           " diamond=" + std::to_string(static_cast<long long>(home->diamond)) +
           " star=" + std::to_string(home->level) + " adventure=" + std::to_string(home->levelAdv);
}

// A number of game seconds the headless run can step: finite, from 0 to the most it takes.
std::string CheckSeconds(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be the number, so "60s" is refused. from_chars also reads "inf" and
    // "nan", and NaN would pass both range comparisons, hence the finite check.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value) || value < 0 ||
        value > HeadlessOptions::kMaxSeconds) {
        // As an integer the limit prints as 100000000, where to_string of the double would add six
        // decimals.
        const auto most = static_cast<long long>(HeadlessOptions::kMaxSeconds);
        return "expected a number of seconds from 0 to " + std::to_string(most) + ", got " + text;
    }
    // CLI11 takes an empty string from a check as acceptance; other text is the error it reports.
    return {};
}

}  // namespace

// Works in an order that later steps rely on: options, save folder, caches, asset check, seed,
// engine, scenes, then a front end. It returns 2 when the save folder, the data files or the scene
// name cannot be used, 1 when a scripted run gets no window or cannot write a picture, and CLI11's
// own code for a refused command line.
int main(int argc, char** argv) {
    CLI::App cli{"isleforge: an idle island economy joined to short arena battles"};
    bool headless = false;
    bool realtime = false;
    double seconds = 180;
    std::int64_t seed = 0;
    std::string dataDir;
    std::string assetsDir;
    DesktopOptions desktop;
    std::vector<std::string> shots;
    std::vector<std::string> clicks;
    std::vector<std::string> drags;
    cli.add_flag("--headless", headless, "Run without a window");
    cli.add_option("--seconds", seconds, "Game seconds to run headless (30 frames a second)")->check(CheckSeconds);
    cli.add_flag("--realtime", realtime, "Run headless at the real pace");
    // Bound straight to the game's flag, so parsing alone switches it on, before a scene is built.
    cli.add_flag("--debug", HomeManager::debugBuild, "Switch on the debug buttons (the settings panel's test buttons and save wipe)");
    // The option itself is kept because 0 is a valid seed and could not stand for an absent one.
    // The range is what 32 unsigned bits hold, so the cast before InitState loses nothing.
    auto* seeded = cli.add_option("--seed", seed, "Seed of the random generator (unseeded when absent)")
                       ->check(CLI::Range(std::int64_t{0}, std::int64_t{std::numeric_limits<std::uint32_t>::max()}));
    cli.add_option("--data-dir", dataDir, "Folder of the saves (default: $ISLEFORGE_DATA_DIR or $XDG_DATA_HOME/isleforge)");
    cli.add_option("--assets-dir", assetsDir, "Folder of the game's data files")->check(CLI::ExistingDirectory);
    std::string firstScene = kFirstSceneName;
    cli.add_option("--scene", firstScene, "Scene to start in (\"Demo\" is the engine's own demo)")->capture_default_str();
    cli.add_option("--width", desktop.width, "Window width in pixels")->capture_default_str()->check(CLI::Range(180, 8192));
    cli.add_option("--height", desktop.height, "Window height in pixels")->capture_default_str()->check(CLI::Range(320, 8192));
    cli.add_option("--font", desktop.font, "UI font file (default: $ISLEFORGE_FONT or the installed DejaVu Sans)");
    auto* screenshot = cli.add_option("--screenshot", desktop.screenshot,
                                      "Render frames of 1/30 s in a hidden window and write the last one to this PNG file");
    cli.add_option("--frames", desktop.frames, "Frames to render before the screenshot")
        ->capture_default_str()->check(CLI::PositiveNumber)->needs(screenshot);
    // The check only tries the text on a throwaway shot; the strings are parsed again into the
    // options once the whole command line has been accepted. Clicks and drags do the same.
    cli.add_option("--screenshot-at", shots, "Write the window at frame FRAME to the PNG file PATH; repeatable")
        ->type_name("FRAME:PATH")->check([](const std::string& text) {
            ScriptedShot shot;
            return ScriptedShot::Parse(text, shot) ? std::string() : "expected FRAME:PATH, got " + text;
        });
    cli.add_option("--click", clicks, "Click at window pixel X,Y (top-left origin) at frame FRAME; repeatable")
        ->type_name("X,Y@FRAME")->check([](const std::string& text) {
            ScriptedClick click;
            return ScriptedClick::Parse(text, click) ? std::string() : "expected X,Y@FRAME, got " + text;
        });
    cli.add_option("--drag", drags,
                   "Press at window pixel X,Y at frame FRAME, move to X2,Y2 and release HOLD frames later; repeatable")
        ->type_name("X,Y>X2,Y2@FRAME+HOLD")->check([](const std::string& text) {
            ScriptedDrag drag;
            return ScriptedDrag::Parse(text, drag) ? std::string() : "expected X,Y>X2,Y2@FRAME+HOLD, got " + text;
        });
    CLI11_PARSE(cli, argc, argv);
    // The results can go unread, as the checks have already passed these very strings.
    for (const std::string& text : shots) ScriptedShot::Parse(text, desktop.shots.emplace_back());
    for (const std::string& text : clicks) ScriptedClick::Parse(text, desktop.clicks.emplace_back());
    for (const std::string& text : drags) ScriptedDrag::Parse(text, desktop.drags.emplace_back());

    // Has to come before the path is read below, or the option would have no say in where the
    // saves and caches go.
    if (!dataDir.empty()) engine::Application::set_persistentDataPath(dataDir);
    if (engine::Application::persistentDataPath().empty()) {
        std::cerr << "isleforge: no folder for the saves: HOME and XDG_DATA_HOME are not set; "
                     "pass --data-dir or set ISLEFORGE_DATA_DIR"
                  << std::endl;
        return 2;
    }
    // Island layouts baked and tables read by the build are read in that form; one that changed
    // since is baked or read in one run and kept in the data folder for the next.
    engine::NavBakeCache::SetShippedFolder(engine::Assets::DerivedFolder(engine::data_folder::kNavBakeFolder));
    engine::CookedJson::SetShippedFolder(engine::Assets::DerivedFolder(engine::data_folder::kCookedFolder));
    // These two sit under the save folder, which is why an empty path was turned away first.
    engine::NavBakeCache::SetFolder(engine::Application::persistentDataPath() / engine::data_folder::kNavBakeFolder);
    engine::CookedJson::SetFolder(engine::Application::persistentDataPath() / engine::data_folder::kCookedFolder);
    if (!assetsDir.empty()) engine::Assets::SetRoot(assetsDir);
    // Prints all the problems found before leaving, so one run shows the full list.
    if (const auto problems = FindAssetProblems(); !problems.empty()) {
        std::cerr << "isleforge: cannot start, the game's data files under " << engine::Assets::Root().string()
                  << " are incomplete:" << std::endl;
        for (const std::string& problem : problems) std::cerr << "  " << problem << std::endl;
        return 2;
    }
    // True when the option was given. Seeding comes before a scene is built, so random draws made
    // while building follow from the seed as well.
    if (*seeded) engine::Random::InitState(static_cast<std::uint32_t>(seed));

    // Declared outside the window's block so that it outlives the window, whose sound hands the
    // engine a silent backend as it closes.
    engine::Engine engine;
    RegisterGameScenes(engine.scenes());
    RegisterDemoScene(engine.scenes());
    // Checked before a window opens, so a mistyped name does not flash one up.
    if (!engine.scenes().IsRegistered(firstScene)) {
        std::cerr << "isleforge: no scene named \"" << firstScene << "\"" << std::endl;
        return 2;
    }

    // The window opens before the first scene is built, so its text is laid out in the real font.
    if (!headless) {
        DesktopFrontEnd window(engine, std::cout, std::cerr);
        std::string problem;
        if (window.Open(desktop, problem)) {
            engine.scenes().BuildNow(firstScene);
            return window.Run();
        }
        // Pictures cannot be taken without a window, so a scripted run ends here. An interactive
        // start falls through to the headless run instead, which lasts for --seconds or its
        // default of 180.
        if (desktop.Scripted()) {
            std::cerr << "[desktop] a screenshot needs a window (" << problem << ")" << std::endl;
            return 1;
        }
        std::cout << "[desktop] no window can open (" << problem << "): running headless" << std::endl;
    }
    // Reached with --headless or when no window opened; on either path the scene has not been
    // built yet.
    engine.scenes().BuildNow(firstScene);
    HeadlessFrontEnd frontEnd(engine, std::cout, HomeStatus);
    frontEnd.Run(HeadlessOptions{seconds, realtime});
    return 0;
}
