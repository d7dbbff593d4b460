// isleforge: the game's executable. Headless it steps the game as fast as the CPU allows (or at
// the real pace) and prints what happens; the desktop window is the default where one can open.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <iostream>

#include "DemoScene.h"
#include "HeadlessFrontEnd.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"

int main(int argc, char** argv) {
    CLI::App cli{"isleforge: an idle island economy joined to short arena battles"};
    bool headless = false;
    bool realtime = false;
    double seconds = 180;
    std::int64_t seed = -1;
    std::string dataDir;
    std::string assetsDir;
    cli.add_flag("--headless", headless, "Run without a window");
    cli.add_option("--seconds", seconds, "Game seconds to run headless (30 frames a second)")->check(CLI::NonNegativeNumber);
    cli.add_flag("--realtime", realtime, "Run headless at the real pace");
    cli.add_option("--seed", seed, "Seed of the random generator (unseeded when absent)");
    cli.add_option("--data-dir", dataDir, "Folder of the saves (default: $ISLEFORGE_DATA_DIR or $XDG_DATA_HOME/isleforge)");
    cli.add_option("--assets-dir", assetsDir, "Folder of the game's data files")->check(CLI::ExistingDirectory);
    CLI11_PARSE(cli, argc, argv);

    if (!dataDir.empty()) engine::Application::set_persistentDataPath(dataDir);
    if (!assetsDir.empty()) engine::Assets::SetRoot(assetsDir);
    if (seed >= 0) engine::Random::InitState(static_cast<std::uint32_t>(seed));

    engine::Engine engine;
    RegisterDemoScene(engine.scenes());
    engine.scenes().BuildNow(kDemoSceneName);

    // The desktop window is not part of this build yet: every run is headless.
    (void)headless;
    HeadlessFrontEnd frontEnd(engine, std::cout, DemoStatus);
    frontEnd.Run(HeadlessOptions{seconds, realtime});
    return 0;
}
