#include "engine/assets/Assets.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>

namespace engine::Assets {

namespace fs = std::filesystem;

namespace {

std::mutex rootMutex;
fs::path explicitRoot;

bool StaysInsideRoot(const fs::path& name) {
    if (name.empty() || name.has_root_name() || name.has_root_directory()) return false;
    return std::none_of(name.begin(), name.end(), [](const fs::path& part) { return part == ".."; });
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

void SetRoot(fs::path root) {
    std::lock_guard lock(rootMutex);
    explicitRoot = std::move(root);
}

std::vector<fs::path> SearchPath() {
    std::vector<fs::path> folders;
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        folders.push_back(executable.parent_path() / "assets");
        folders.push_back(executable.parent_path().parent_path() / "assets");
    }
    folders.emplace_back(ISLEFORGE_SOURCE_ASSETS);
    return folders;
}

fs::path Root() {
    {
        std::lock_guard lock(rootMutex);
        if (!explicitRoot.empty()) return explicitRoot;
    }
    const std::vector<fs::path> folders = SearchPath();
    std::error_code error;
    const auto found = std::find_if(folders.begin(), folders.end(),
                                    [&error](const fs::path& folder) { return fs::is_directory(folder, error); });
    return found != folders.end() ? *found : folders.back();
}

std::optional<std::string> LoadText(std::string_view name) {
    const fs::path resource(name);
    if (!StaysInsideRoot(resource)) return std::nullopt;
    const fs::path file = Root() / resource;
    for (const char* extension : {"", ".json", ".txt"}) {
        if (auto text = ReadFile(fs::path(file) += extension)) return text;
    }
    return std::nullopt;
}

}  // namespace engine::Assets
