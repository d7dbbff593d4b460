/*
 * Loads the preferences once, on construction, into a JSON object that the getters and setters
 * then work on without touching the disk. Save turns the whole object into text and replaces the
 * file. The constructor and Save share a flag for a damaged file that could not be moved: while it
 * is set, Save tries the move again before writing.
 */
#include "engine/storage/PreferenceStore.h"

#include <utility>

#include "engine/storage/DataFolderLayout.h"
#include "engine/storage/DurableFile.h"

namespace engine {

namespace {
const std::string kFileName(data_folder::kPreferencesFile);
}

PreferenceStore::PreferenceStore(std::filesystem::path dataFolder, FileSystem& fs)
    : root_(std::move(dataFolder)), fs_(fs) {
    // Never the current folder, which an empty path would name.
    if (root_.empty()) return;
    // The file is the same one Save replaces, so a later Save also drops keys this session
    // deleted.
    const auto file = root_ / kFileName;
    // A replacement cut short leaves its temporary file; it is never read.
    fs_.Remove(root_ / (std::string(data_folder::kTemporaryPrefix) + kFileName));
    std::string damage;
    auto values = ReadStoredJson(fs_, file, damage);
    // Only an object is taken in, because the setters index values_ by key and that throws on an
    // array or a number.
    if (values && values->is_object()) {
        values_ = std::move(*values);
        return;
    }
    if (!values && damage.empty()) return;  // no preferences yet
    // The text parsed, so ReadStoredJson gave no reason; one is filled in for the report.
    if (values) damage = "are not a JSON object";
    const auto aside = SetAsideCorruptFile(fs_, file, root_);
    damagedFileInPlace_ = !aside;
    const std::string where = aside ? "moved to " + aside->string() : "could not be moved";
    ReportStorageProblem(root_, "preferences " + damage + "; " + where + ", starting empty");
}

const nlohmann::ordered_json* PreferenceStore::Find(std::string_view key) const {
    // The pointer leads into values_, so it is good only until the next change; the getters use it
    // at once and return copies.
    const auto found = values_.find(std::string(key));
    return found == values_.end() ? nullptr : &*found;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const auto* value = Find(key);
    // The stored type is checked first, as get would convert a float or throw on a text: a key
    // holding 2.5 gives the default, not 2.
    return value && value->is_number_integer() ? value->get<int>() : defaultValue;
}

void PreferenceStore::SetInt(std::string_view key, int value) { values_[std::string(key)] = value; }

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto* value = Find(key);
    // An integer does not count as a float: 3 in the file gives the default, 3.0 gives 3.
    return value && value->is_number_float() ? value->get<float>() : defaultValue;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    values_[std::string(key)] = value;
}

std::string PreferenceStore::GetString(std::string_view key, std::string defaultValue) const {
    const auto* value = Find(key);
    return value && value->is_string() ? value->get<std::string>() : std::move(defaultValue);
}

void PreferenceStore::SetString(std::string_view key, std::string value) {
    values_[std::string(key)] = std::move(value);
}

bool PreferenceStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void PreferenceStore::DeleteKey(std::string_view key) { values_.erase(std::string(key)); }

// Reset to an empty object, not to null, so the next Save writes {}.
void PreferenceStore::DeleteAll() { values_ = nlohmann::ordered_json::object(); }

bool PreferenceStore::Save() {
    if (root_.empty()) {
        ReportStorageProblem(root_, "preferences not saved: no data folder is known");
        return false;
    }
    std::string text;
    // dump throws on a text that is not valid UTF-8. Doing it before any file is moved or written
    // leaves the disk as it was.
    try {
        text = values_.dump();
    } catch (const nlohmann::ordered_json::exception& error) {
        ReportStorageProblem(root_, std::string("preferences not saved: ") + error.what());
        return false;
    }
    // The damaged file is all there is of the player's old preferences: never write over it.
    if (damagedFileInPlace_) {
        // The cause may have passed since the start, so each Save tries again. Once the move works
        // the flag stays cleared, even if the write below fails.
        damagedFileInPlace_ = !SetAsideCorruptFile(fs_, root_ / kFileName, root_);
        if (damagedFileInPlace_) {
            ReportStorageProblem(root_, "preferences not saved: the damaged file could not be set aside");
            return false;
        }
    }
    // On a first start the data folder may not exist yet, and the temporary file needs it.
    auto error = fs_.MakeFolders(root_);
    if (!error) error = ReplaceFileDurably(fs_, root_, kFileName, text);
    if (error) ReportStorageProblem(root_, "preferences not saved: " + error.message());
    return !error;
}

}  // namespace engine
