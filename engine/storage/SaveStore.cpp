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

bool SaveStore::Present(std::string_view key) const {
    if (!Accepts(key)) return false;
    if (setAside_.contains(key)) return true;
    const auto error = fs_.Status(saveFolder_ / std::string(key));
    return !error || !(IsMissing(error) || error == std::errc::not_a_directory);
}

void SaveStore::KeepAside(std::string_view key, std::string_view why) const {
    if (!Accepts(key)) return;
    const std::string what = "save key " + Quoted(key) + " " + std::string(why);
    if (const auto copy = KeepCopyAside(fs_, saveFolder_ / std::string(key), root_)) {
        ReportOnce("kept:" + copy->string() + ":" + std::string(why), what + "; the file is kept at " + copy->string());
    } else {
        ReportOnce("kept:" + std::string(key) + ":" + std::string(why), what + "; no copy of it could be kept");
    }
}

std::optional<nlohmann::ordered_json> SaveStore::LoadJson(std::string_view key) const {
    if (!Accepts(key)) return std::nullopt;
    const Path file = saveFolder_ / std::string(key);
    std::string damage;
    auto value = ReadStoredJson(fs_, file, damage);
    if (value || damage.empty()) return value;
    // Left in place, the file would be written over by the next save step. Once set aside it is
    // gone, so each is reported once; one that cannot be moved would be met again on every read.
    if (const auto aside = SetAsideCorruptFile(fs_, file, root_)) {
        setAside_.insert(std::string(key));
        Report("save key " + Quoted(key) + " " + damage + "; moved to " + aside->string() +
               ", reading it as missing");
    } else {
        ReportOnce("damaged:" + std::string(key),
                   "save key " + Quoted(key) + " " + damage + " and could not be moved; reading it as missing");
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
        Report("save key " + Quoted(key) + " not written: " + error.message());
        return false;
    }
    return true;
}

bool SaveStore::Delete(std::string_view key) {
    if (!Accepts(key)) return false;
    // Were the deletion to fail, the key's file would still be there.
    if (const auto found = setAside_.find(key); found != setAside_.end()) setAside_.erase(found);
    const auto live = LiveGeneration();
    // A save adopted as found is never changed in place: a save step carries it over.
    if (!live) return !HoldsEntry(key) || Commit({{std::string(key), std::nullopt}}, Base::Live);
    const Path generation = root_ / *live;
    auto error = fs_.Remove(generation / std::string(key));
    if (IsMissing(error)) return true;
    if (!error) error = fs_.SyncFolder(generation);
    if (error) {
        Report("save key " + Quoted(key) + " not deleted: " + error.message());
        return false;
    }
    return true;
}

bool SaveStore::Clear() { return Commit({}, Base::Empty); }

SaveBatch SaveStore::Begin() { return SaveBatch(*this); }

bool SaveStore::HasFolder() const {
    if (!root_.empty()) return true;
    // Never the current folder, which an empty path would name.
    ReportOnce("no folder", "no data folder is known; nothing is read or saved");
    return false;
}

bool SaveStore::Accepts(std::string_view key) const {
    if (!HasFolder()) return false;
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
        Report("save key " + Quoted(key) + " not saved: " + error.what());
        return std::nullopt;
    }
}

