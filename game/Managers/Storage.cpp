#include "Managers/Storage.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/storage/DataFolderLayout.h"
#include "engine/storage/DurableFile.h"

namespace {

// A store opened on the folder it was last asked for.
template <class Store>
Store& OpenedOnDataFolder() {
    static std::filesystem::path folder;
    static std::unique_ptr<Store> store;
    const std::filesystem::path& current = engine::Application::persistentDataPath();
    if (!store || folder != current) {
        store = std::make_unique<Store>(current);
        folder = current;
    }
    return *store;
}

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

engine::SaveStore& GameSaveStore() { return OpenedOnDataFolder<engine::SaveStore>(); }

engine::PreferenceStore& GamePreferences() { return OpenedOnDataFolder<engine::PreferenceStore>(); }

bool SaveFileThere(const engine::SaveStore& store, std::string_view key) {
    if (!engine::SaveStore::IsPlainKey(key)) return false;
    std::error_code error;
    return std::filesystem::exists(store.folder() / std::string(key), error);
}

void KeepDamagedKeyAside(const engine::SaveStore& store, std::string_view key, std::string_view what) {
    namespace fs = std::filesystem;
    const std::string quoted = "save key \"" + std::string(key) + "\"";
    const fs::path dataFolder = store.folder().parent_path();
    const fs::path corrupt = dataFolder / engine::data_folder::kCorruptFolder;
    std::error_code error;
    fs::create_directories(corrupt, error);
    const fs::path file = store.folder() / std::string(key);
    const std::string text = FileText(file);
    // The first free number, as the store numbers the files it sets aside. Every reader of the key
    // meets the same file until the next save; one copy of it is enough.
    for (int index = 1; !error; ++index) {
        const fs::path copy = corrupt / (std::string(key) + "." + std::to_string(index));
        if (fs::exists(copy, error)) {
            if (FileText(copy) == text) return;
            continue;
        }
        if (error) break;
        fs::copy_file(file, copy, error);
        if (error) break;
        engine::ReportStorageProblem(dataFolder, quoted + " " + std::string(what) + "; the file is kept at " + copy.string());
        return;
    }
    engine::ReportStorageProblem(dataFolder, quoted + " " + std::string(what) + "; no copy could be kept (" + error.message() +
                                 ")");
}
