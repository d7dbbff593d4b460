#include "engine/storage/DurableFile.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "engine/json/Json.h"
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

std::optional<nlohmann::ordered_json> ReadStoredJson(FileSystem& fs, const std::filesystem::path& file,
                                                     std::string& damage) {
    damage.clear();
    std::string text;
    if (const auto error = fs.ReadFile(file, text, data_folder::kMaxFileBytes)) {
        if (error != std::errc::no_such_file_or_directory) damage = "unreadable (" + error.message() + ")";
        return std::nullopt;
    }
    auto value = ParseJson(text);
    if (!value) damage = "does not parse";
    return value;
}

namespace {

// folder/<stem><i> for the first i from 1 not in the folder yet, moved there; or the error.
std::optional<std::filesystem::path> MoveToFreeName(FileSystem& fs, const std::filesystem::path& file,
                                                    const std::filesystem::path& folder, const std::string& stem) {
    std::vector<std::string> taken;
    if (fs.List(folder, taken)) return std::nullopt;
    for (int index = 1;; ++index) {
        std::string name = stem + std::to_string(index);
        if (std::find(taken.begin(), taken.end(), name) != taken.end()) continue;
        auto destination = folder / name;
        if (fs.Rename(file, destination)) return std::nullopt;
        return destination;
    }
}

}  // namespace

std::optional<std::filesystem::path> SetAsideCorruptFile(FileSystem& fs, const std::filesystem::path& file,
                                                         const std::filesystem::path& dataFolder) {
    const std::string name = file.filename().string() + ".";
    const auto corruptFolder = dataFolder / data_folder::kCorruptFolder;
    if (!fs.MakeFolders(corruptFolder)) {
        if (auto aside = MoveToFreeName(fs, file, corruptFolder, name)) return aside;
    }
    return MoveToFreeName(fs, file, dataFolder, std::string(data_folder::kCorruptFallbackPrefix) + name);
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

void ReportStorageProblem(const std::filesystem::path& dataFolder, std::string_view message) {
    std::cerr << "storage: " << dataFolder.string() << ": " << message << std::endl;
}

}  // namespace engine
