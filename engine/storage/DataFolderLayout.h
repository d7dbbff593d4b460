// The names the save store and the preference store use inside the persistent data folder, so
// that the two never collide and a person looking into the folder knows what each entry is:
//
//   save                  link to the live generation: save/<key> is the file of one save key
//   .store-gen.<n>/<key>  one generation of the save, one file per key holding its compact JSON
//   .store-gen.<n>/.store-complete  written last into a generation: it was built whole
//   preferences.json      the device preferences, one JSON object
//   corrupt/<name>.<i>    files that were damaged (did not parse, too large, not a regular file),
//                         set aside for inspection, never read again
//   corrupt-<name>.<i>    the same, where corrupt/ cannot take it
//   .store-tmp.<name>     a temporary file or link on its way to replacing <name>
//   navbake/<hash>        a navigation mesh baked for one island layout, kept so the next start
//                         reads it instead of baking again (safe to delete)
//   cooked/<name>.cooked  what was read from one data file (a configuration table's rows),
//                         kept with the file's text so the next start reads it instead of
//                         parsing the text again (safe to delete)
//
// Save keys live below save/, so a key can never be mistaken for the preference file; the
// ".store-" prefix is the stores' own and is refused as a key. Names only: the stores do the work,
// and where the data folder itself is comes from Application.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine::data_folder {

inline constexpr std::string_view kSaveLink = "save";
inline constexpr std::string_view kPreferencesFile = "preferences.json";
inline constexpr std::string_view kCorruptFolder = "corrupt";
inline constexpr std::string_view kReservedPrefix = ".store-";
inline constexpr std::string_view kGenerationPrefix = ".store-gen.";
inline constexpr std::string_view kTemporaryPrefix = ".store-tmp.";
inline constexpr std::string_view kCompleteMark = ".store-complete";
inline constexpr std::string_view kCorruptFallbackPrefix = "corrupt-";
inline constexpr std::string_view kNavBakeFolder = "navbake";
inline constexpr std::string_view kCookedFolder = "cooked";

// The largest file either store reads: far above any real record, so that a huge file put in
// place of one is set aside instead of filling the memory.
inline constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

}  // namespace engine::data_folder