bool SaveStore::Commit(const Changes& changes, Base base) {
    if (changes.empty() && base == Base::Live) return true;
    if (!HasFolder()) return false;
    // What save leads to now: one of the store's generations, removed once replaced, or a folder
    // adopted as found (restored, linked by hand), carried over and left alone.
    const auto previous = LiveGeneration();
    Path previousLink;
    const bool linked = !fs_.ReadSymLink(saveFolder_, previousLink);
    const std::string stands = HoldsEntry({}) ? "the previous save stands" : "there was no save before it";
    const std::string next = NextGenerationName();
    const Path nextFolder = root_ / next;

    auto error = BuildGeneration(nextFolder, base == Base::Live, changes);
    // The new folder's own entry must be durable before the link names it.
    if (!error) error = fs_.SyncFolder(root_);
    if (!error) error = PointSaveLinkAt(next);
    if (error) {
        Report("save step not written, " + stands + ": " + error.message());
        RemoveFolder(fs_, nextFolder);
        return false;
    }

    if (const auto unsynced = fs_.SyncFolder(root_)) {
        // The switch may not survive a power loss. Point back at the previous save so that a
        // failed commit always means the previous save stands; both generations stay until the
        // next opening, as either may be the one on disk.
        const auto undone = linked ? PointSaveLinkAt(previousLink) : fs_.Remove(saveFolder_);
        if (undone) {
            Report("save step written but not synced (" + unsynced.message() +
                   "), and the previous save could not be restored: " + undone.message());
            ForgetSetAside(changes, base);
            return true;
        }
        fs_.SyncFolder(root_);
        Report("save step not synced, " + stands + ": " + unsynced.message());
        return false;
    }

    if (previous) {
        const auto left = RemoveFolder(fs_, root_ / *previous);
        if (left && !IsMissing(left)) Report("previous save " + *previous + " left behind: " + left.message());
    }
    ForgetSetAside(changes, base);
    return true;
}

void SaveStore::ForgetSetAside(const Changes& landed, Base base) {
    if (base == Base::Empty) return setAside_.clear();
    for (const auto& [key, text] : landed) {
        if (!text) setAside_.erase(key);
    }
}

std::error_code SaveStore::BuildGeneration(const Path& generation, bool onLiveSave, const Changes& changes) {
    if (auto error = fs_.MakeFolders(generation)) return error;
    // Read through the link, so that a save adopted as found is carried over like a generation.
    const Path& from = saveFolder_;
    if (onLiveSave) {
        std::vector<std::string> names;
        auto error = fs_.List(from, names);
        // No save yet, or a link to a vanished folder: nothing is left to carry over.
        if (error && !IsMissing(error)) return error;
        for (const auto& name : names) {
            if (!IsPlainKey(name) || changes.contains(name)) continue;
            if ((error = CarryOver(from / name, generation / name))) return error;
        }
    }
    for (const auto& [key, text] : changes) {
        if (!text) continue;
        const Path file = generation / key;
        // Most of a save step rewrites what is already there; a link spares writing and syncing it.
        if (onLiveSave && SameText(from / key, *text) && !fs_.HardLink(from / key, file)) continue;
        if (auto error = fs_.WriteFile(file, *text)) return error;
        if (auto error = fs_.SyncFile(file)) return error;
    }
    // Empty, so it needs no sync of its own: the folder's sync makes its entry durable.
    if (auto error = fs_.WriteFile(generation / std::string(data_folder::kCompleteMark), {})) return error;
    return fs_.SyncFolder(generation);
}

std::error_code SaveStore::CarryOver(const Path& from, const Path& to) {
    const auto linkError = fs_.HardLink(from, to);
    if (!linkError) return {};
    // An adopted folder may lie on another file system.
    std::string text;
    if (const auto readError = fs_.ReadFile(from, text, data_folder::kMaxFileBytes)) {
        // A folder or a FIFO under a key's name holds no value; it stays where it was found.
        return readError == std::errc::invalid_argument ? std::error_code{} : linkError;
    }
    if (auto error = fs_.WriteFile(to, text)) return error;
    return fs_.SyncFile(to);
}

bool SaveStore::HoldsEntry(std::string_view key) const {
    std::vector<std::string> names;
    if (fs_.List(saveFolder_, names)) return false;
    return key.empty() || std::find(names.begin(), names.end(), key) != names.end();
}

bool SaveStore::SameText(const Path& file, const std::string& text) const {
    std::string current;
    return !fs_.ReadFile(file, current, data_folder::kMaxFileBytes) && current == text;
}

