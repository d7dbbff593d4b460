/*
 * Turns a resource name into text: the name is checked, joined to the root folder and tried with a
 * few extensions. The root is an explicit folder or the kept result of a search, both globals
 * guarded by one mutex. Lookups of derived data share the executable-relative helper but keep
 * nothing, so they probe the disk on every call.
 */
#include "engine/assets/Assets.h"

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <system_error>

#include "engine/storage/FileSystem.h"

namespace engine::Assets {

namespace fs = std::filesystem;

namespace {

std::mutex rootMutex;
fs::path explicitRoot;
fs::path searchedRoot;  // the folder the search found; searched once, under rootMutex

bool StaysInsideRoot(const fs::path& name) {
    // An absolute name has to be refused before joining, because the path operator / would drop
    // the root and yield the name itself.
    if (name.empty() || name.has_root_name() || name.has_root_directory()) return false;
    return std::none_of(name.begin(), name.end(), [](const fs::path& part) { return part == ".."; });
}

// Far above the largest table; a FIFO, a device or a huge file in the assets folder reads as absent.
constexpr std::size_t kMaxAssetBytes = std::size_t{64} << 20;

std::optional<std::string> ReadFile(const fs::path& file) {
    std::string text;
    if (RealFileSystem().ReadFile(file, text, kMaxAssetBytes)) return std::nullopt;
    return text;
}

}  // namespace

void SetRoot(fs::path root) {
    std::lock_guard lock(rootMutex);
    explicitRoot = std::move(root);
}

namespace {

// `name` beside the executable, then in its parent folder.
std::vector<fs::path> BesideExecutable(std::string_view name) {
    // For /opt/game/bin/run and "assets" this gives /opt/game/bin/assets, then /opt/game/assets.
    // When the link cannot be read the list stays empty.
    std::vector<fs::path> folders;
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        folders.push_back(executable.parent_path() / name);
        folders.push_back(executable.parent_path().parent_path() / name);
    }
    return folders;
}

}  // namespace

std::vector<fs::path> SearchPath() {
    std::vector<fs::path> folders = BesideExecutable("assets");
    // Added unconditionally, so the list is never empty and RootLocked may call back() on it.
    folders.emplace_back(ISLEFORGE_SOURCE_ASSETS);
    return folders;
}

fs::path DerivedRoot() {
    std::error_code error;
    for (const fs::path& folder : BesideExecutable("derived"))
        if (fs::is_directory(folder, error)) return folder;
    return {};
}

fs::path DerivedFolder(std::string_view name) {
    const fs::path root = DerivedRoot();
    return root.empty() ? root : root / name;
}

namespace {

// The caller must hold rootMutex, and must use or copy the returned reference before releasing it.
const fs::path& RootLocked() {
    if (!explicitRoot.empty()) return explicitRoot;
    if (searchedRoot.empty()) {
        const std::vector<fs::path> folders = SearchPath();
        std::error_code error;
        const auto found = std::find_if(folders.begin(), folders.end(),
                                        [&error](const fs::path& folder) { return fs::is_directory(folder, error); });
        searchedRoot = found != folders.end() ? *found : folders.back();
    }
    return searchedRoot;
}

}  // namespace

fs::path Root() {
    std::lock_guard lock(rootMutex);
    return RootLocked();
}

bool IsRoot(const fs::path& folder) {
    std::lock_guard lock(rootMutex);
    return folder == RootLocked();
}

std::optional<std::string> LoadText(std::string_view name) {
    const fs::path resource(name);
    if (!StaysInsideRoot(resource)) return std::nullopt;
    const fs::path file = Root() / resource;
    for (const char* extension : {"", ".json", ".txt"}) {
        // The extension is appended to a fresh copy, not substituted: "cfg.v2" is tried as
        // "cfg.v2.json".
        if (auto text = ReadFile(fs::path(file) += extension)) return text;
    }
    return std::nullopt;
}

}  // namespace engine::Assets
