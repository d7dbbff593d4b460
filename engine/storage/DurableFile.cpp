#include "engine/storage/DurableFile.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "engine/storage/DataFolderLayout.h"

namespace engine {

std::error_code ReplaceFileDurably(FileSystem& fs, const std::filesystem::path& folder,
                                   const std::string& name, std::string_view text) {
    const auto target = folder / name;
    const auto temporary = folder / (std::string(data_folder::kTemporaryPrefix) + name);
    std::error_code error = fs.WriteFile(temporary, text);
    if (!error) error = fs.SyncFile(temporary);
    if (!error) error = fs.Rename(temporary, target);
    if (error) {
        fs.Remove(temporary);
        return error;
    }
    return fs.SyncFolder(folder);
}

std::optional<std::filesystem::path> SetAsideCorruptFile(
    FileSystem& fs, const std::filesystem::path& file, const std::filesystem::path& corruptFolder) {
    std::vector<std::string> taken;
    if (fs.MakeFolders(corruptFolder) || fs.List(corruptFolder, taken)) return std::nullopt;
    const std::string stem = file.filename().string() + ".";
    for (int index = 1;; ++index) {
        std::string name = stem + std::to_string(index);
        if (std::find(taken.begin(), taken.end(), name) != taken.end()) continue;
        auto destination = corruptFolder / name;
        if (fs.Rename(file, destination)) return std::nullopt;
        return destination;
    }
}

std::error_code RemoveFolder(FileSystem& fs, const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error = fs.List(folder, names);
    for (const auto& name : names) {
        if (auto removed = fs.Remove(folder / name); removed && !error) error = removed;
    }
    if (auto removed = fs.Remove(folder); removed && !error) error = removed;
    return error;
}

void ReportStorageProblem(std::string_view message) {
    std::cerr << "storage: " << message << std::endl;
}

}  // namespace engine
