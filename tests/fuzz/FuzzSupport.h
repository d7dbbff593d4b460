// What the fuzzing targets share: raw file access, a throw-away folder, the findings of one
// iteration and the check that a damaged file was kept aside rather than lost.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "engine/storage/DataFolderLayout.h"

namespace fuzz {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& file) {
    std::error_code error;
    std::string text(fs::file_size(file, error), '\0');
    if (error) return {};
    std::ifstream(file, std::ios::binary).read(text.data(), static_cast<std::streamsize>(text.size()));
    return text;
}

inline void WriteBytes(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

class TempFolder {
public:
    TempFolder() {
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "isleforge-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// What the run found wrong; empty when the iteration held.
class Findings {
public:
    void Expect(bool holds, const std::string& what) {
        if (!holds) faults_.push_back(what);
    }
    const std::vector<std::string>& faults() const { return faults_; }

private:
    std::vector<std::string> faults_;
};

// Whether something set aside from a damaged file is kept in the data folder: a file with its
// bytes, or an entry of its kind.
inline bool KeptAside(const fs::path& root, const fs::file_status& kind, const std::string& bytes) {
    std::vector<fs::path> candidates;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(root / engine::data_folder::kCorruptFolder, error)) {
        candidates.push_back(entry.path());
    }
    for (const auto& entry : fs::directory_iterator(root)) {
        if (entry.path().filename().string().starts_with(engine::data_folder::kCorruptFallbackPrefix)) {
            candidates.push_back(entry.path());
        }
    }
    for (const fs::path& candidate : candidates) {
        const auto status = fs::symlink_status(candidate);
        if (status.type() != kind.type()) continue;
        if (!fs::is_regular_file(status) || ReadBytes(candidate) == bytes) return true;
    }
    return false;
}

}  // namespace fuzz
