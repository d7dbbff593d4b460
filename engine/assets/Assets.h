#pragma once
// Text assets by resource name, as the game names them ("Config/cfg_weapon"),
// read whole from the assets folder. It finds that folder and reads files; it
// does not cache, watch for changes or decode anything.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Assets {

// Uses this folder from now on (the --assets-dir flag); an empty path goes back
// to searching.
void SetRoot(std::filesystem::path root);

// Where the assets folder is looked for when no root was set, in order:
// assets/ beside the executable, assets/ in the executable's parent folder,
// then the source tree's assets/.
std::vector<std::filesystem::path> SearchPath();

// The folder in use: the root set, else the first folder of SearchPath() that
// exists (the source tree's when none does, so errors name a real place). The
// search runs once per process.
std::filesystem::path Root();
// Whether `folder` is Root(), without copying it (asked on every paint).
bool IsRoot(const std::filesystem::path& folder);

// The folder of the data the build derives from the assets (engine/assets/DerivedFiles.h): derived/
// beside the executable, else derived/ in its parent folder, where an install puts it beside
// assets/ and a build tree holds it beside its programs' folders. Empty when neither exists.
std::filesystem::path DerivedRoot();
// `name` under DerivedRoot(); empty without one.
std::filesystem::path DerivedFolder(std::string_view name);

// The text of <root>/<name>, else <root>/<name>.json, else <root>/<name>.txt.
// Nothing when no such regular file of at most 64 MiB exists (a FIFO or a
// device is never opened for long) or when the name could reach outside the
// root (an absolute path or a ".." part).
std::optional<std::string> LoadText(std::string_view name);

}  // namespace engine::Assets
