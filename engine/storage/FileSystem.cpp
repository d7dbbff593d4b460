/*
 * Maps the storage operations onto POSIX calls and std::filesystem, turning each failure into an
 * error code. Reads, writes and syncs open their own Descriptor and work through it, while the
 * remaining calls act on paths. Writing and syncing are separate steps, each with its own open, so
 * a caller that needs durability must call both in that order. Nothing is shared between calls.
 */
#include "engine/storage/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace engine {
namespace {

// Must run before another system call can change errno. In a return statement the value is built
// before a local Descriptor's destructor calls close.
std::error_code LastError() { return {errno, std::generic_category()}; }

std::error_code Check(int result) { return result == 0 ? std::error_code{} : LastError(); }

// Closes on every path out, so an early error return leaks no descriptor.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    // A copy would close the same descriptor twice.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // The close result counts: some file systems report a failed write only here.
    std::error_code Close() {
        const int fd = fd_;
        // Given up before closing, so the destructor cannot close the number again after the
        // system has handed it to another open file.
        fd_ = -1;
        return Check(::close(fd));
    }

private:
    int fd_;
};

// fsync works on the file, not on the descriptor that wrote it, so a fresh descriptor also flushes
// what WriteFile left behind.
std::error_code SyncPath(const std::filesystem::path& path, int flags) {
    Descriptor fd(::open(path.c_str(), flags | O_CLOEXEC));
    if (fd.get() < 0) return LastError();
    if (::fsync(fd.get()) != 0) return LastError();
    return fd.Close();
}

}  // namespace

std::error_code PosixFileSystem::ReadFile(const Path& file, std::string& text, std::size_t limit) {
    text.clear();
    // Non-blocking, so that a FIFO or a device put where a file belongs cannot stall the open.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) return LastError();
    struct stat status {};
    // Asked of the open descriptor rather than the path, so the type and size belong to the very
    // file that is read below.
    if (::fstat(fd.get(), &status) != 0) return LastError();
    if (!S_ISREG(status.st_mode)) return std::make_error_code(std::errc::invalid_argument);
    const auto tooLarge = std::make_error_code(std::errc::file_too_large);
    // The limit itself is allowed: with a limit of 100, a file of 100 bytes is read and one of 101
    // is refused before any memory is reserved.
    if (static_cast<std::uintmax_t>(status.st_size) > limit) return tooLarge;
    text.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        // End of file is the one successful way out; after an error, text may hold the part read
        // so far.
        if (got == 0) return {};
        if (got < 0) {
            // A signal interrupted the call before it read anything, so it is simply repeated.
            if (errno == EINTR) continue;
            return LastError();
        }
        // The file may grow while it is read.
        if (text.size() + static_cast<std::size_t>(got) > limit) return tooLarge;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

std::error_code PosixFileSystem::Status(const Path& path) {
    struct stat status {};
    return Check(::stat(path.c_str(), &status));
}

// The old content is gone as soon as the open succeeds, which is why a file that matters is
// replaced through a temporary one.
std::error_code PosixFileSystem::WriteFile(const Path& file, std::string_view text) {
    Descriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) return LastError();
    while (!text.empty()) {
        const ssize_t put = ::write(fd.get(), text.data(), text.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        // write may take fewer bytes than offered: if 4 of 10 are taken, the next round offers the
        // other 6. An empty text skips the loop and leaves an empty file.
        text.remove_prefix(static_cast<std::size_t>(put));
    }
    return fd.Close();
}

std::error_code PosixFileSystem::SyncFile(const Path& file) { return SyncPath(file, O_RDWR); }

std::error_code PosixFileSystem::SyncFolder(const Path& folder) {
    // A folder cannot be opened for writing, so it is synced through a read-only descriptor;
    // O_DIRECTORY makes anything else fail.
    return SyncPath(folder, O_RDONLY | O_DIRECTORY);
}

std::error_code PosixFileSystem::Rename(const Path& from, const Path& to) {
    return Check(::rename(from.c_str(), to.c_str()));
}

std::error_code PosixFileSystem::Remove(const Path& path) {
    // unlink comes first because it removes a symbolic link itself and never what the link points
    // to.
    if (::unlink(path.c_str()) == 0) return {};
    if (errno != EISDIR && errno != EPERM) return LastError();
    // unlink refuses folders (EISDIR on Linux, EPERM elsewhere).
    return Check(::rmdir(path.c_str()));
}

std::error_code PosixFileSystem::MakeFolders(const Path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return error;
}

std::error_code PosixFileSystem::List(const Path& folder, std::vector<std::string>& names) {
    names.clear();
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    // A failed open skips the loop and a failed step ends it, so on an error names may hold only
    // some of the entries.
    for (; !error && entries != std::filesystem::directory_iterator{}; entries.increment(error)) {
        names.push_back(entries->path().filename().string());
    }
    return error;
}

std::error_code PosixFileSystem::HardLink(const Path& existing, const Path& link) {
    return Check(::link(existing.c_str(), link.c_str()));
}

std::error_code PosixFileSystem::SymLink(const Path& target, const Path& link) {
    // The target is stored as given and need not exist; a relative one is resolved from the folder
    // that holds the link.
    return Check(::symlink(target.c_str(), link.c_str()));
}

std::error_code PosixFileSystem::ReadSymLink(const Path& link, Path& target) {
    std::error_code error;
    target = std::filesystem::read_symlink(link, error);
    return error;
}

FileSystem& RealFileSystem() {
    static PosixFileSystem fileSystem;
    return fileSystem;
}

}  // namespace engine
