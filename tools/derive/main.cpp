// isleforge_derive: writes what the game derives from its data files, so that an install starts
// without deriving it: the configuration tables' rows in their cooked form and the navigation bake
// of each island layout as a new game's island stands on it. The game looks there first and checks
// each file against the source it came from, so a file the data has moved on from is only skipped.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <string>

#include "Data/RequiredAssets.h"
#include "Managers/SaveKeys.h"
#include "Managers/Storage.h"
#include "Scenes/GameScenes.h"
#include "Scenes/SceneNames.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/json/CookedJson.h"
#include "engine/nav/NavBakeCache.h"
#include "engine/nav/NavMesh.h"
#include "engine/storage/DataFolderLayout.h"

namespace {

namespace fs = std::filesystem;

constexpr int kIslandLayouts = 4;

// Opens the home scene of a new game on island `circulate` (0 is the first) in a data folder of its
// own, which bakes its navigation mesh into the bake folder set; false when nothing was baked.
bool BakeIsland(const fs::path& scratch, int circulate) {
    engine::Application::set_persistentDataPath(scratch / std::to_string(circulate));
    if (circulate > 0 && !SaveKeys::circulate.Save(GameSaveStore(), circulate)) return false;
    engine::Engine engine;
    RegisterGameScenes(engine.scenes());
    engine.scenes().BuildNow(std::string(SceneNames::home));
    engine.Frame(1.f / 30.f);
    return engine::NavMesh::layoutsVoxelised() == 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"isleforge_derive: writes the cooked tables and island bakes an install starts from"};
    std::string assets;
    std::string out;
    cli.add_option("--assets-dir", assets, "Folder of the game's data files")->required()->check(CLI::ExistingDirectory);
    cli.add_option("--out", out, "Folder to write into (emptied first)")->required();
    CLI11_PARSE(cli, argc, argv);

    const fs::path folder(out);
    const fs::path scratch = folder.string() + ".scratch";
    std::error_code error;
    fs::remove_all(folder, error);
    fs::remove_all(scratch, error);
    engine::Assets::SetRoot(assets);
    engine::CookedJson::SetFolder(folder / engine::data_folder::kCookedFolder);
    engine::NavBakeCache::SetFolder(folder / engine::data_folder::kNavBakeFolder);
    // Building the tables cooks them.
    if (const auto problems = FindAssetProblems(); !problems.empty()) {
        std::cerr << "isleforge_derive: the data files under " << assets << " are incomplete:\n";
        for (const std::string& problem : problems) std::cerr << "  " << problem << '\n';
        return 1;
    }
    for (int circulate = 0; circulate < kIslandLayouts; ++circulate) {
        if (!BakeIsland(scratch, circulate)) {
            std::cerr << "isleforge_derive: island " << circulate + 1 << " baked no navigation mesh\n";
            return 1;
        }
    }
    fs::remove_all(scratch, error);
    return 0;
}
