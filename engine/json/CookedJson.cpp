#include "engine/json/CookedJson.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "engine/nav/NavBakeBytes.h"
#include "engine/storage/FileSystem.h"

namespace engine::CookedJson {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMagic = "COOKED01";
// Far above any data file's cooked form; anything longer is not one of ours.
constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

std::mutex folderMutex;
fs::path folder;

// Four lanes of 64-bit words, each mixed by a multiplication and a rotation, folded together
// with the tail: fixed by definition, so a kept file holds from build to build, and quick enough
// beside the read it guards (a byte at a time would cost a start a third of a millisecond).
std::uint64_t Checksum(std::string_view bytes) {
    constexpr std::uint64_t kMultiplier = 0x9E3779B185EBCA87ull;
    constexpr std::uint64_t kAdded = 0xC2B2AE3D27D4EB4Full;
    std::uint64_t lanes[4] = {kMultiplier, kAdded, ~kMultiplier, ~kAdded};
    std::size_t at = 0;
    for (; at + sizeof lanes <= bytes.size(); at += sizeof lanes) {
        for (int lane = 0; lane < 4; ++lane) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes.data() + at + lane * sizeof word, sizeof word);
            lanes[lane] = std::rotl(lanes[lane] + word * kAdded, 31) * kMultiplier;
        }
    }
    std::uint64_t hash = bytes.size();
    for (const std::uint64_t lane : lanes) hash = std::rotl(hash ^ lane, 27) * kMultiplier + kAdded;
    for (; at < bytes.size(); ++at) hash = std::rotl(hash ^ static_cast<unsigned char>(bytes[at]), 11) * kMultiplier;
    return hash ^ (hash >> 29);
}

fs::path FileIn(const fs::path& in, std::string_view name) { return in / (std::string(name) + ".cooked"); }

}  // namespace

void SetFolder(fs::path path) {
    std::lock_guard lock(folderMutex);
    folder = std::move(path);
}

fs::path Folder() {
    std::lock_guard lock(folderMutex);
    return folder;
}

fs::path FileFor(std::string_view name) {
    const fs::path in = Folder();
    return in.empty() ? fs::path() : FileIn(in, name);
}

std::optional<std::string> Load(std::string_view name, std::string_view text, std::string_view shape) {
    const fs::path file = FileFor(name);
    if (file.empty()) return std::nullopt;
    std::string kept;
    if (RealFileSystem().ReadFile(file, kept, kMaxFileBytes)) return std::nullopt;
    // magic, checksum of the cooked bytes, the shape, the text, the cooked bytes
    if (!std::string_view(kept).starts_with(kMagic)) return std::nullopt;
    ByteReader reader(std::string_view(kept).substr(kMagic.size()));
    std::uint64_t checksum = 0;
    std::uint64_t length = 0;
    if (!reader.Value(checksum) || !reader.Value(length) || length != shape.size() ||
        !reader.rest().starts_with(shape))
        return std::nullopt;
    reader = ByteReader(reader.rest().substr(shape.size()));
    if (!reader.Value(length) || length != text.size() || !reader.rest().starts_with(text)) return std::nullopt;
    const std::string_view cooked = reader.rest().substr(text.size());
    if (checksum != Checksum(cooked)) return std::nullopt;
    return std::string(cooked);
}

void Store(std::string_view name, std::string_view text, std::string_view shape, std::string_view cooked) {
    const fs::path file = FileFor(name);
    if (file.empty()) return;
    std::string kept(kMagic);
    ByteWriter out(kept);
    out.Value(Checksum(cooked));
    out.Text(shape);
    out.Text(text);
    kept += cooked;
    // Written beside and renamed over, so a reader never meets half a file.
    FileSystem& files = RealFileSystem();
    fs::path partial = file;
    partial += ".partial";
    if (files.MakeFolders(file.parent_path()) || files.WriteFile(partial, kept) || files.Rename(partial, file))
        files.Remove(partial);
}

}  // namespace engine::CookedJson
