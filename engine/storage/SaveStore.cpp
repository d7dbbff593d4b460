#include "engine/storage/SaveStore.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/storage/DataFolderLayout.h"
#include "engine/storage/DurableFile.h"

namespace engine {
namespace {

using Path = std::filesystem::path;

// A key's temporary file name must still fit the usual 255-byte limit of a file name.
constexpr std::size_t kMaxKeyLength = 255 - data_folder::kTemporaryPrefix.size();

std::optional<std::uint64_t> GenerationNumber(std::string_view name) {
    if (!name.starts_with(data_folder::kGenerationPrefix)) return std::nullopt;
    const std::string_view digits = name.substr(data_folder::kGenerationPrefix.size());
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return number;
}

// The new link to a generation, before it is renamed over save.
std::string TemporaryLinkName() {
    return std::string(data_folder::kTemporaryPrefix) + std::string(data_folder::kSaveLink);
}

bool IsMissing(std::error_code error) { return error == std::errc::no_such_file_or_directory; }

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

}  // namespace

SaveStore::SaveStore(std::filesystem::path dataFolder, FileSystem& fs)
    : root_(std::move(dataFolder)), saveFolder_(root_ / data_folder::kSaveLink), fs_(fs) {
    Recover();
}

bool SaveStore::IsPlainKey(std::string_view key) {
    return !key.empty() && key.size() <= kMaxKeyLength && key != "." && key != ".." &&
           key.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           !key.starts_with(data_folder::kReservedPrefix);
}

bool SaveStore::Exists(std::string_view key) const { return LoadJson(key).has_value(); }

std::optional<nlohmann::ordered_json> SaveStore::LoadJson(std::string_view key) const {
    if (!Accepts(key)) return std::nullopt;
    const Path file = saveFolder_ / std::string(key);
    std::string text;
    if (const auto error = fs_.ReadFile(file, text)) {
        if (!IsMissing(error)) {
            ReportOnce("unreadable:" + std::string(key),
                       "save key " + Quoted(key) + " unreadable (" + error.message() +
                           "), reading it as missing");
        }
        return std::nullopt;
    }
    auto value = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!value.is_discarded()) return value;
    // Once set aside the file is gone, so each corrupt file is reported once; one that cannot be
    // moved would be met again on every read.
    if (const auto aside = SetAsideCorruptFile(fs_, file, root_ / data_folder::kCorruptFolder)) {
        ReportStorageProblem("save key " + Quoted(key) + " does not parse; moved to " +
                             aside->string() + ", reading it as missing");
    } else {
        ReportOnce("corrupt:" + std::string(key), "save key " + Quoted(key) +
                                                      " does not parse and could not be moved; "
                                                      "reading it as missing");
    }
    return std::nullopt;
}

bool SaveStore::SaveJson(std::string_view key, const nlohmann::ordered_json& value) {
    if (!Accepts(key)) return false;
    auto text = Encode(key, value);
    if (!text) return false;
    const auto live = LiveGeneration();
    const auto error = live ? ReplaceFileDurably(fs_, root_ / *live, std::string(key), *text)
                            : std::make_error_code(std::errc::no_such_file_or_directory);
    // No generation to write into yet: the key starts one.
    if (IsMissing(error)) return Commit({{std::string(key), std::move(text)}}, Base::Live);
    if (error) {
        ReportStorageProblem("save key " + Quoted(key) + " not written: " + error.message());
        return false;
    }
    return true;
}

bool SaveStore::Delete(std::string_view key) {
    if (!Accepts(key)) return false;
    const auto live = LiveGeneration();
    if (!live) return true;
    const Path generation = root_ / *live;
    auto error = fs_.Remove(generation / std::string(key));
    if (IsMissing(error)) return true;
    if (!error) error = fs_.SyncFolder(generation);
    if (error) {
        ReportStorageProblem("save key " + Quoted(key) + " not deleted: " + error.message());
        return false;
    }
    return true;
}

bool SaveStore::Clear() { return Commit({}, Base::Empty); }

SaveBatch SaveStore::Begin() { return SaveBatch(*this); }

bool SaveStore::Accepts(std::string_view key) const {
    if (IsPlainKey(key)) return true;
    ReportOnce("refused:" + std::string(key),
               "refused save key " + Quoted(key) + ": not a plain file name or reserved");
    return false;
}

std::optional<std::string> SaveStore::Encode(std::string_view key,
                                             const nlohmann::ordered_json& value) const {
    try {
        return value.dump();
    } catch (const nlohmann::ordered_json::exception& error) {
        ReportStorageProblem("save key " + Quoted(key) + " not saved: " + error.what());
        return std::nullopt;
    }
}

bool SaveStore::Commit(const Changes& changes, Base base) {
    if (changes.empty() && base == Base::Live) return true;
    const auto previous = LiveGeneration();
    const std::string next = NextGenerationName();
    const Path nextFolder = root_ / next;

    auto error = BuildGeneration(nextFolder, base == Base::Live ? previous : std::nullopt, changes);
    // The new folder's own entry must be durable before the link names it.
    if (!error) error = fs_.SyncFolder(root_);
    if (!error) error = PointSaveLinkAt(next);
    if (error) {
        ReportStorageProblem("save step not written, the previous save stands: " +
                             error.message());
        RemoveFolder(fs_, nextFolder);
        return false;
    }

    if (const auto unsynced = fs_.SyncFolder(root_)) {
        // The switch may not survive a power loss. Point back at the previous save so that a
        // failed commit always means the previous save stands; both generations stay until the
        // next opening, as either may be the one on disk.
        const auto undone = previous ? PointSaveLinkAt(*previous) : fs_.Remove(saveFolder_);
        if (undone) {
            ReportStorageProblem("save step written but not synced (" + unsynced.message() +
                                 "), and the previous save could not be restored: " +
                                 undone.message());
            return true;
        }
        fs_.SyncFolder(root_);
        ReportStorageProblem("save step not synced, the previous save stands: " +
                             unsynced.message());
        return false;
    }

    if (previous) {
        const auto left = RemoveFolder(fs_, root_ / *previous);
        if (left && !IsMissing(left)) {
            ReportStorageProblem("previous save " + *previous + " left behind: " + left.message());
        }
    }
    return true;
}

