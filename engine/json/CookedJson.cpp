/*
 * Names and keys the cooked files, leaving the disk work to one DerivedFiles shared by the whole
 * process and created on first use.
 */
#include "engine/json/CookedJson.h"

#include "engine/assets/DerivedFiles.h"

namespace engine::CookedJson {

namespace fs = std::filesystem;

namespace {

DerivedFiles& Files() {
    static DerivedFiles files("COOKED01");
    return files;
}

fs::path NameOf(std::string_view resource) { return std::string(resource) + ".cooked"; }

}  // namespace

void SetFolder(fs::path path) { Files().SetFolder(std::move(path)); }

fs::path Folder() { return Files().Folder(); }

void SetShippedFolder(fs::path path) { Files().SetShippedFolder(std::move(path)); }

fs::path FileFor(std::string_view name) {
    const fs::path in = Folder();
    // Without this test an empty folder would yield a path relative to the working directory.
    return in.empty() ? fs::path() : in / NameOf(name);
}

std::optional<std::string> Load(std::string_view name, std::string_view text, std::string_view shape) {
    // Shape and text go in the same order as in Store.
    return Files().Load(NameOf(name), {shape, text});
}

void Store(std::string_view name, std::string_view text, std::string_view shape, std::string_view cooked) {
    Files().Store(NameOf(name), {shape, text}, cooked);
}

}  // namespace engine::CookedJson
