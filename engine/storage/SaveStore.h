// The game's save: one file per key, named exactly by the key, holding the compact UTF-8 JSON text
// of its value (dump() with no indentation, nothing encoded), readable at <data folder>/save/<key>.
//
// save is a link to the live generation folder (see DataFolderLayout.h). A batch builds the next
// generation beside it (unchanged files hard-linked, new ones written and synced, the completion
// mark written, the folder synced), then switches the link with one atomic rename, syncs the data
// folder and removes the old generation. So a save step interrupted anywhere (process killed, disk
// full, power lost) leaves the whole previous save or the whole new one; opening the store clears
// away what such an interruption left behind. A Save or Delete outside a batch changes its one file
// atomically.
//
// Opening adopts whatever save it finds and deletes nothing a player could still want: with no
// save link it links the newest complete generation; a plain save/ folder (a restored backup)
// becomes a generation; a link to any other folder (an absolute path, an unknown name) is read as
// it is and copied into a generation of the store's own by the next save step, the folder itself
// left alone.
//
// Reads see the live save only. A batch is write-only: what it holds is invisible, through the
// store and through the batch, until Commit. A damaged key file (it does not parse, nests too deep,
// is larger than data_folder::kMaxFileBytes, is not a regular file or cannot be read) reads as
// missing, is moved aside (see SetAsideCorruptFile) and reported once on standard error; it is
// still Present. Every report names the data folder.
//
// Keys must be plain file names: not empty, not "." or "..", without '/', '\\' or NUL, not starting
// with the stores' ".store-" prefix, at most 244 bytes. A refused key is reported once; saving or
// deleting it does nothing and returns false, it never exists and loads as the default.
//
// Needs a file system with hard and symbolic links and folder syncs (any Linux one, Android's
// internal storage). Not for: several processes or threads sharing one data folder at once;
// values are stored as they are, neither compressed nor enciphered.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/FileSystem.h"

namespace engine {

class SaveBatch;

class SaveStore {
public:
    // Opens the save in `dataFolder` (created by the first save if missing) and recovers it from
    // an interrupted save step. With an empty path (no data folder known) every key reads as
    // missing and nothing is saved.
    explicit SaveStore(std::filesystem::path dataFolder, FileSystem& fs = RealFileSystem());

    bool Exists(std::string_view key) const;

    // Whether the key was saved, without reading it: its file is there, readable or not, or the
    // store set it aside as damaged since it was opened. A group of keys guarded by one of them
    // then still loads its other keys and writes them back as they were.
    bool Present(std::string_view key) const;

    // For a key whose file parses but holds what the caller cannot take as it stands (`why`):
    // keeps a copy of the file beside the ones set aside as damaged (see SetAsideCorruptFile) and
    // reports it. The key itself stays, for the next save to write over; the same text is kept
    // and reported once.
    void KeepAside(std::string_view key, std::string_view why) const;

    // The stored value, or nothing when the key is missing, refused or its file does not parse.
    std::optional<nlohmann::ordered_json> LoadJson(std::string_view key) const;

    // T{} when the key is missing or its value does not convert to T.
    template <class T>
    T Load(std::string_view key) const {
        const auto value = LoadJson(key);
        if (!value) return T{};
        // Any type's reader may refuse the value (a big decimal refuses bad text); it loads as T{}.
        try {
            return value->template get<T>();
        } catch (const std::exception&) {
            return T{};
        }
    }

    // Any T convertible to ordered_json. False when the key is refused or the new value may not
    // have landed: the key then holds its previous value, or the new one if only the final sync
    // of the folder failed.
    template <class T>
    bool Save(std::string_view key, const T& value) {
        return SaveJson(key, nlohmann::ordered_json(value));
    }

    // A missing key is fine and does nothing.
    bool Delete(std::string_view key);

    // Removes every key at once: all of them go or none does.
    bool Clear();

    // A batch of saves and deletes that lands as one; see SaveBatch.
    SaveBatch Begin();

    // Where the key files are read: <data folder>/save.
    const std::filesystem::path& folder() const { return saveFolder_; }

    // Whether `key` may name a save file.
    static bool IsPlainKey(std::string_view key);

private:
    friend class SaveBatch;
    // Each key's new text, or nothing to delete it.
    using Changes = std::map<std::string, std::optional<std::string>, std::less<>>;
    enum class Base { Live, Empty };

    bool SaveJson(std::string_view key, const nlohmann::ordered_json& value);
    bool HasFolder() const;
    bool Accepts(std::string_view key) const;
    std::optional<std::string> Encode(std::string_view key,
                                      const nlohmann::ordered_json& value) const;
    bool Commit(const Changes& changes, Base base);
    // The keys a landed save step deleted are no longer Present.
    void ForgetSetAside(const Changes& landed, Base base);
    std::error_code BuildGeneration(const std::filesystem::path& generation, bool onLiveSave,
                                    const Changes& changes);
    std::error_code CarryOver(const std::filesystem::path& from, const std::filesystem::path& to);
    bool SameText(const std::filesystem::path& file, const std::string& text) const;
    // Whether save/ leads to a folder holding `key`; with an empty key, whether it leads to one.
    bool HoldsEntry(std::string_view key) const;
    std::error_code PointSaveLinkAt(const std::filesystem::path& generation);
    std::optional<std::string> LiveGeneration() const;
    std::string NextGenerationName() const;
    void Recover();
    void AdoptNewestGeneration(const std::vector<std::string>& names, const std::string& why);
    void AdoptPlainFolder();
    void Report(std::string_view message) const;
    void ReportOnce(const std::string& what, std::string_view message) const;

    std::filesystem::path root_;
    std::filesystem::path saveFolder_;
    FileSystem& fs_;
    mutable std::set<std::string, std::less<>> reported_;
    // Keys set aside as damaged since the store was opened, and not deleted since.
    mutable std::set<std::string, std::less<>> setAside_;
};

// One save step: `auto batch = store.Begin(); batch.Save(k, v); batch.Delete(k); batch.Commit();`
// Saves and deletes are held in memory, a later one for the same key replacing an earlier one;
// Commit lands all of them or none. Dropping a batch without Commit discards it. The store must
// outlive its batches.
class SaveBatch {
public:
    template <class T>
    bool Save(std::string_view key, const T& value) {
        return SaveJson(key, nlohmann::ordered_json(value));
    }

    bool Delete(std::string_view key);

    // True: the new save is live (and synced, unless a report on stderr says otherwise). False:
    // the previous save is still live, whole. The batch is empty afterwards either way.
    bool Commit();

private:
    friend class SaveStore;
    explicit SaveBatch(SaveStore& store) : store_(&store) {}

    bool SaveJson(std::string_view key, const nlohmann::ordered_json& value);

    SaveStore* store_;
    SaveStore::Changes changes_;
};

}  // namespace engine