std::error_code SaveStore::BuildGeneration(const Path& generation,
                                           const std::optional<std::string>& base,
                                           const Changes& changes) {
    if (auto error = fs_.MakeFolders(generation)) return error;
    const Path from = base ? root_ / *base : Path{};
    if (base) {
        std::vector<std::string> names;
        auto error = fs_.List(from, names);
        // A link to a vanished generation: nothing is left to carry over.
        if (error && !IsMissing(error)) return error;
        for (const auto& name : names) {
            if (!IsPlainKey(name) || changes.contains(name)) continue;
            if ((error = fs_.HardLink(from / name, generation / name))) return error;
        }
    }
    for (const auto& [key, text] : changes) {
        if (!text) continue;
        const Path file = generation / key;
        // Most of a save step rewrites what is already there; a link spares writing and syncing it.
        if (base && SameText(from / key, *text)) {
            if (auto error = fs_.HardLink(from / key, file)) return error;
            continue;
        }
        if (auto error = fs_.WriteFile(file, *text)) return error;
        if (auto error = fs_.SyncFile(file)) return error;
    }
    return fs_.SyncFolder(generation);
}

bool SaveStore::SameText(const Path& file, const std::string& text) const {
    std::string current;
    return !fs_.ReadFile(file, current) && current == text;
}

std::error_code SaveStore::PointSaveLinkAt(const std::string& generation) {
    const Path temporary = root_ / TemporaryLinkName();
    fs_.Remove(temporary);
    if (auto error = fs_.SymLink(generation, temporary)) return error;
    if (auto error = fs_.Rename(temporary, saveFolder_)) {
        fs_.Remove(temporary);
        return error;
    }
    return {};
}

std::optional<std::string> SaveStore::LiveGeneration() const {
    Path target;
    if (fs_.ReadSymLink(saveFolder_, target)) return std::nullopt;
    std::string name = target.string();
    if (!GenerationNumber(name)) return std::nullopt;
    return name;
}

std::string SaveStore::NextGenerationName() const {
    std::vector<std::string> names;
    fs_.List(root_, names);
    std::uint64_t highest = 0;
    for (const auto& name : names) highest = std::max(highest, GenerationNumber(name).value_or(0));
    return std::string(data_folder::kGenerationPrefix) + std::to_string(highest + 1);
}

void SaveStore::Recover() {
    std::vector<std::string> names;
    if (fs_.List(root_, names)) return;  // no data folder yet, nothing to recover

    const auto live = LiveGeneration();
    Path target;
    const bool noLink = IsMissing(fs_.ReadSymLink(saveFolder_, target));
    const bool liveIsThere = live && std::find(names.begin(), names.end(), *live) != names.end();
    if (!noLink && !liveIsThere) {
        // Not a state a commit leaves; whatever made it, deleting anything could lose the save.
        ReportStorageProblem(saveFolder_.string() +
                             " is not a link to a save generation; leaving the folder as it is");
        return;
    }

    if (live) {
        // Temporary files of a single save that was cut short.
        std::vector<std::string> inside;
        fs_.List(root_ / *live, inside);
        for (const auto& name : inside) {
            if (name.starts_with(data_folder::kTemporaryPrefix)) fs_.Remove(root_ / *live / name);
        }
    }

    const std::string temporaryLink = TemporaryLinkName();
    std::vector<std::string> leftovers;
    for (const auto& name : names) {
        if (name == temporaryLink || (GenerationNumber(name) && name != live)) {
            leftovers.push_back(name);
        }
    }
    if (leftovers.empty()) return;
    // A generation may go only once the link to the live one is on disk.
    if (const auto error = fs_.SyncFolder(root_)) {
        ReportStorageProblem("could not sync " + root_.string() + ", left " +
                             std::to_string(leftovers.size()) + " leftovers: " + error.message());
        return;
    }
    for (const auto& name : leftovers) {
        const auto error = name == temporaryLink ? fs_.Remove(root_ / name)
                                                 : RemoveFolder(fs_, root_ / name);
        if (error) ReportStorageProblem("could not remove " + name + ": " + error.message());
    }
}

void SaveStore::ReportOnce(const std::string& what, std::string_view message) const {
    if (reported_.insert(what).second) ReportStorageProblem(message);
}

bool SaveBatch::SaveJson(std::string_view key, const nlohmann::ordered_json& value) {
    if (!store_->Accepts(key)) return false;
    auto text = store_->Encode(key, value);
    if (!text) return false;
    changes_.insert_or_assign(std::string(key), std::move(text));
    return true;
}

bool SaveBatch::Delete(std::string_view key) {
    if (!store_->Accepts(key)) return false;
    changes_.insert_or_assign(std::string(key), std::nullopt);
    return true;
}

bool SaveBatch::Commit() {
    const auto changes = std::move(changes_);
    changes_.clear();
    return store_->Commit(changes, SaveStore::Base::Live);
}

}  // namespace engine
