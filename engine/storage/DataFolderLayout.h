// The names the save store and the preference store use inside the persistent data folder, so
// that the two never collide and a person looking into the folder knows what each entry is:
//
//   save                  link to the live generation: save/<key> is the file of one save key
//   .store-gen.<n>/<key>  one generation of the save, one file per key holding its compact JSON
//   preferences.json      the device preferences, one JSON object
//   corrupt/<name>.<i>    files that did not parse, set aside for inspection, never read again
//   .store-tmp.<name>     a temporary file or link on its way to replacing <name>
//
// Save keys live below save/, so a key can never be mistaken for the preference file; the
// ".store-" prefix is the stores' own and is refused as a key. Names only: the stores do the work,
// and where the data folder itself is comes from Application.
#pragma once

#include <string_view>

namespace engine::data_folder {

inline constexpr std::string_view kSaveLink = "save";
inline constexpr std::string_view kPreferencesFile = "preferences.json";
inline constexpr std::string_view kCorruptFolder = "corrupt";
inline constexpr std::string_view kReservedPrefix = ".store-";
inline constexpr std::string_view kGenerationPrefix = ".store-gen.";
inline constexpr std::string_view kTemporaryPrefix = ".store-tmp.";

}  // namespace engine::data_folder
