// Helpers of the storage tests: a throw-away data folder, raw file access, and a file system that
// fails one chosen write, sync or rename.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/storage/FileSystem.h"

namespace storage_test {

// Made on tmpfs where there is one: these tests kill processes, not power, so syncs only need to
// succeed, not to take a disk's time.
class TempFolder {
public:
    TempFolder() {
        const std::filesystem::path shm = "/dev/shm";
        const auto base =
            std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        std::string pattern = (base / "isleforge-storage-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const std::filesystem::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary) << text;
}

// How often `part` occurs in `text` (reports on standard error, say).
inline int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Passes everything to the real file system except the n-th write, sync (of a file or a folder),
// rename or hard link after FailNth. A failed write leaves half its text behind, as a full disk
// does; a failed hard link fails as one across file systems does.
// Every change and sync that went through is kept in journal(), in order, so a test can check
// that nothing is renamed into place before what it names is on disk.
class FaultyFileSystem final : public engine::FileSystem {
public:
    enum class Fault { Write, Sync, Rename, HardLink };

    struct Operation {
        enum class Kind { Write, SyncFile, SyncFolder, Rename, Remove, MakeFolders, HardLink, SymLink };
        Kind kind;
        Path path;   // the file or folder changed or synced; a rename's or a link's new name
        Path other;  // a rename's old name, a link's target
        std::size_t bytes = 0;  // what a write wrote
    };
    const std::vector<Operation>& journal() const { return journal_; }
    void ClearJournal() { journal_.clear(); }

    void FailNth(Fault fault, int n) {
        fault_ = fault;
        remaining_ = n;
        fired_ = false;
    }
    bool fired() const { return fired_; }

    std::error_code ReadFile(const Path& file, std::string& text, std::size_t limit) override {
        return real_.ReadFile(file, text, limit);
    }
    std::error_code Status(const Path& path) override { return real_.Status(path); }
    std::error_code WriteFile(const Path& file, std::string_view text) override {
        if (!Hit(Fault::Write)) return Logged({Kind::Write, file, {}, text.size()}, real_.WriteFile(file, text));
        real_.WriteFile(file, text.substr(0, text.size() / 2));
        return std::make_error_code(std::errc::no_space_on_device);
    }
    std::error_code SyncFile(const Path& file) override {
        return Hit(Fault::Sync) ? IoError() : Logged({Kind::SyncFile, file, {}, 0}, real_.SyncFile(file));
    }
    std::error_code SyncFolder(const Path& folder) override {
        return Hit(Fault::Sync) ? IoError() : Logged({Kind::SyncFolder, folder, {}, 0}, real_.SyncFolder(folder));
    }
    std::error_code Rename(const Path& from, const Path& to) override {
        return Hit(Fault::Rename) ? IoError() : Logged({Kind::Rename, to, from, 0}, real_.Rename(from, to));
    }
    std::error_code Remove(const Path& path) override {
        return Logged({Kind::Remove, path, {}, 0}, real_.Remove(path));
    }
    std::error_code MakeFolders(const Path& folder) override {
        return Logged({Kind::MakeFolders, folder, {}, 0}, real_.MakeFolders(folder));
    }
    std::error_code List(const Path& folder, std::vector<std::string>& names) override {
        return real_.List(folder, names);
    }
    std::error_code HardLink(const Path& existing, const Path& link) override {
        if (Hit(Fault::HardLink)) return std::make_error_code(std::errc::cross_device_link);
        return Logged({Kind::HardLink, link, existing, 0}, real_.HardLink(existing, link));
    }
    std::error_code SymLink(const Path& target, const Path& link) override {
        return Logged({Kind::SymLink, link, target, 0}, real_.SymLink(target, link));
    }
    std::error_code ReadSymLink(const Path& link, Path& target) override {
        return real_.ReadSymLink(link, target);
    }

private:
    using Kind = Operation::Kind;

    std::error_code Logged(Operation operation, std::error_code result) {
        if (!result) journal_.push_back(std::move(operation));
        return result;
    }

    static std::error_code IoError() { return std::make_error_code(std::errc::io_error); }

    bool Hit(Fault kind) {
        if (kind != fault_ || remaining_ <= 0 || --remaining_ > 0) return false;
        fired_ = true;
        return true;
    }

    engine::FileSystem& real_ = engine::RealFileSystem();
    Fault fault_ = Fault::Write;
    int remaining_ = 0;
    bool fired_ = false;
    std::vector<Operation> journal_;
};

}  // namespace storage_test
