#include "engine/assets/DerivedFiles.h"

#include <bit>
#include <cstring>

#include "engine/nav/NavBakeBytes.h"
#include "engine/storage/FileSystem.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Far above any derived file; anything longer is not one of ours.
constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

}  // namespace

// Four lanes of 64-bit words, each mixed by a multiplication and a rotation, folded together with
// the tail: quick enough beside the read it guards (a byte at a time would cost a start a third of
// a millisecond).
std::uint64_t DerivedFiles::Hash(std::string_view bytes) {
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

void DerivedFiles::SetFolder(fs::path cache) {
    std::lock_guard lock(mutex_);
    cache_ = std::move(cache);
}

fs::path DerivedFiles::Folder() const {
    std::lock_guard lock(mutex_);
    return cache_;
}

void DerivedFiles::SetShippedFolder(fs::path shipped) {
    std::lock_guard lock(mutex_);
    shipped_ = std::move(shipped);
}

fs::path DerivedFiles::ShippedFolder() const {
    std::lock_guard lock(mutex_);
    return shipped_;
}

std::optional<std::string> DerivedFiles::Load(const fs::path& name, std::initializer_list<std::string_view> source) const {
    for (const fs::path& folder : {ShippedFolder(), Folder()}) {
        if (folder.empty()) continue;
        if (auto derived = LoadFrom(folder / name, source)) return derived;
    }
    return std::nullopt;
}

std::optional<std::string> DerivedFiles::LoadFrom(const fs::path& file,
                                                  std::initializer_list<std::string_view> source) const {
    std::string kept;
    if (RealFileSystem().ReadFile(file, kept, kMaxFileBytes)) return std::nullopt;
    // magic, hash of the derived bytes, each source part with its length, the derived bytes
    if (!std::string_view(kept).starts_with(magic_)) return std::nullopt;
    ByteReader reader(std::string_view(kept).substr(magic_.size()));
    std::uint64_t hash = 0;
    if (!reader.Value(hash)) return std::nullopt;
    for (const std::string_view part : source) {
        std::uint64_t length = 0;
        if (!reader.Value(length) || length != part.size() || !reader.rest().starts_with(part)) return std::nullopt;
        reader = ByteReader(reader.rest().substr(part.size()));
    }
    const std::string_view derived = reader.rest();
    if (hash != Hash(derived)) return std::nullopt;
    // The derived bytes move down over the header instead of being copied out.
    kept.erase(0, kept.size() - derived.size());
    return kept;
}

void DerivedFiles::Store(const fs::path& name, std::initializer_list<std::string_view> source,
                         std::string_view derived) const {
    const fs::path folder = Folder();
    if (folder.empty()) return;
    std::string kept(magic_);
    ByteWriter out(kept);
    out.Value(Hash(derived));
    for (const std::string_view part : source) out.Text(part);
    kept += derived;
    FileSystem& files = RealFileSystem();
    const fs::path file = folder / name;
    fs::path partial = file;
    partial += ".partial";
    if (files.MakeFolders(file.parent_path()) || files.WriteFile(partial, kept) || files.Rename(partial, file))
        files.Remove(partial);
}

}  // namespace engine
