/*
 * Builds the stores' multi-step disk changes out of single FileSystem calls, stopping or cleaning
 * up when a step fails. New text goes through a temporary file and a rename, while damaged files
 * are moved, or copies of them kept, under numbered names. Both ways of setting aside share
 * PlaceAside, which picks the folder, and PlaceAtFreeName, which picks the number; a Placing tells
 * them how the file gets there. No state is kept between calls, so free numbers are found by
 * listing the folder anew.
 */
#include "engine/storage/DurableFile.h"

#include <algorithm>
#include <functional>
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
    // Synced before the rename: otherwise a power loss could leave the final name on a file whose
    // bytes never reached the disk.
    if (!error) error = fs.SyncFile(temporary);
    if (!error) error = fs.Rename(temporary, target);
    if (error) {
        // The result is dropped on purpose, so the caller sees the error that stopped the write.
        fs.Remove(temporary);
        return error;
    }
    // The rename is a change to the folder's entries, and needs this sync to outlast a power loss.
    return fs.SyncFolder(folder);
}

std::optional<nlohmann::ordered_json> ReadStoredJson(FileSystem& fs, const std::filesystem::path& file,
                                                     std::string& damage) {
    damage.clear();
    std::string text;
    if (const auto error = fs.ReadFile(file, text, data_folder::kMaxFileBytes)) {
        // A missing file is a normal first start, so damage stays empty and callers can tell it
        // from a file to set aside.
        if (error != std::errc::no_such_file_or_directory) damage = "unreadable (" + error.message() + ")";
        return std::nullopt;
    }
    auto value = ParseJson(text);
    if (!value) damage = "does not parse";
    return value;
}

namespace {

// How a file goes aside: `place` puts it at a free name; `same` says whether a file already set
// aside is it (then nothing is placed), or is empty when every file goes aside anew.
struct Placing {
    std::function<std::error_code(const std::filesystem::path&)> place;
    std::function<bool(const std::filesystem::path&)> same;
};

// folder/<stem><i> for the first i from 1 not in the folder yet, placed there; a file already set
// aside there that is the same; or nothing on an error.
std::optional<std::filesystem::path> PlaceAtFreeName(FileSystem& fs, const std::filesystem::path& folder,
                                                     const std::string& stem, const Placing& placing) {
    // An error code counts as true when it holds an error, so the bare ifs here are failure
    // branches.
    std::vector<std::string> taken;
    if (fs.List(folder, taken)) return std::nullopt;
    if (placing.same) {
        for (const auto& name : taken) {
            // The min keeps substr within range for names shorter than the stem. With the stem
            // "preferences.json.", "preferences.json.12" leaves "12", while "save" leaves nothing
            // and is skipped.
            const std::string_view number = std::string_view(name).substr(std::min(stem.size(), name.size()));
            const bool numbered = name.starts_with(stem) && !number.empty() &&
                                  number.find_first_not_of("0123456789") == std::string_view::npos;
            if (numbered && placing.same(folder / name)) return folder / name;
        }
    }
    // Gaps are filled: with numbers 1 and 3 taken, the file goes to 2. The list is finite, so a
    // free number is reached.
    for (int index = 1;; ++index) {
        std::string name = stem + std::to_string(index);
        if (std::find(taken.begin(), taken.end(), name) != taken.end()) continue;
        auto destination = folder / name;
        // A failed placing ends the search, since another number in the same folder is not tried;
        // PlaceAside then turns to its fallback name.
        if (placing.place(destination)) return std::nullopt;
        return destination;
    }
}

// corrupt/<name>.<i> in `dataFolder`, else corrupt-<name>.<i> beside corrupt/.
std::optional<std::filesystem::path> PlaceAside(FileSystem& fs, const std::filesystem::path& file,
                                                const std::filesystem::path& dataFolder, const Placing& placing) {
    // The dot belongs to the stem, so a file named save gets save.1, or corrupt-save.1 in the
    // fallback.
    const std::string name = file.filename().string() + ".";
    const auto corruptFolder = dataFolder / data_folder::kCorruptFolder;
    if (!fs.MakeFolders(corruptFolder)) {
        if (auto aside = PlaceAtFreeName(fs, corruptFolder, name, placing)) return aside;
    }
    return PlaceAtFreeName(fs, dataFolder, std::string(data_folder::kCorruptFallbackPrefix) + name, placing);
}

}  // namespace

std::optional<std::filesystem::path> SetAsideCorruptFile(FileSystem& fs, const std::filesystem::path& file,
                                                         const std::filesystem::path& dataFolder) {
    // With no `same` test, each damaged file gets a number of its own, even if its text equals an
    // earlier one.
    return PlaceAside(fs, file, dataFolder, {[&](const std::filesystem::path& to) { return fs.Rename(file, to); }, {}});
}

std::optional<std::filesystem::path> KeepCopyAside(FileSystem& fs, const std::filesystem::path& file,
                                                   const std::filesystem::path& dataFolder) {
    std::string text;
    // Read before anything is placed: the text serves both the comparison with earlier copies and
    // the write when no link can be made.
    if (fs.ReadFile(file, text, data_folder::kMaxFileBytes)) return std::nullopt;
    const Placing placing{
        [&](const std::filesystem::path& to) {
            // The stores never write a file in place, so a link keeps the text as it is now.
            if (!fs.HardLink(file, to)) return std::error_code{};
            auto error = fs.WriteFile(to, text);
            if (!error) error = fs.SyncFile(to);
            if (error) fs.Remove(to);
            return error;
        },
        [&](const std::filesystem::path& aside) {
            std::string asideText;
            return !fs.ReadFile(aside, asideText, data_folder::kMaxFileBytes) && asideText == text;
        }};
    return PlaceAside(fs, file, dataFolder, placing);
}

std::error_code RemoveFolder(FileSystem& fs, const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error = fs.List(folder, names);
    // Goes on after a failed removal so that as little as possible stays behind; the first error
    // is the one returned.
    for (const auto& name : names) {
        if (auto removed = fs.Remove(folder / name); removed && !error) error = removed;
    }
    if (auto removed = fs.Remove(folder); removed && !error) error = removed;
    return error;
}

void ReportStorageProblem(const std::filesystem::path& dataFolder, std::string_view message) {
    std::cerr << "storage: " << (dataFolder.empty() ? "(no data folder)" : dataFolder.string()) << ": " << message
              << std::endl;
}

}  // namespace engine
