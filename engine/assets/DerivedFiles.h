// Data a program derives from source bytes (a table's rows from its JSON text, a navigation bake
// from an island layout), kept in files so that a later run reads it instead of deriving it again.
// A file holds a tag naming its form, a checksum of the derived bytes, the source it was derived
// from, which must match to the last byte, and the derived bytes; a missing, stale, damaged or
// foreign file reads as nothing.
//
// Files are looked for first in the shipped folder, which the build fills and the game only reads,
// then in the cache folder (in the data folder), where the game keeps what it had to derive again
// because its source changed since the build. Each folder is off until it is given.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DerivedFiles {
public:
    // `magic` opens every file of this form: raise it when the form changes.
    explicit DerivedFiles(std::string_view magic) : magic_(magic) {}

    void SetFolder(std::filesystem::path cache);
    std::filesystem::path Folder() const;
    void SetShippedFolder(std::filesystem::path shipped);
    std::filesystem::path ShippedFolder() const;

    // What was kept under `name` (a path relative to the folders) for exactly these source parts,
    // from the shipped folder, else from the cache folder; nothing when neither holds it whole.
    std::optional<std::string> Load(const std::filesystem::path& name,
                                    std::initializer_list<std::string_view> source) const;
    // Keeps it in the cache folder, written beside and renamed over so that a reader never meets
    // half a file; a failure to write only costs the next run the work again.
    void Store(const std::filesystem::path& name, std::initializer_list<std::string_view> source,
               std::string_view derived) const;

    // A 64-bit hash fixed by definition, so that files named or checked by it hold from build to build.
    static std::uint64_t Hash(std::string_view bytes);

private:
    std::optional<std::string> LoadFrom(const std::filesystem::path& file,
                                        std::initializer_list<std::string_view> source) const;

    std::string magic_;
    mutable std::mutex mutex_;
    std::filesystem::path cache_;
    std::filesystem::path shipped_;
};

}  // namespace engine
