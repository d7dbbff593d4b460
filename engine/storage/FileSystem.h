// The file operations the stores are built from, behind one interface so that a test can make any
// single write, sync or rename fail and check what is left on disk. PosixFileSystem is the real
// one. Every call reports failure through its error code and never throws; nothing here retries,
// buffers or caches.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine {

class FileSystem {
public:
    using Path = std::filesystem::path;

    virtual ~FileSystem() = default;

    // A regular file of at most `limit` bytes, read whole. A missing file gives
    // std::errc::no_such_file_or_directory, a longer one std::errc::file_too_large, anything but a
    // regular file (a folder, a FIFO, a device) std::errc::invalid_argument, without waiting on it.
    virtual std::error_code ReadFile(const Path& file, std::string& text, std::size_t limit) = 0;
    // Whether `path` names an entry (a link is followed), without opening it: a missing one gives
    // std::errc::no_such_file_or_directory.
    virtual std::error_code Status(const Path& path) = 0;
    // Creates or truncates `file` and writes `text`; durable only after SyncFile.
    virtual std::error_code WriteFile(const Path& file, std::string_view text) = 0;
    virtual std::error_code SyncFile(const Path& file) = 0;
    // Makes the entries of `folder` (creations, renames, removals) durable.
    virtual std::error_code SyncFolder(const Path& folder) = 0;
    // Atomically replaces `to`, as POSIX rename does.
    virtual std::error_code Rename(const Path& from, const Path& to) = 0;
    // A file, a link or an empty folder; a missing one gives std::errc::no_such_file_or_directory.
    virtual std::error_code Remove(const Path& path) = 0;
    // Creates `folder` and its parents; an existing folder is fine.
    virtual std::error_code MakeFolders(const Path& folder) = 0;
    // Entry names of `folder`, without "." and "..", in no particular order.
    virtual std::error_code List(const Path& folder, std::vector<std::string>& names) = 0;
    virtual std::error_code HardLink(const Path& existing, const Path& link) = 0;
    virtual std::error_code SymLink(const Path& target, const Path& link) = 0;
    // Anything but a symbolic link gives an error.
    virtual std::error_code ReadSymLink(const Path& link, Path& target) = 0;
};

class PosixFileSystem final : public FileSystem {
public:
    std::error_code ReadFile(const Path& file, std::string& text, std::size_t limit) override;
    std::error_code Status(const Path& path) override;
    std::error_code WriteFile(const Path& file, std::string_view text) override;
    std::error_code SyncFile(const Path& file) override;
    std::error_code SyncFolder(const Path& folder) override;
    std::error_code Rename(const Path& from, const Path& to) override;
    std::error_code Remove(const Path& path) override;
    std::error_code MakeFolders(const Path& folder) override;
    std::error_code List(const Path& folder, std::vector<std::string>& names) override;
    std::error_code HardLink(const Path& existing, const Path& link) override;
    std::error_code SymLink(const Path& target, const Path& link) override;
    std::error_code ReadSymLink(const Path& link, Path& target) override;
};

// The process's PosixFileSystem; it holds no state, so one serves every store.
FileSystem& RealFileSystem();

}  // namespace engine