std::error_code SaveStore::PointSaveLinkAt(const Path& generation) {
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

    Path target;
    const auto linkError = fs_.ReadSymLink(saveFolder_, target);
    if (linkError && !IsMissing(linkError)) return AdoptPlainFolder();
    const auto live = LiveGeneration();
    const bool liveIsThere = live && std::find(names.begin(), names.end(), *live) != names.end();
    if (!linkError && !liveIsThere) {
        if (HoldsEntry({})) {
            // Followed as it is; the next save step copies it into a generation of the store's own.
            Report("save links to " + target.string() + ", not to a save generation; adopting it as found");
            return;
        }
        return AdoptNewestGeneration(names, "save links to missing " + target.string());
    }
    if (linkError) return AdoptNewestGeneration(names, "no save link");

    // Temporary files of a single save that was cut short.
    std::vector<std::string> inside;
    fs_.List(root_ / *live, inside);
    for (const auto& name : inside) {
        if (name.starts_with(data_folder::kTemporaryPrefix)) fs_.Remove(root_ / *live / name);
    }

    const std::string temporaryLink = TemporaryLinkName();
    std::vector<std::string> leftovers;
    for (const auto& name : names) {
        if (name == temporaryLink || (GenerationNumber(name) && name != live)) leftovers.push_back(name);
    }
    if (leftovers.empty()) return;
    // A generation may go only once the link to the live one is on disk.
    if (const auto error = fs_.SyncFolder(root_)) {
        Report("could not sync the folder, left " + std::to_string(leftovers.size()) +
               " leftovers: " + error.message());
        return;
    }
    for (const auto& name : leftovers) {
        const auto error = name == temporaryLink ? fs_.Remove(root_ / name) : RemoveFolder(fs_, root_ / name);
        if (error) Report("could not remove " + name + ": " + error.message());
    }
}

void SaveStore::AdoptNewestGeneration(const std::vector<std::string>& names, const std::string& why) {
    std::vector<std::pair<std::uint64_t, std::string>> generations;
    for (const auto& name : names) {
        if (const auto number = GenerationNumber(name)) generations.emplace_back(*number, name);
    }
    if (generations.empty()) return;  // a fresh folder
    std::sort(generations.rbegin(), generations.rend());
    // A generation without the mark was cut short while it was built, or predates the mark; the
    // newest marked one is whole, and with none marked the newest is all there is.
    const auto whole = std::find_if(generations.begin(), generations.end(), [this](const auto& generation) {
        std::vector<std::string> inside;
        fs_.List(root_ / generation.second, inside);
        return std::find(inside.begin(), inside.end(), data_folder::kCompleteMark) != inside.end();
    });
    const std::string& chosen = (whole != generations.end() ? *whole : generations.front()).second;
    // Every generation stays until a save step has run on the adopted one.
    auto error = PointSaveLinkAt(chosen);
    if (!error) error = fs_.SyncFolder(root_);
    if (error) {
        Report(why + "; could not link the newest save " + chosen + ": " + error.message());
    } else {
        Report(why + "; took the newest " + std::string(whole != generations.end() ? "complete " : "") +
               "save " + chosen);
    }
}

void SaveStore::AdoptPlainFolder() {
    std::vector<std::string> inside;
    if (fs_.List(saveFolder_, inside)) {
        Report(saveFolder_.string() + " is neither a folder nor a link; leaving it as it is, saves will fail");
        return;
    }
    // Marked whole first: once renamed it is a generation like the others, and the newest one. A
    // folder that takes no mark (restored read-only) is still adopted; it only loses the mark's
    // say should its link go missing before the next save step.
    const std::string generation = NextGenerationName();
    auto error = fs_.WriteFile(saveFolder_ / std::string(data_folder::kCompleteMark), {});
    if (!error) error = fs_.SyncFolder(saveFolder_);
    if (error) Report(saveFolder_.string() + " takes no completion mark: " + error.message());
    error = fs_.Rename(saveFolder_, root_ / generation);
    if (!error) {
        error = PointSaveLinkAt(generation);
        // Put back where it was found rather than left without a link in this session.
        if (error) fs_.Rename(root_ / generation, saveFolder_);
    }
    if (!error) error = fs_.SyncFolder(root_);
    if (error) {
        Report(saveFolder_.string() + " is a plain folder and could not become a save generation (" +
               error.message() + "); reading it as it is, saves will fail");
        return;
    }
    Report(saveFolder_.string() + " was a plain folder; adopted as save " + generation);
}

void SaveStore::Report(std::string_view message) const { ReportStorageProblem(root_, message); }

void SaveStore::ReportOnce(const std::string& what, std::string_view message) const {
    if (reported_.insert(what).second) Report(message);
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
