// The few file changes both stores make, each written so that an interruption at any point leaves
// the old content or the new one: replacing a file, setting a corrupt file aside, removing a
// generation folder. They report through error codes; the stores decide what to tell the player.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/storage/FileSystem.h"

namespace engine {

// Writes `text` to folder/.store-tmp.<name>, syncs it, renames it over folder/<name> and syncs the
// folder. On failure the temporary file is removed and folder/<name> is untouched.
std::error_code ReplaceFileDurably(FileSystem& fs, const std::filesystem::path& folder,
                                   const std::string& name, std::string_view text);

// Moves `file` into `corruptFolder` as <its name>.<i>, the first i not taken, so that nothing set
// aside earlier is overwritten. Returns where it went, or nothing if it could not be moved.
std::optional<std::filesystem::path> SetAsideCorruptFile(
    FileSystem& fs, const std::filesystem::path& file, const std::filesystem::path& corruptFolder);

// Removes a folder of plain files and the folder itself.
std::error_code RemoveFolder(FileSystem& fs, const std::filesystem::path& folder);

// One line on standard error; the stores' only channel for faults the game cannot act on.
void ReportStorageProblem(std::string_view message);

}  // namespace engine
