// The few file changes both stores make, each written so that an interruption at any point leaves
// the old content or the new one: replacing a file, setting a corrupt file aside, removing a
// generation folder. They report through error codes; the stores decide what to tell the player.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/storage/FileSystem.h"

namespace engine {

// Writes `text` to folder/.store-tmp.<name>, syncs it, renames it over folder/<name> and syncs the
// folder. On failure the temporary file is removed and folder/<name> is untouched.
std::error_code ReplaceFileDurably(FileSystem& fs, const std::filesystem::path& folder,
                                   const std::string& name, std::string_view text);

// Reads a store's JSON file. Nothing, with `damage` empty, when it is missing; nothing, with
// `damage` saying why, when it cannot be read, is not a regular file, is larger than
// data_folder::kMaxFileBytes, does not parse or nests too deep. It is then the caller's to set
// aside: left in place it would be written over by the next save.
std::optional<nlohmann::ordered_json> ReadStoredJson(FileSystem& fs, const std::filesystem::path& file,
                                                     std::string& damage);

// Moves a damaged `file` out of the way as corrupt/<its name>.<i> in `dataFolder`, or as
// corrupt-<its name>.<i> beside corrupt/ when that folder cannot take it; i is the first number not
// taken, so nothing set aside earlier is overwritten. Returns where it went, or nothing if it could
// not be moved (it then stays where it is).
std::optional<std::filesystem::path> SetAsideCorruptFile(FileSystem& fs, const std::filesystem::path& file,
                                                         const std::filesystem::path& dataFolder);

// Keeps a copy of `file` where SetAsideCorruptFile would move it, a hard link where the file system
// takes one, and leaves `file` in place. A copy of the same text kept earlier is not made again.
// Returns where the copy is, or nothing if none could be kept.
std::optional<std::filesystem::path> KeepCopyAside(FileSystem& fs, const std::filesystem::path& file,
                                                   const std::filesystem::path& dataFolder);

// Removes a folder of plain files and the folder itself.
std::error_code RemoveFolder(FileSystem& fs, const std::filesystem::path& folder);

// One line on standard error, naming the data folder; the stores' only channel for faults the game
// cannot act on.
void ReportStorageProblem(const std::filesystem::path& dataFolder, std::string_view message);

}  // namespace engine
