// What a program made of a JSON text, kept on disk so that the next run reads that instead of
// parsing the text again. A file is named after the text's resource and holds the text itself and
// the shape of what was made from it (a RecordShape, say), which must both match to the last byte,
// and a checksum of what was made; a missing, stale, damaged or foreign file is skipped, the text
// parsed again and the file written anew (in the cache folder: the shipped one, filled by the
// build, is only read). Off until a folder is given.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::CookedJson {

// Empty (the default) keeps nothing on disk.
void SetFolder(std::filesystem::path folder);
std::filesystem::path Folder();
// Where the build's cooked copies are, looked in first; empty (the default) for none.
void SetShippedFolder(std::filesystem::path folder);

// The file kept for a resource name ("Config/cfg_weapon"), under the cache folder; empty without one.
std::filesystem::path FileFor(std::string_view name);

// What was kept for exactly this text and shape, or nothing.
std::optional<std::string> Load(std::string_view name, std::string_view text, std::string_view shape);
// Keeps it; a failure to write only costs the next run a parse.
void Store(std::string_view name, std::string_view text, std::string_view shape, std::string_view cooked);

}  // namespace engine::CookedJson
